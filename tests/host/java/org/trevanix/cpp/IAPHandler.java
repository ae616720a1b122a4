package org.trevanix.cpp;

import java.util.ArrayList;
import java.util.List;

/**
 * The host class as the host tests see it: every request the game makes is recorded with its
 * arguments, and the natives are declared as a phone's host declares them.
 *
 * On purpose it lacks PlayerRank and declares Convert with another signature (the game's
 * calls to them must be silent no-ops), Email throws after recording (the game must clear the
 * exception), and Login answers from inside the request, like a careless host.
 */
public final class IAPHandler {
    private IAPHandler() {}

    private static final List<String> calls = new ArrayList<>();

    private static synchronized void record(String name, Object... args) {
        StringBuilder b = new StringBuilder(name).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) b.append(", ");
            Object a = args[i];
            if (a instanceof String) {
                b.append('"').append(a).append('"');
            } else {
                b.append(a);  // an int, or null for a null string
            }
        }
        calls.add(b.append(')').toString());
    }

    /** The requests recorded since the last call, oldest first. */
    public static synchronized String[] takeCalls() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    // ---- Requests from the game --------------------------------------------------------------

    public static void Login() {
        record("Login");
        // Answers from inside the request: the game must not see them before Login returns.
        GetLoginInfo(1, 4242, "account", "Inside", "", "", 0, "token");
        QZPlayerScoreInfo wallet = new QZPlayerScoreInfo();
        wallet.totalscore = 777;
        GetQZPlayerScoreInfo(wallet);
    }
    public static void Logout() { record("Logout"); }
    public static void GetUpline() { record("GetUpline"); }
    public static void GetPlayData(int playerId) { record("GetPlayData", playerId); }
    public static void SavePlayData(String playerId, String data) { record("SavePlayData", playerId, data); }
    public static void AskPlayerScoreInfo() { record("AskPlayerScoreInfo"); }
    public static void Purchase(int kind) { record("Purchase", kind); }
    public static void BuyGoodsGemOrGold(String currency, String price, String key) {
        record("BuyGoodsGemOrGold", currency, price, key);
    }
    public static void GetRooms(int unused) { record("GetRooms", unused); }
    public static void GetTreasureServerIp() { record("GetTreasureServerIp"); }
    public static void RequestNotReadEmail() { record("RequestNotReadEmail"); }
    public static void Email() {
        record("Email");
        throw new IllegalStateException("the mail screen is broken");
    }
    public static void ShowBag() { record("ShowBag"); }
    public static void ExchangeShop() { record("ExchangeShop"); }
    public static void PlayerCenter() { record("PlayerCenter"); }
    public static void GetKoShopUrl() { record("GetKoShopUrl"); }
    public static void GetTurntableInfoWithLv(int boxLevel) { record("GetTurntableInfoWithLv", boxLevel); }
    public static void GetTurntableAward(int boxLevel) { record("GetTurntableAward", boxLevel); }
    public static void GetCellBind() { record("GetCellBind"); }
    public static void GetRank(int kind) { record("GetRank", kind); }
    public static void SetVibrate(int on) { record("SetVibrate", on); }
    public static void SinaShare(String path) { record("SinaShare", path); }
    public static void TentBlogShare(String path) { record("TentBlogShare", path); }
    public static void QQSpaceShare(String path) { record("QQSpaceShare", path); }
    public static void WeChatShare(String path) { record("WeChatShare", path); }
    public static void WeChatFriendShare(String path) { record("WeChatFriendShare", path); }
    public static void JniPurchasePay(String a, String b, String c) { record("JniPurchasePay", a, b, c); }
    public static void UpdateVersion(String url) { record("UpdateVersion", url); }
    public static void Convert(int wrongSignature) { record("Convert", wrongSignature); }

    // ---- Answers to the game -------------------------------------------------------------------

    public static native void PayResult(String a, String b);
    public static native void UpdateResult(int value);
    public static native void GetLoginInfo(int value1, int playerId, String text1, String nickname,
                                           String text3, String text4, int value3, String password);
    public static native void GetQZPlayerScoreInfo(Object wallet);
    public static native void GetBuyGoodsResult(Object result);
    public static native void GetEmptyRooms();
    public static native void TransRoomsEnd(int a, int b);
    public static native void ReceiveResToGame(Object result);
    public static native void GetQZExchangeToCoinRes(Object result);
    public static native void GetQZExchangeGiftRes(Object result);
    public static native void RequestNotReadEmailResult(int ok, int count);
    public static native void ChangeNicknameResult(int a, String nickname, int b);
    public static native void ExitGame();
    public static native void GetExchangeFareResult(int ok, long value);
    public static native void ShareResult(int ok);
    public static native void GetPlayDataResult(int unused, String data);
    public static native void GetTreasureServerIpRespone(String address);
    public static native void SetStartGameTag(String tag);
    public static native void GetRankResult(Object row, int ok, int type, int myRank, long myScore,
                                            int index, int total);
    public static native void GetEmptyRank(int a, int b, int c, long d);
    public static native void GetKoShopUrlResult(int unused, String url);
    public static native void GetTurntableAwardResult(Object draw);
    public static native void GetCellBindResult(int ok);
    public static native void GetUplineResult(String upline);
    public static native void GetRooms(Object room, int index, int total, int flag);
    public static native void GetTurntableInfo(int unused1, Object prize, int level, int unused2, int last);
}
