package org.trevanix.cpp.desktop;

import java.io.IOException;
import java.io.Reader;
import java.io.StringReader;
import java.io.StringWriter;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.AtomicMoveNotSupportedException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.PosixFilePermission;
import java.nio.file.attribute.PosixFilePermissions;
import java.util.Properties;
import java.util.Set;
import java.util.TreeMap;

/**
 * A properties file of the desktop host, read whole and rewritten whole on every change:
 * written to a temporary file beside it, flushed and renamed over it, so a crash leaves the
 * old file or the new one. Files holding secrets are owner-only (mode 0600) from creation on.
 */
final class StoreFile {
    private static final Set<PosixFilePermission> OWNER_ONLY = PosixFilePermissions.fromString("rw-------");

    private final Path path;
    private final boolean ownerOnly;

    StoreFile(Path path, boolean ownerOnly) {
        this.path = path;
        this.ownerOnly = ownerOnly;
    }

    Path path() { return path; }

    boolean exists() { return Files.isRegularFile(path); }

    /** The file's pairs; empty when it is missing. Throws when it exists but cannot be read. */
    Properties read() throws IOException {
        Properties p = new Properties();
        if (!exists()) return p;
        if (ownerOnly) tighten(path);
        try (Reader r = new StringReader(Files.readString(path, StandardCharsets.UTF_8))) {
            p.load(r);
        } catch (IllegalArgumentException malformed) {
            throw new IOException("malformed " + path.getFileName(), malformed);
        }
        return p;
    }

    /** Replaces the file with the given pairs (sorted, no date line), under the header comment. */
    void write(Properties p, String header) throws IOException {
        StringBuilder text = new StringBuilder();
        for (String line : header.split("\n")) text.append("# ").append(line).append('\n');
        for (var e : new TreeMap<>(p).entrySet()) {
            Properties one = new Properties();
            one.setProperty(e.getKey().toString(), e.getValue().toString());
            StringWriter w = new StringWriter();
            one.store(w, null);
            for (String line : w.toString().split("\n")) {
                if (!line.startsWith("#")) text.append(line.strip()).append('\n');
            }
        }
        writeText(text.toString());
    }

    void writeText(String text) throws IOException {
        Path dir = path.toAbsolutePath().getParent();
        Files.createDirectories(dir);
        Path tmp = Files.createTempFile(dir, "." + path.getFileName(), ".tmp",
                PosixFilePermissions.asFileAttribute(ownerOnly ? OWNER_ONLY
                        : PosixFilePermissions.fromString("rw-r--r--")));
        try {
            try (FileChannel ch = FileChannel.open(tmp, StandardOpenOption.WRITE, StandardOpenOption.TRUNCATE_EXISTING)) {
                ch.write(java.nio.ByteBuffer.wrap(text.getBytes(StandardCharsets.UTF_8)));
                ch.force(true);
            }
            if (ownerOnly) tighten(tmp);
            try {
                Files.move(tmp, path, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
            } catch (AtomicMoveNotSupportedException e) {
                Files.move(tmp, path, StandardCopyOption.REPLACE_EXISTING);
            }
        } finally {
            Files.deleteIfExists(tmp);
        }
    }

    /** Keeps a damaged file beside its replacement, with the suffix ".bad". */
    void keepDamaged() {
        try {
            Files.move(path, path.resolveSibling(path.getFileName() + ".bad"), StandardCopyOption.REPLACE_EXISTING);
        } catch (IOException ignored) {
            // the replacement overwrites it then
        }
    }

    private static void tighten(Path p) throws IOException {
        // umask may have widened it, or a user copied it in: secrets stay owner-only.
        Files.setPosixFilePermissions(p, OWNER_ONLY);
    }

    static long readLong(Properties p, String key, long fallback, long min, long max) {
        String v = p.getProperty(key);
        if (v == null) return fallback;
        try {
            long n = Long.parseLong(v.strip());
            return Math.max(min, Math.min(max, n));
        } catch (NumberFormatException e) {
            return fallback;
        }
    }
}
