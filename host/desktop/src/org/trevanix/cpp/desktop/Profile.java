package org.trevanix.cpp.desktop;

import java.io.IOException;
import java.nio.file.Path;
import java.security.SecureRandom;
import java.util.HexFormat;
import java.util.Properties;
import java.util.Random;

/**
 * The desktop player's account: id, nickname and a random password token, made at first run.
 * The file is owner-only; the token is handed to the game's login and never logged.
 */
final class Profile {
    final int playerId;
    final String nickname;
    final String password;

    private Profile(int playerId, String nickname, String password) {
        this.playerId = playerId;
        this.nickname = nickname;
        this.password = password;
    }

    /**
     * Loads the profile, or makes and saves a new one when it is missing or damaged (a damaged
     * one is set aside first). A new player's id comes from `ids` (seeded like the game, so two
     * runs with one seed show the same player); the token always from a secure source.
     */
    static Profile loadOrCreate(Path file, DesktopHost.LogSink log, Random ids) throws IOException {
        StoreFile store = new StoreFile(file, true, log);
        Properties loaded = store.load();
        if (store.exists() && !store.wasDamaged()) {
            Profile p = parse(loaded);
            if (p != null) return p;
            store.setAside("lacks a player id, a nickname or a token");
        }
        int id = 100000 + ids.nextInt(900000);
        byte[] token = new byte[24];
        new SecureRandom().nextBytes(token);
        Profile p = new Profile(id, "Player" + id, HexFormat.of().formatHex(token));
        Properties props = new Properties();
        props.setProperty("player_id", Integer.toString(p.playerId));
        props.setProperty("nickname", p.nickname);
        props.setProperty("password", p.password);
        store.write(props, "The desktop player's account. Keep this file private.");
        log.line("DesktopHost: made player " + p.playerId);
        return p;
    }

    private static Profile parse(Properties props) {
        long id = StoreFile.readLong(props, "player_id", -1, -1, Integer.MAX_VALUE);
        String nick = props.getProperty("nickname", "").strip();
        String password = props.getProperty("password", "").strip();
        if (id <= 0 || nick.isEmpty() || password.length() < 16) return null;
        return new Profile((int) id, nick, password);
    }
}
