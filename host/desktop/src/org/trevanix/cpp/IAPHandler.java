package org.trevanix.cpp;

import org.trevanix.cpp.desktop.DesktopHost;

/**
 * The host class the game calls (static methods) and that calls the game back (natives).
 *
 * On the desktop every request goes to the {@link DesktopHost}, which queues its answers and
 * delivers them when the game pumps it, once per frame, after the request has returned.
 */
public final class IAPHandler {
    private IAPHandler() {}

    // ---- Requests from the game --------------------------------------------------------------

    public static void Login() { DesktopHost.get().login(); }
    public static void Logout() { DesktopHost.get().logout(); }
    public static void GetUpline() { DesktopHost.get().upline(); }
    public static void GetPlayData(int playerId) { DesktopHost.get().loadProgress(playerId); }
    public static void SavePlayData(String playerId, String data) { DesktopHost.get().saveProgress(playerId, data); }
    public static void AskPlayerScoreInfo() { DesktopHost.get().sendWallet(); }
    public static void Purchase(int kind) { DesktopHost.get().topUp(kind); }
    public static void BuyGoodsGemOrGold(String currency, String price, String key) {
        DesktopHost.get().buyGoods(currency, price, key);
    }
    public static void GetRooms(int unused) { DesktopHost.get().rooms(); }
    public static void GetTreasureServerIp() { DesktopHost.get().treasureServer(); }
    public static void RequestNotReadEmail() { DesktopHost.get().unreadMail(); }
    public static void Email() { DesktopHost.get().note("Email"); }
    public static void ShowBag() { DesktopHost.get().note("ShowBag"); }
    public static void ExchangeShop() { DesktopHost.get().note("ExchangeShop"); }
    public static void PlayerCenter() { DesktopHost.get().note("PlayerCenter"); }
    public static void GetKoShopUrl() { DesktopHost.get().shopUrl(); }
    public static void GetTurntableInfoWithLv(int boxLevel) { DesktopHost.get().wheelPrizes(boxLevel); }
    public static void GetTurntableAward(int boxLevel) { DesktopHost.get().wheelDraw(boxLevel); }
    public static void GetCellBind() { DesktopHost.get().phoneBinding(); }
    public static void GetRank(int kind) { DesktopHost.get().leaderboard(kind); }
    public static void SetVibrate(int on) { DesktopHost.get().vibrate(on); }
    public static void SinaShare(String path) { DesktopHost.get().share("Sina", path); }
    public static void TentBlogShare(String path) { DesktopHost.get().share("TentBlog", path); }
    public static void QQSpaceShare(String path) { DesktopHost.get().share("QQSpace", path); }
    public static void WeChatShare(String path) { DesktopHost.get().share("WeChat", path); }
    public static void WeChatFriendShare(String path) { DesktopHost.get().share("WeChatFriend", path); }
    public static void JniPurchasePay(String a, String b, String c) { DesktopHost.get().note("JniPurchasePay"); }
    public static void UpdateVersion(String url) { DesktopHost.get().note("UpdateVersion"); }
    public static void PlayerRank() { DesktopHost.get().note("PlayerRank"); }
    public static void Convert() { DesktopHost.get().note("Convert"); }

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
