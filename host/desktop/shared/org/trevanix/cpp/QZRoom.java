package org.trevanix.cpp;

/** One match room with its game server's address. */
public final class QZRoom {
    public int id = -1;
    public int gameid = -1;
    public String roomname = "";
    public String ip = "";
    public int port = -1;
    public int online;
    public int limitnum;
    public int roomtype;
    public int roomratio;
    public int entryfee;
    public int minrequest;
    public int maxrequest;  // the room's match id
    public int matchstate;
    public String starttime = "";
    public String urllitter = "";
    public String urlbig = "";
    public String blacklist = "";
    public String whitelist = "";
    public String remarks = "";
}
