package org.trevanix.cpp;

import com.danvero.jni.JniTestHelper;

/**
 * Builds real host objects and hands them to the game's natives, the way a phone's host
 * answers. The host tests call these through JNI.
 */
public final class AnswerSender {
    private AnswerSender() {}

    /** A wallet whose every field but gold and gems holds its own number (2 to 12). */
    static QZPlayerScoreInfo walletOf(long gold, int gems) {
        QZPlayerScoreInfo w = new QZPlayerScoreInfo();
        w.totalscore = gold;
        w.prize = 2;
        w.firstscore = 3;
        w.level = 4;
        w.win = 5;
        w.ingot = 6;
        w.mlPlayTicket = 7;
        w.mnChargeCount = 8;
        w.mnHaiFeiCount = 9;
        w.mnDiamonds = gems;
        w.viplevel = 11;
        w.mnDuoBaoQuan = 12;
        return w;
    }

    public static void wallet(long gold, int gems) { IAPHandler.GetQZPlayerScoreInfo(walletOf(gold, gems)); }

    /** The wallet answer from a host thread of its own; true when that thread could attach. */
    public static boolean walletFromHostThread(long gold, int gems) throws InterruptedException {
        boolean[] attached = {false};
        Thread t = new Thread(() -> {
            attached[0] = JniTestHelper.javaVMAttachCurrentThread();
            IAPHandler.GetQZPlayerScoreInfo(walletOf(gold, gems));
            JniTestHelper.javaVMDetachCurrentThread();  // refused while Java runs; harmless
        });
        t.start();
        t.join();
        return attached[0];
    }

    /** A wallet-like object whose gold field is an int: the game must read it as 0. */
    public static final class WrongTypes {
        public int totalscore = 99;
        public int mnDiamonds = 5;
    }

    public static void walletOfWrongTypes() { IAPHandler.GetQZPlayerScoreInfo(new WrongTypes()); }

    public static void nullObjects() {
        IAPHandler.GetQZPlayerScoreInfo(null);
        IAPHandler.GetBuyGoodsResult(null);
        IAPHandler.GetRooms(null, 1, 1, 0);
        IAPHandler.GetTurntableInfo(0, null, 1, 0, 1);
        IAPHandler.GetTurntableAwardResult(null);
        IAPHandler.GetRankResult(null, 1, 3, 1, 1, 1, 1);
        IAPHandler.ReceiveResToGame(null);
        IAPHandler.GetQZExchangeToCoinRes(null);
        IAPHandler.GetQZExchangeGiftRes(null);
    }

    public static void cost(int state, int datatype, String key, long gold, long prize, int ingot,
                            long coupon, int gems) {
        QZPlayerCostRes r = new QZPlayerCostRes();
        r.state = state;
        r.playerid = 31;
        r.datatype = datatype;
        r.datavalue = 32;
        r.selfparam = key;
        r.totalscore = gold;
        r.prize = prize;
        r.ingot = ingot;
        r.coupon = coupon;
        r.goodsSurplusNum = gems;
        IAPHandler.GetBuyGoodsResult(r);
    }

    public static void room(int id, String name, String ip, int port, int match, int index, int total,
                            int flag) {
        QZRoom r = new QZRoom();
        r.id = id;
        r.gameid = 41;
        r.roomname = name;
        r.ip = ip;
        r.port = port;
        r.online = 42;
        r.limitnum = 43;
        r.roomtype = 44;
        r.roomratio = 45;
        r.entryfee = 46;
        r.minrequest = 47;
        r.maxrequest = match;
        r.matchstate = 48;
        r.starttime = "09:00-21:00";
        r.urllitter = "http://127.0.0.1/s.png";
        r.urlbig = "http://127.0.0.1/b.png";
        r.blacklist = "b" + id;
        r.whitelist = "w" + id;
        r.remarks = "r".repeat(250);
        IAPHandler.GetRooms(r, index, total, flag);
    }

    public static void prize(int type, int num, String name, int level, int last) {
        IAPHandler.GetTurntableInfo(-1, new QZLuckyInfoItem(type, num, name), level, -1, last);
    }

    public static void draw(int state, String msg, int index, int type, int value, long gold, int gems) {
        QZLuckDrawRes r = new QZLuckDrawRes();
        r.state = state;
        r.msg = msg;
        r.index = index;
        r.type = type;
        r.value = value;
        r.totalscore = gold;
        r.diamonds = gems;
        IAPHandler.GetTurntableAwardResult(r);
    }

    public static void rank(int rank, String nick, long score, int ok, int type, int myRank, long myScore,
                            int index, int total) {
        IAPHandler.GetRankResult(new QZRankRow(rank, nick, score), ok, type, myRank, myScore, index, total);
    }

    public static void receive(int state, long gold, long prize, int ingot, long tickets) {
        QZReceiveRes r = new QZReceiveRes();
        r.state = state;
        r.totalscore = gold;
        r.prize = prize;
        r.ingot = ingot;
        r.playerticket = tickets;
        IAPHandler.ReceiveResToGame(r);
    }

    public static void exchange(boolean gift, int state, long gold, long prize, int ingot, long coupon) {
        QZExchangeRes r = new QZExchangeRes();
        r.state = state;
        r.totalscore = gold;
        r.prize = prize;
        r.ingot = ingot;
        r.coupon = coupon;
        if (gift) {
            IAPHandler.GetQZExchangeGiftRes(r);
        } else {
            IAPHandler.GetQZExchangeToCoinRes(r);
        }
    }

    // ---- Floods: batches that never end ----------------------------------------------------------

    /** `count` rooms numbered from 1 of a batch announced as `total` rooms. */
    public static void roomFlood(int count, int total) {
        for (int i = 1; i <= count; i++) room(i, "Flood", "127.0.0.1", 60000, i, i, total, 0);
    }

    /** `count` gold-board rows numbered from 1 of a list announced as `total` rows. */
    public static void rankFlood(int count, int total) {
        for (int i = 1; i <= count; i++) rank(i, "Rival", i, 1, 3, 1, 1, i, total);
    }

    /** Complete wheels of eight prizes for the levels 0 to `levels` - 1. */
    public static void wheelFlood(int levels) {
        for (int level = 0; level < levels; level++) {
            for (int s = 0; s < 8; s++) prize(1, s, "p", level, 0);
        }
    }
}
