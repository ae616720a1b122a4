package org.trevanix.cpp;

/** One leaderboard row (gold and experience boards alike). */
public final class QZRankRow {
    public int mnRank;
    public String msNick = "";
    public long mlRankScore;

    public QZRankRow() {}

    public QZRankRow(int rank, String nick, long score) {
        mnRank = rank;
        msNick = nick;
        mlRankScore = score;
    }
}
