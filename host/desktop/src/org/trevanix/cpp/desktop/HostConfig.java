package org.trevanix.cpp.desktop;

import java.io.IOException;
import java.io.StringReader;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Properties;
import java.util.regex.Pattern;

import org.trevanix.cpp.QZRoom;

/**
 * What the desktop host tells the game about the servers: the match rooms, the treasure
 * server, the shop address and the upline. Made at first run pointing at servers on this
 * machine; edit the file to point elsewhere. Entries that do not parse are left out.
 */
final class HostConfig {
    static final int MAX_ROOMS = 50;
    private static final Pattern IPV4 = Pattern.compile("(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})");

    private static final String DEFAULT_TEXT = String.join("\n",
            "# The desktop host's answers about servers. Rooms and the treasure server run on this",
            "# machine by default; an entry that does not parse is left out.",
            "upline=desktop",
            "treasure_server=127.0.0.1:60200",
            "shop_url=http://127.0.0.1:8088/shop",
            "room.count=3",
            "room.1.name=Newcomer",
            "room.1.ip=127.0.0.1",
            "room.1.port=60104",
            "room.1.match=1",
            "room.1.fee=100",
            "room.2.name=Gold Cup",
            "room.2.ip=127.0.0.1",
            "room.2.port=60105",
            "room.2.match=2",
            "room.2.fee=500",
            "room.3.name=Ticket Cup",
            "room.3.ip=127.0.0.1",
            "room.3.port=60106",
            "room.3.match=3",
            "room.3.fee=2",
            "");

    String upline = "desktop";
    String treasureServer = "127.0.0.1:60200";
    String shopUrl = "http://127.0.0.1:8088/shop";
    final List<QZRoom> rooms = new ArrayList<>();

    /** The configuration; the defaults, written anew, when it is missing or damaged (set aside first). */
    static HostConfig load(Path file, DesktopHost.LogSink log) throws IOException {
        StoreFile store = new StoreFile(file, false, log);
        Properties p = store.load();
        if (!store.exists() || store.wasDamaged()) {
            if (!store.exists()) store.writeText(DEFAULT_TEXT);
            p = new Properties();
            p.load(new StringReader(DEFAULT_TEXT));
        }
        HostConfig c = new HostConfig();
        c.upline = p.getProperty("upline", c.upline).strip();
        String treasure = p.getProperty("treasure_server", c.treasureServer).strip();
        if (isHostAndPort(treasure)) {
            c.treasureServer = treasure;
        } else {
            log.line("DesktopHost: treasure_server is not address:port; using " + c.treasureServer);
        }
        String shop = p.getProperty("shop_url", c.shopUrl).strip();
        if (shop.startsWith("http://") || shop.startsWith("https://")) {
            c.shopUrl = shop;
        } else {
            log.line("DesktopHost: shop_url is not an http address; using " + c.shopUrl);
        }
        int count = (int) StoreFile.readLong(p, "room.count", 0, 0, MAX_ROOMS);
        for (int i = 1; i <= count; i++) {
            QZRoom room = room(p, i);
            if (room != null) {
                c.rooms.add(room);
            } else {
                log.line("DesktopHost: room " + i + " left out (it needs an IPv4 ip and a port)");
            }
        }
        return c;
    }

    private static QZRoom room(Properties p, int i) {
        String k = "room." + i + ".";
        String ip = p.getProperty(k + "ip", "").strip();
        long port = StoreFile.readLong(p, k + "port", -1, Long.MIN_VALUE, Long.MAX_VALUE);
        if (!isIpv4(ip) || port < 1 || port > 65535) return null;
        QZRoom r = new QZRoom();
        r.id = i;
        r.gameid = 1;
        r.roomname = p.getProperty(k + "name", "Room " + i).strip();
        r.ip = ip;
        r.port = (int) port;
        r.maxrequest = (int) StoreFile.readLong(p, k + "match", i, 0, Integer.MAX_VALUE);
        r.entryfee = (int) StoreFile.readLong(p, k + "fee", 0, 0, Integer.MAX_VALUE);
        r.roomtype = (int) StoreFile.readLong(p, k + "type", 1, 0, Integer.MAX_VALUE);
        r.limitnum = (int) StoreFile.readLong(p, k + "limit", 100, 0, Integer.MAX_VALUE);
        r.online = (int) StoreFile.readLong(p, k + "online", 0, 0, Integer.MAX_VALUE);
        r.starttime = p.getProperty(k + "start", "00:00-24:00").strip();
        r.remarks = p.getProperty(k + "remarks", "").strip();
        return r;
    }

    static boolean isIpv4(String s) {
        var m = IPV4.matcher(s);
        if (!m.matches()) return false;
        for (int g = 1; g <= 4; g++) {
            if (Integer.parseInt(m.group(g)) > 255) return false;
        }
        return true;
    }

    static boolean isHostAndPort(String s) {
        int colon = s.lastIndexOf(':');
        if (colon <= 0) return false;
        try {
            int port = Integer.parseInt(s.substring(colon + 1));
            return isIpv4(s.substring(0, colon)) && port > 0 && port <= 65535;
        } catch (NumberFormatException e) {
            return false;
        }
    }
}
