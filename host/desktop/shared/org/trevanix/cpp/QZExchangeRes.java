package org.trevanix.cpp;

/** The result of an exchange to coins or of a gift exchange (one layout). */
public final class QZExchangeRes {
    public int state;
    public long totalscore;
    public long prize;
    public int ingot;
    public long coupon;
}
