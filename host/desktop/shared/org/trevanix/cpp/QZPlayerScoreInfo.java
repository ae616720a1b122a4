package org.trevanix.cpp;

/** The player's wallet as the game reads it (field names and types are read by the game). */
public final class QZPlayerScoreInfo {
    public long totalscore;   // gold
    public long prize;
    public int firstscore;
    public int level;
    public long win;
    public int ingot;
    public long mlPlayTicket; // tickets
    public int mnChargeCount;
    public int mnHaiFeiCount;
    public int mnDiamonds;    // gems
    public int viplevel;
    public int mnDuoBaoQuan;
}
