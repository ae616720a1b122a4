package org.trevanix.cpp.desktop;

import java.io.IOException;
import java.nio.file.Path;
import java.util.Properties;
import java.util.TreeSet;

import org.trevanix.cpp.QZPlayerScoreInfo;

/** The desktop player's balances and drawn lucky-wheel boxes, saved on every change. */
final class Wallet {
    static final long MAX = 1_000_000_000_000L;

    long gold = 20000;
    long prize;
    int ingot;
    long tickets = 10;
    int gems = 60;
    int vipLevel = 1;
    int treasureCoupons;
    final TreeSet<Integer> drawnBoxes = new TreeSet<>();

    private final StoreFile store;

    private Wallet(StoreFile store) { this.store = store; }

    /** The saved wallet; a new one when the file is missing or damaged (set aside first). */
    static Wallet load(Path file, DesktopHost.LogSink log) throws IOException {
        Wallet w = new Wallet(new StoreFile(file, false, log));
        Properties p = w.store.load();
        if (!w.store.exists()) {
            w.save();
            return w;
        }
        w.gold = StoreFile.readLong(p, "gold", w.gold, 0, MAX);
        w.prize = StoreFile.readLong(p, "prize", w.prize, 0, MAX);
        w.ingot = (int) StoreFile.readLong(p, "ingot", w.ingot, 0, Integer.MAX_VALUE);
        w.tickets = StoreFile.readLong(p, "tickets", w.tickets, 0, MAX);
        w.gems = (int) StoreFile.readLong(p, "gems", w.gems, 0, Integer.MAX_VALUE);
        w.vipLevel = (int) StoreFile.readLong(p, "vip_level", w.vipLevel, 0, 6);
        w.treasureCoupons = (int) StoreFile.readLong(p, "treasure_coupons", w.treasureCoupons, 0, Integer.MAX_VALUE);
        for (String box : p.getProperty("drawn_boxes", "").split(",")) {
            try {
                if (!box.isBlank()) w.drawnBoxes.add(Integer.parseInt(box.strip()));
            } catch (NumberFormatException ignored) {
                // a damaged entry draws again
            }
        }
        return w;
    }

    void save() throws IOException {
        Properties p = new Properties();
        p.setProperty("gold", Long.toString(gold));
        p.setProperty("prize", Long.toString(prize));
        p.setProperty("ingot", Integer.toString(ingot));
        p.setProperty("tickets", Long.toString(tickets));
        p.setProperty("gems", Integer.toString(gems));
        p.setProperty("vip_level", Integer.toString(vipLevel));
        p.setProperty("treasure_coupons", Integer.toString(treasureCoupons));
        StringBuilder boxes = new StringBuilder();
        for (int b : drawnBoxes) boxes.append(boxes.length() == 0 ? "" : ",").append(b);
        p.setProperty("drawn_boxes", boxes.toString());
        store.write(p, "The desktop player's wallet.");
    }

    QZPlayerScoreInfo toRecord() {
        QZPlayerScoreInfo r = new QZPlayerScoreInfo();
        r.totalscore = gold;
        r.prize = prize;
        r.ingot = ingot;
        r.mlPlayTicket = tickets;
        r.mnDiamonds = gems;
        r.viplevel = vipLevel;
        r.mnDuoBaoQuan = treasureCoupons;
        return r;
    }

    static long add(long a, long b) { return Math.min(MAX, Math.max(0, a + b)); }

    static int add(int a, int b) { return (int) Math.min(Integer.MAX_VALUE, Math.max(0L, (long) a + b)); }
}
