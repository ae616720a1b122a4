"""Sounds: every effect and the background music, synthesised with sox and encoded with lame
(mp3) or sox (ogg). Mono, 22050 Hz, low bit rates. sox runs in repeatable mode (-R), so the
noise generators and dither are seeded the same way every time."""
import os
import shutil
import subprocess
import tempfile

RATE = "22050"
_tmp = None
_count = [0]


def _sox(*args):
    subprocess.run(["sox", "-R", "-D"] + list(args), check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def _new():
    _count[0] += 1
    return os.path.join(_tmp, "s%05d.wav" % _count[0])


def tone(dur, wave, freq, vol=0.5, fade=(0.005, None, 0.05), extra=()):
    """One synthesised note: wave is a sox synth type (sine, square, triangle, sawtooth, pluck,
    whitenoise, pinknoise, brownnoise), freq a frequency or sweep "a:b" or "a-b"."""
    out = _new()
    fi, _, fo = fade
    args = ["-n", "-r", RATE, "-c", "1", "-b", "16", out, "synth", "%.3f" % dur, wave]
    if freq is not None:
        args.append(str(freq))
    args += list(extra) + ["fade", "q", "%.3f" % fi, "%.3f" % dur, "%.3f" % min(fo, dur), "vol", "%.3f" % vol]
    _sox(*args)
    return out


def silence(dur):
    out = _new()
    _sox("-n", "-r", RATE, "-c", "1", "-b", "16", out, "trim", "0", "%.3f" % dur)
    return out


def seq(*parts):
    out = _new()
    _sox(*parts, out)
    return out


def mix(*parts):
    if len(parts) == 1:
        return parts[0]
    out = _new()
    _sox("-m", *parts, out)
    return out


def fx(src, *effects):
    out = _new()
    _sox(src, out, *effects)
    return out


def notes(freqs, dur, wave="pluck", vol=0.5, gap=0.0):
    parts = []
    for f in freqs:
        parts.append(tone(dur, wave, f, vol, (0.003, None, dur * 0.8)))
        if gap:
            parts.append(silence(gap))
    return seq(*parts) if len(parts) > 1 else parts[0]


# Note frequencies (equal temperament, A4 = 440).
def hz(name):
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    n = names[name[0]]
    i = 1
    if name[1] in "#b":
        n += 1 if name[1] == "#" else -1
        i = 2
    octave = int(name[i:])
    return round(440.0 * 2 ** ((n + (octave - 4) * 12) / 12.0), 2)


def encode(src, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    norm = fx(src, "gain", "-n", "-3")
    if path.endswith(".mp3"):
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "40" if "bg.mp3" in path else "32", "--noreplaygain", "-t",
                        norm, path], check=True)
    else:
        _sox(norm, "-C", "1", path)


def effects():
    S = {}
    S["music/jelly_swap.mp3"] = mix(tone(0.2, "sine", "350:900", 0.6), tone(0.2, "pinknoise", None, 0.08, extra=("highpass", "1500")))
    S["music/collect_jelly.mp3"] = seq(tone(0.07, "sine", "700:1200", 0.6), tone(0.1, "sine", "1000:1600", 0.5))
    S["music/button_press.mp3"] = mix(tone(0.07, "sine", "1400:900", 0.6, (0.001, None, 0.06)), tone(0.03, "whitenoise", None, 0.05))
    S["music/Drop.mp3"] = tone(0.14, "sine", "260:110", 0.8, (0.001, None, 0.12))
    S["music/line_2.mp3"] = fx(tone(0.4, "sawtooth", "1800:300", 0.4), "lowpass", "3000")
    S["music/bomb_2.mp3"] = mix(fx(tone(0.7, "brownnoise", None, 0.9, (0.002, None, 0.6)), "lowpass", "900"),
                                tone(0.5, "sine", "90:35", 0.8, (0.002, None, 0.45)))
    S["music/prompt.ogg"] = seq(tone(0.16, "triangle", hz("A5"), 0.5), tone(0.26, "triangle", hz("E6"), 0.5))
    S["music/king_2.mp3"] = fx(notes([hz(n) for n in ("C5", "E5", "G5", "C6", "E6", "G6")], 0.08, vol=0.6), "reverb", "40")
    S["music/element_press.mp3"] = tone(0.05, "sine", "1100:1300", 0.5, (0.001, None, 0.04))
    S["music/timeisover.mp3"] = fx(notes([hz(n) for n in ("G4", "E4", "C4")], 0.22, "square", 0.25), "lowpass", "2000")
    S["music/unlock.mp3"] = mix(tone(0.25, "sine", 2100, 0.4, (0.001, None, 0.24)), tone(0.25, "sine", 3150, 0.25, (0.001, None, 0.2)),
                                tone(0.05, "whitenoise", None, 0.1))
    S["music/uncane.mp3"] = fx(tone(0.32, "pinknoise", None, 0.5, (0.02, None, 0.25)), "highpass", "1800")
    S["music/sound_bonus_time.mp3"] = fx(notes([hz(n) for n in ("C5", "E5", "G5", "C6", "G5", "C6")], 0.11, "triangle", 0.5), "reverb", "30")
    for name, ns in (("good", ("E5", "G5")), ("great", ("E5", "G5", "C6")), ("amazing", ("C5", "E5", "G5", "C6")),
                     ("unbelievable", ("C5", "E5", "G5", "C6", "E6"))):
        S["music/%s.mp3" % name] = fx(notes([hz(n) for n in ns], 0.1, vol=0.6), "reverb", "35")
    for i, n in enumerate(("C5", "D5", "E5", "G5", "A5", "C6", "D6"), 1):
        S["music/music%d.mp3" % i] = mix(tone(0.3, "pluck", hz(n), 0.6), tone(0.3, "pluck", round(hz(n) * 2, 2), 0.2))
    S["music/canegrow.mp3"] = tone(0.4, "sine", "300:620", 0.5, extra=("tremolo", "18", "60"))
    S["music/sound_bomb_step.mp3"] = seq(tone(0.06, "square", 900, 0.2), silence(0.08), tone(0.06, "square", 700, 0.2))
    S["music/icebroken.ogg"] = mix(fx(tone(0.3, "whitenoise", None, 0.5, (0.001, None, 0.28)), "highpass", "2500"),
                                   tone(0.25, "pluck", 2637, 0.5))
    S["music/form_h_v.mp3"] = tone(0.26, "sine", "500:1600", 0.5)
    S["music/form_bomb.mp3"] = mix(tone(0.32, "sine", "140:420", 0.7), fx(tone(0.3, "brownnoise", None, 0.3), "lowpass", "600"))
    S["music/clean_wind.mp3"] = fx(tone(0.9, "pinknoise", None, 0.7, (0.25, None, 0.5)), "bandpass", "900", "600h")
    S["music/star.mp3"] = fx(mix(tone(0.4, "pluck", hz("G6"), 0.5), tone(0.4, "pluck", hz("C7"), 0.35)), "reverb", "40")
    S["music/camera.mp3"] = seq(tone(0.04, "whitenoise", None, 0.5, (0.001, None, 0.03)), silence(0.05),
                                tone(0.06, "whitenoise", None, 0.4, (0.001, None, 0.05)))
    S["music/score_refresh.mp3"] = notes([1200 + 40 * i for i in range(8)], 0.05, vol=0.4, gap=0.02)
    ticks = []
    t = 0.0
    gap = 0.06
    while t < 6.8:
        ticks += [tone(0.03, "pluck", 1500, 0.5), silence(gap)]
        t += 0.03 + gap
        gap *= 1.09
    S["sound_effect_files/turntable7s.ogg"] = seq(*ticks)
    S["sound_effect_files/flyingcoin.ogg"] = seq(tone(0.08, "pluck", hz("B5"), 0.5), tone(0.3, "pluck", hz("E6"), 0.5))
    return S


def background_music():
    """About a minute of a gentle loop: 16 bars of two seconds, played twice. Each bar mixes a
    soft pad, a bass and an arpeggio, and the last bar leads back into the first."""
    prog = ["C", "Am", "F", "G", "C", "Am", "Dm", "G", "F", "G", "Em", "Am", "F", "G", "C", "G"]
    chords = {"C": ("C4", "E4", "G4"), "Am": ("A3", "C4", "E4"), "F": ("F3", "A3", "C4"), "G": ("G3", "B3", "D4"),
              "Dm": ("D4", "F4", "A4"), "Em": ("E3", "G3", "B3")}
    bass = {"C": "C3", "Am": "A2", "F": "F2", "G": "G2", "Dm": "D3", "Em": "E2"}
    bars = {}
    for bi, ch in enumerate(prog):
        key = (ch, bi % 4 == 3, bi >= 8)
        if key in bars:
            continue
        notes_ = chords[ch]
        pad = mix(*[tone(2.0, "sine", hz(n), 0.12, (0.3, None, 0.6)) for n in notes_])
        b = seq(tone(1.0, "pluck", hz(bass[ch]), 0.5), tone(1.0, "pluck", hz(bass[ch]), 0.4))
        up = [hz(n) * 2 for n in notes_]
        if key[2]:
            pattern = [up[0], up[2], up[1], up[2], up[0] * 2, up[2], up[1], up[2]]
        else:
            pattern = [up[0], up[1], up[2], up[1], up[0], up[1], up[2], up[0] * 2]
        if key[1]:
            pattern = pattern[:6] + [up[2] * 1.0, up[1] * 2]
        arp = seq(*[tone(0.25, "pluck", round(f, 2), 0.28, (0.002, None, 0.2)) for f in pattern])
        bars[key] = mix(pad, b, arp)
    song = seq(*[bars[(ch, bi % 4 == 3, bi >= 8)] for bi, ch in enumerate(prog)])
    song = seq(song, song)
    return fx(song, "reverb", "25", "50", "60")


def run(res):
    global _tmp
    _tmp = tempfile.mkdtemp(prefix="m3snd")
    try:
        S = effects()
        S["music/bg.mp3"] = background_music()
        for path, wav in sorted(S.items()):
            encode(wav, os.path.join(res, path))
        print("sounds: %d files" % len(S))
    finally:
        shutil.rmtree(_tmp, ignore_errors=True)
