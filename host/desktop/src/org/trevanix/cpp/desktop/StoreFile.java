package org.trevanix.cpp.desktop;

import java.io.IOException;
import java.io.StringReader;
import java.io.StringWriter;
import java.nio.ByteBuffer;
import java.nio.channels.FileChannel;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.nio.file.AtomicMoveNotSupportedException;
import java.nio.file.DirectoryStream;
import java.nio.file.FileAlreadyExistsException;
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
 * written to a hidden temporary file beside it, flushed and renamed over it, so a crash leaves
 * the old file or the new one (and perhaps a temporary, which the next start removes). Files
 * holding secrets are owner-only (mode 0600) from creation on.
 *
 * A file the host cannot use (over {@link #MAX_BYTES}, holding a NUL byte, not UTF-8, not a
 * properties text, unreadable) is set aside as "NAME.bad", or "NAME.bad.1", "NAME.bad.2" and
 * so on when earlier copies are there, never over one, and the host goes on with fresh
 * values; one log line says why. A file the player made read-only is read but never written:
 * changes stay in memory, and the log says so once.
 */
final class StoreFile {
    /** The largest file the host reads: far above what it writes, far below its heap. */
    static final long MAX_BYTES = 1L << 20;
    private static final int MAX_BAD_COPIES = 1000;
    private static final Set<PosixFilePermission> OWNER_ONLY = PosixFilePermissions.fromString("rw-------");
    private static final Set<PosixFilePermission> OWNER_READ_ONLY = PosixFilePermissions.fromString("r--------");

    /** Why a file cannot be used. */
    private static final class Unusable extends IOException {
        private static final long serialVersionUID = 1L;

        Unusable(String reason) { super(reason); }
    }

    private final Path path;
    private final boolean ownerOnly;
    private final DesktopHost.LogSink log;
    private boolean readOnly;
    private boolean damaged;

    StoreFile(Path path, boolean ownerOnly, DesktopHost.LogSink log) {
        this.path = path;
        this.ownerOnly = ownerOnly;
        this.log = log;
    }

    Path path() { return path; }

    boolean exists() { return Files.isRegularFile(path); }

    /** True when the last load found the file unusable (set aside, or left alone if it could not be). */
    boolean wasDamaged() { return damaged; }

    /**
     * The file's pairs; empty when it is missing or unusable. An unusable file is set aside
     * (exists() is false afterwards), or, if even that fails, left as it is and never written.
     */
    Properties load() {
        damaged = false;
        readOnly = false;
        Properties p = new Properties();
        if (!exists()) return p;
        readOnly = !isWritable(path);
        if (ownerOnly) tighten();  // before anything else, a damaged copy set aside included
        try {
            p.load(new StringReader(readText()));
        } catch (IOException | IllegalArgumentException e) {
            setAside(reasonOf(e));
            return new Properties();
        }
        if (readOnly) log.line("DesktopHost: " + name() + " is read-only; it is read, and changes are not saved");
        return p;
    }

    /**
     * Replaces the file with the given pairs (sorted, no date line), under the header comment.
     * False, with nothing written, for a file that is read-only (said once, at its load).
     * Throws when the write fails or the text would be over {@link #MAX_BYTES}.
     */
    boolean write(Properties p, String header) throws IOException {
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
        return writeText(text.toString());
    }

    /** As {@link #write}, with the text as it stands. */
    boolean writeText(String text) throws IOException {
        if (readOnly) return false;
        byte[] bytes = text.getBytes(StandardCharsets.UTF_8);
        if (bytes.length > MAX_BYTES) {
            throw new IOException(name() + " would be " + bytes.length + " bytes, over the limit of " + MAX_BYTES);
        }
        Path dir = path.toAbsolutePath().getParent();
        Files.createDirectories(dir);
        Path tmp = Files.createTempFile(dir, "." + path.getFileName(), ".tmp",
                PosixFilePermissions.asFileAttribute(ownerOnly ? OWNER_ONLY
                        : PosixFilePermissions.fromString("rw-r--r--")));
        try {
            try (FileChannel ch = FileChannel.open(tmp, StandardOpenOption.WRITE, StandardOpenOption.TRUNCATE_EXISTING)) {
                ch.write(ByteBuffer.wrap(bytes));
                ch.force(true);
            }
            try {
                Files.move(tmp, path, StandardCopyOption.ATOMIC_MOVE, StandardCopyOption.REPLACE_EXISTING);
            } catch (AtomicMoveNotSupportedException e) {
                Files.move(tmp, path, StandardCopyOption.REPLACE_EXISTING);
            }
        } finally {
            Files.deleteIfExists(tmp);
        }
        return true;
    }

    /**
     * Sets the file aside under the first free name of NAME.bad, NAME.bad.1, ... and logs why.
     * When it cannot be moved it stays where it is, and nothing is written over it.
     */
    void setAside(String reason) {
        damaged = true;
        for (int n = 0; n < MAX_BAD_COPIES; n++) {
            Path copy = path.resolveSibling(path.getFileName() + (n == 0 ? ".bad" : ".bad." + n));
            try {
                Files.move(path, copy);  // without REPLACE_EXISTING: an earlier copy is never lost
                readOnly = false;
                log.line("DesktopHost: " + name() + " " + reason + "; kept as " + copy.getFileName()
                        + " and started afresh");
                return;
            } catch (FileAlreadyExistsException taken) {
                // try the next number
            } catch (IOException e) {
                break;
            }
        }
        readOnly = true;
        log.line("DesktopHost: " + name() + " " + reason + "; it cannot be set aside, so it is left as it is"
                + " and not written; fresh values are used");
    }

    /**
     * Removes the hidden temporaries that writes killed midway left in `folder` for the given
     * file names; returns how many. Nothing else in the folder is touched.
     */
    static int removeLeftovers(Path folder, String... names) throws IOException {
        int removed = 0;
        if (!Files.isDirectory(folder)) return 0;
        try (DirectoryStream<Path> entries = Files.newDirectoryStream(folder, ".*.tmp")) {
            for (Path entry : entries) {
                String file = entry.getFileName().toString();
                for (String name : names) {
                    if (file.startsWith("." + name) && Files.isRegularFile(entry)) {
                        Files.deleteIfExists(entry);
                        removed++;
                        break;
                    }
                }
            }
        }
        return removed;
    }

    private String name() { return path.getFileName().toString(); }

    private String readText() throws IOException {
        long size = Files.size(path);
        if (size > MAX_BYTES) throw new Unusable("is " + size + " bytes, over the limit of " + MAX_BYTES);
        byte[] bytes = Files.readAllBytes(path);
        if (bytes.length > MAX_BYTES) throw new Unusable("grew over the limit of " + MAX_BYTES + " bytes");
        for (byte b : bytes) {
            if (b == 0) throw new Unusable("holds a NUL byte");
        }
        try {
            return StandardCharsets.UTF_8.newDecoder()
                    .onMalformedInput(CodingErrorAction.REPORT)
                    .onUnmappableCharacter(CodingErrorAction.REPORT)
                    .decode(ByteBuffer.wrap(bytes)).toString();
        } catch (CharacterCodingException e) {
            throw new Unusable("is not UTF-8 text");
        }
    }

    private static String reasonOf(Exception e) {
        if (e instanceof Unusable) return e.getMessage();
        if (e instanceof IllegalArgumentException) return "is not a properties text (" + e.getMessage() + ")";
        return "cannot be read (" + e + ")";
    }

    /** Writable by this process, and not marked read-only by its owner (which root would ignore). */
    private static boolean isWritable(Path p) {
        if (!Files.isWritable(p)) return false;
        try {
            return Files.getPosixFilePermissions(p).contains(PosixFilePermission.OWNER_WRITE);
        } catch (IOException | UnsupportedOperationException e) {
            return true;
        }
    }

    private void tighten() {
        // umask may have widened it, or a user copied it in: secrets stay owner-only.
        try {
            Files.setPosixFilePermissions(path, readOnly ? OWNER_READ_ONLY : OWNER_ONLY);
        } catch (IOException | UnsupportedOperationException e) {
            log.line("DesktopHost: cannot make " + name() + " owner-only (" + e + ")");
        }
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
