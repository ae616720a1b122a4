package org.trevanix.cpp;

/** The result of receiving goods on the host. */
public final class QZReceiveRes {
    public int state;
    public long totalscore;
    public long prize;
    public int ingot;
    public long playerticket;
}
