package org.trevanix.cpp.desktop;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.attribute.PosixFilePermissions;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.List;
import java.util.Properties;
import java.util.Random;

import org.trevanix.cpp.IAPHandler;
import org.trevanix.cpp.QZLuckDrawRes;
import org.trevanix.cpp.QZLuckyInfoItem;
import org.trevanix.cpp.QZPlayerCostRes;
import org.trevanix.cpp.QZRankRow;
import org.trevanix.cpp.QZRoom;

/**
 * The desktop stand-in for the phone's host application: it keeps the player's account,
 * wallet and saved progress in the game's writable folder and answers every request the way
 * a phone's host would.
 *
 * Requests arrive on the game thread through {@link IAPHandler}. Answers are queued, never
 * sent from inside the request, and go out when the game calls {@link #pump} once per frame.
 * Log lines collect here and the pump hands them to the game's log. The password token is
 * never logged.
 */
public final class DesktopHost {
    /** Where the host's log lines go. */
    interface LogSink {
        void line(String text);
    }

    private static final int CURRENCY_GEMS = 999;
    private static final int CURRENCY_GOLD = 1;
    private static final int MAX_PROGRESS_CHARS = 16 * 1024;
    private static final int VIP_LEVELS = 7;
    private static final int SECTORS = 8;

    private static DesktopHost instance = new DesktopHost();

    private final ArrayDeque<Runnable> answers = new ArrayDeque<>();
    private final List<String> logLines = new ArrayList<>();
    private final LogSink log = logLines::add;
    private Path folder;
    private Profile profile;
    private Wallet wallet;
    private HostConfig config;
    private StoreFile progress;
    private Properties savedProgress = new Properties();  // by player id, as the progress file holds it
    private Random random = new Random(1);

    private DesktopHost() {}

    // ---- Life cycle, called by the game's desktop launcher ---------------------------------------

    private static final String PROFILE = "profile.properties";
    private static final String WALLET = "wallet.properties";
    private static final String CONFIG = "host_config.properties";
    private static final String PROGRESS = "progress.properties";

    /**
     * Starts the host on the game's writable folder (its files go to a "desktop_host" folder
     * inside); `seed` drives the lucky-wheel draws. A damaged file is set aside and replaced
     * by fresh values. False, with the reason in the log, when the folder or a file cannot be
     * made at all; never throws.
     */
    public static synchronized boolean start(String writableDir, long seed) {
        DesktopHost h = new DesktopHost();
        h.logLines.addAll(instance.logLines);
        instance = h;
        try {
            h.folder = Paths.get(writableDir, "desktop_host");
            Files.createDirectories(h.folder, PosixFilePermissions.asFileAttribute(
                    PosixFilePermissions.fromString("rwx------")));
            int leftovers = StoreFile.removeLeftovers(h.folder, PROFILE, WALLET, CONFIG, PROGRESS);
            if (leftovers > 0) {
                h.log.line("DesktopHost: removed " + leftovers + " temporary files of interrupted writes");
            }
            h.profile = Profile.loadOrCreate(h.folder.resolve(PROFILE), h.log, new Random(seed));
            h.wallet = Wallet.load(h.folder.resolve(WALLET), h.log);
            h.config = HostConfig.load(h.folder.resolve(CONFIG), h.log);
            h.progress = new StoreFile(h.folder.resolve(PROGRESS), false, h.log);
            h.savedProgress = h.progress.load();
            h.random = new Random(seed);
            h.log.line("DesktopHost: started for player " + h.profile.playerId + " in " + h.folder);
            return true;
        } catch (IOException | RuntimeException | Error e) {
            // An Error too: the game must hear why its host is missing, whatever went wrong.
            h.profile = null;
            h.log.line("DesktopHost: cannot start: " + e);
            return false;
        }
    }

    /**
     * Delivers the answers queued before this call (answers that those queue wait for the next
     * pump), then returns the log lines collected since the last pump, one per line, or null.
     */
    public static synchronized String pump() {
        DesktopHost h = instance;
        for (int n = h.answers.size(); n > 0; n--) {
            Runnable answer = h.answers.poll();
            try {
                answer.run();
            } catch (RuntimeException | LinkageError e) {
                h.log.line("DesktopHost: an answer failed: " + e);
            }
        }
        if (h.logLines.isEmpty()) return null;
        String text = String.join("\n", h.logLines);
        h.logLines.clear();
        return text;
    }

    /** The running host; before start, one that logs every request and answers nothing. */
    public static synchronized DesktopHost get() { return instance; }

    private boolean ready(String request) {
        if (profile != null) return true;
        log.line("DesktopHost: " + request + " before the host started; ignored");
        return false;
    }

    private void answer(Runnable r) { answers.add(r); }

    private void saveWallet() {
        try {
            wallet.save();
        } catch (IOException e) {
            log.line("DesktopHost: cannot save the wallet: " + e.getMessage());
        }
    }

    // ---- Requests ---------------------------------------------------------------------------------

    public void note(String request) {
        log.line("DesktopHost: " + request + ": nothing to do on the desktop");
    }

    public void login() {
        if (!ready("Login")) return;
        Profile p = profile;
        log.line("DesktopHost: Login as player " + p.playerId);
        answer(() -> IAPHandler.GetLoginInfo(1, p.playerId, "desktop" + p.playerId, p.nickname, "", "", 0, p.password));
        answer(() -> IAPHandler.GetQZPlayerScoreInfo(wallet.toRecord()));
        answer(() -> IAPHandler.SetStartGameTag("empty"));
    }

    /** A phone's host shows its login screen; the desktop has one player, who logs in again. */
    public void logout() {
        if (!ready("Logout")) return;
        log.line("DesktopHost: Logout");
        login();
    }

    public void sendWallet() {
        if (!ready("AskPlayerScoreInfo")) return;
        answer(() -> IAPHandler.GetQZPlayerScoreInfo(wallet.toRecord()));
    }

    public void upline() {
        if (!ready("GetUpline")) return;
        String upline = config.upline;
        answer(() -> IAPHandler.GetUplineResult(upline));
    }

    public void loadProgress(int playerId) {
        if (!ready("GetPlayData")) return;
        String answer = savedProgress.getProperty(Integer.toString(playerId), "");
        answer(() -> IAPHandler.GetPlayDataResult(0, answer));
    }

    public void saveProgress(String playerIdText, String data) {
        if (!ready("SavePlayData")) return;
        int playerId;
        try {
            playerId = Integer.parseInt(playerIdText == null ? "" : playerIdText.strip());
        } catch (NumberFormatException e) {
            log.line("DesktopHost: SavePlayData with a player id that is not a number; ignored");
            return;
        }
        if (data == null || data.length() > MAX_PROGRESS_CHARS) {
            log.line("DesktopHost: SavePlayData without data or with too much; ignored");
            return;
        }
        savedProgress.setProperty(Integer.toString(playerId), data);
        try {
            progress.write(savedProgress, "Saved single-player progress, by player id.");
        } catch (IOException e) {
            log.line("DesktopHost: cannot save the progress: " + e.getMessage());
        }
    }

    /** Top-up: kind 1 adds gold and gems, kind 2 tickets; the new wallet follows. */
    public void topUp(int kind) {
        if (!ready("Purchase")) return;
        if (kind == 1) {
            wallet.gold = Wallet.add(wallet.gold, 10000);
            wallet.gems = Wallet.add(wallet.gems, 60);
        } else if (kind == 2) {
            wallet.tickets = Wallet.add(wallet.tickets, 20);
        } else {
            log.line("DesktopHost: Purchase of unknown kind " + kind + "; ignored");
            return;
        }
        saveWallet();
        log.line("DesktopHost: top-up " + kind + ": gold " + wallet.gold + ", gems " + wallet.gems
                + ", tickets " + wallet.tickets);
        sendWallet();
    }

    /** A goods purchase paid in gems ("999") or gold ("1"); the answer echoes the key. */
    public void buyGoods(String currencyText, String priceText, String key) {
        if (!ready("BuyGoodsGemOrGold")) return;
        int currency = parseAmount(currencyText);
        long price = parseAmount(priceText);
        QZPlayerCostRes r = new QZPlayerCostRes();
        r.playerid = profile.playerId;
        r.datatype = currency;
        boolean known = currency == CURRENCY_GEMS || currency == CURRENCY_GOLD;
        boolean enough = currency == CURRENCY_GEMS ? wallet.gems >= price : wallet.gold >= price;
        if (known && price >= 0 && enough) {
            if (currency == CURRENCY_GEMS) {
                wallet.gems -= (int) price;
            } else {
                wallet.gold -= price;
            }
            saveWallet();
            r.state = 1;
            r.datavalue = (int) price;
            r.selfparam = key == null ? "" : key;
        } else {
            r.state = 0;
            r.selfparam = "";
        }
        r.totalscore = wallet.gold;
        r.prize = wallet.prize;
        r.ingot = wallet.ingot;
        r.coupon = wallet.tickets;
        r.goodsSurplusNum = wallet.gems;
        log.line("DesktopHost: BuyGoodsGemOrGold " + key + " for " + priceText + " in "
                + (currency == CURRENCY_GEMS ? "gems" : currency == CURRENCY_GOLD ? "gold" : "?")
                + (r.state == 1 ? ": bought" : ": refused"));
        answer(() -> IAPHandler.GetBuyGoodsResult(r));
    }

    /** A decimal amount of at most nine digits; -1 for anything else. */
    private static int parseAmount(String text) {
        if (text == null || text.isEmpty() || text.length() > 9) return -1;
        for (int i = 0; i < text.length(); i++) {
            if (text.charAt(i) < '0' || text.charAt(i) > '9') return -1;
        }
        return Integer.parseInt(text);
    }

    public void rooms() {
        if (!ready("GetRooms")) return;
        List<QZRoom> rooms = config.rooms;
        if (rooms.isEmpty()) {
            answer(IAPHandler::GetEmptyRooms);
            return;
        }
        int total = rooms.size();
        for (int i = 0; i < total; i++) {
            QZRoom room = rooms.get(i);
            int index = i + 1;
            answer(() -> IAPHandler.GetRooms(room, index, total, 0));
        }
    }

    public void treasureServer() {
        if (!ready("GetTreasureServerIp")) return;
        String address = config.treasureServer;
        answer(() -> IAPHandler.GetTreasureServerIpRespone(address));
    }

    public void unreadMail() {
        if (!ready("RequestNotReadEmail")) return;
        answer(() -> IAPHandler.RequestNotReadEmailResult(1, 0));
    }

    public void shopUrl() {
        if (!ready("GetKoShopUrl")) return;
        String url = config.shopUrl;
        answer(() -> IAPHandler.GetKoShopUrlResult(0, url));
    }

    public void phoneBinding() {
        if (!ready("GetCellBind")) return;
        answer(() -> IAPHandler.GetCellBindResult(1));  // a desktop player counts as bound
    }

    // ---- Lucky wheel --------------------------------------------------------------------------------

    private static final int[] PRIZE_TYPES = {1, 0, 1, 998, 1, 0, 11, 1};
    private static final int[] PRIZE_BASE = {500, 5, 1000, 2, 2000, 10, 1, 5000};

    /** The eight prizes of the wheel of a box level for a VIP level. */
    static QZLuckyInfoItem[] wheel(int boxLevel, int vipLevel) {
        int scale = (1 + vipLevel) * (1 + Math.max(0, Math.min(boxLevel, 100)) / 10);
        QZLuckyInfoItem[] prizes = new QZLuckyInfoItem[SECTORS];
        for (int s = 0; s < SECTORS; s++) {
            int num = PRIZE_BASE[s] * scale;
            prizes[s] = new QZLuckyInfoItem(PRIZE_TYPES[s], num, num + " " + prizeName(PRIZE_TYPES[s]));
        }
        return prizes;
    }

    private static String prizeName(int type) {
        switch (type) {
            case 0: return "gems";
            case 1: return "gold";
            case 11: return "treasure coupons";
            case 998: return "tickets";
            default: return "prize";
        }
    }

    /** Eight prizes for each VIP level, one call per prize; the last level says it is last. */
    public void wheelPrizes(int boxLevel) {
        if (!ready("GetTurntableInfoWithLv")) return;
        for (int vip = 0; vip < VIP_LEVELS; vip++) {
            QZLuckyInfoItem[] prizes = wheel(boxLevel, vip);
            int level = vip;
            int last = vip == VIP_LEVELS - 1 ? 1 : 0;
            for (QZLuckyInfoItem prize : prizes) {
                answer(() -> IAPHandler.GetTurntableInfo(0, prize, level, 0, last));
            }
        }
    }

    /** One draw per box level for the player's VIP level; the prize goes into the wallet. */
    public void wheelDraw(int boxLevel) {
        if (!ready("GetTurntableAward")) return;
        QZLuckDrawRes r = new QZLuckDrawRes();
        if (wallet.drawnBoxes.contains(boxLevel)) {
            r.state = 0;
            r.msg = "This box has been opened already.";
        } else {
            int sector = random.nextInt(SECTORS);
            QZLuckyInfoItem prize = wheel(boxLevel, wallet.vipLevel)[sector];
            switch (prize.type) {
                case 0: wallet.gems = Wallet.add(wallet.gems, prize.num); break;
                case 1: wallet.gold = Wallet.add(wallet.gold, prize.num); break;
                case 11: wallet.treasureCoupons = Wallet.add(wallet.treasureCoupons, prize.num); break;
                case 998: wallet.tickets = Wallet.add(wallet.tickets, prize.num); break;
                default: break;
            }
            wallet.drawnBoxes.add(boxLevel);
            saveWallet();
            r.state = 1;
            r.index = sector;
            r.type = prize.type;
            r.value = prize.num;
            log.line("DesktopHost: wheel of box " + boxLevel + " drew sector " + sector + ": " + prize.name);
        }
        r.totalscore = wallet.gold;
        r.diamonds = wallet.gems;
        answer(() -> IAPHandler.GetTurntableAwardResult(r));
    }

    // ---- Leaderboard, vibration, sharing --------------------------------------------------------------

    private static final String[] RIVALS = {"Amber", "Basil", "Cleo", "Dario", "Elske", "Farid",
            "Greta", "Hiro", "Ines", "Jonas"};

    /** Ten rivals on the gold (3) or experience (0) board; the player's own rank and score. */
    public void leaderboard(int kind) {
        if (!ready("GetRank")) return;
        if (kind != 3 && kind != 0) {
            answer(() -> IAPHandler.GetEmptyRank(0, 0, 0, 0));
            return;
        }
        long myScore = kind == 3 ? wallet.gold : 0;
        int total = RIVALS.length;
        int myRank = 1;
        for (int i = 0; i < total; i++) {
            if (rivalScore(kind, i) > myScore) myRank++;
        }
        int rank = myRank;
        for (int i = 0; i < total; i++) {
            QZRankRow row = new QZRankRow(i + 1, RIVALS[i], rivalScore(kind, i));
            int index = i + 1;
            answer(() -> IAPHandler.GetRankResult(row, 1, kind, rank, myScore, index, total));
        }
    }

    private static long rivalScore(int kind, int i) {
        return kind == 3 ? 500_000L - 40_000L * i : 90_000L - 8_000L * i;
    }

    public void vibrate(int on) {
        log.line(on == 1 ? "DesktopHost: vibrate" : "DesktopHost: vibration stopped");
    }

    public void share(String target, String path) {
        if (!ready("Share")) return;
        boolean ok = path != null && !path.isEmpty() && Files.isRegularFile(Paths.get(path));
        log.line("DesktopHost: share to " + target + (ok ? ": done" : ": no picture to share"));
        answer(() -> IAPHandler.ShareResult(ok ? 1 : 0));
    }
}
