package org.trevanix.cpp;

/** The result of a goods purchase; selfparam echoes the game's purchase key. */
public final class QZPlayerCostRes {
    public int state;          // 0 failed, above 0 succeeded
    public int playerid;
    public int datatype;       // 999 when paid in gems
    public int datavalue;
    public String selfparam;
    public long totalscore;
    public long prize;
    public int ingot;
    public long coupon;
    public int goodsSurplusNum; // gems left when datatype is 999
}
