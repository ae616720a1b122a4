package org.trevanix.cpp;

/** The result of a lucky-wheel draw. */
public final class QZLuckDrawRes {
    public int state;   // 1 drawn
    public String msg = "";
    public int index;   // the winning sector, 0 to 7
    public int type;
    public int value;
    public long totalscore;
    public int diamonds;
}
