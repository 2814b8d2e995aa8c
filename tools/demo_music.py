"""The soundtrack of the sample demo: a short tune of our own, synthesised
note by note with sox (a plucked bass and a square-wave arpeggio over the
chords A minor, F, C and G at 120 beats a minute), mixed, and encoded with
lame as a small mono MPEG-1 Layer III file that lasts a little longer than
the demo (about 21 seconds, some 170 KB).
"""
import os
import shutil
import subprocess
import tempfile

RATE = 44100
EIGHTH = 0.25  # seconds
# Semitones above A4 (440 Hz) of the chord tones, root first.
CHORDS = [
    ("A minor", [-12, -9, -5]),
    ("F", [-16, -12, -9]),
    ("C", [-21, -17, -14]),
    ("G", [-14, -10, -7]),
]
BARS = 10


def hertz(semitones):
    return 440.0 * 2.0 ** (semitones / 12.0)


def sox(*arguments):
    # -R: repeatable output, -D: no dither, so every run writes the same samples.
    subprocess.run(["sox", "-R", "-D"] + list(arguments), check=True)


def note(path, seconds, wave, frequency, volume):
    sox("-n", "-r", str(RATE), "-c", "1", "-b", "16", path,
        "synth", "%.3f" % seconds, wave, "%.3f" % frequency,
        "fade", "q", "0.005", "%.3f" % seconds, "%.3f" % (seconds * 0.6),
        "vol", "%.2f" % volume)


def voice(folder, name, notes):
    """notes: (seconds, wave, frequency, volume); returns the joined file."""
    parts = []
    for i, (seconds, wave, frequency, volume) in enumerate(notes):
        part = os.path.join(folder, "%s%03d.wav" % (name, i))
        note(part, seconds, wave, frequency, volume)
        parts.append(part)
    joined = os.path.join(folder, name + ".wav")
    sox(*(parts + [joined]))
    return joined


def bass_line():
    notes = []
    for bar in range(BARS):
        root = CHORDS[bar % len(CHORDS)][1][0] - 12
        for beat in range(4):
            notes.append((2 * EIGHTH, "pluck", hertz(root + (7 if beat == 2 else 0)), 0.7))
    notes.append((4 * EIGHTH, "pluck", hertz(CHORDS[0][1][0] - 12), 0.7))
    return notes


def arpeggio():
    pattern = [0, 1, 2, 1, 0, 2, 1, 2]
    notes = []
    for bar in range(BARS):
        tones = CHORDS[bar % len(CHORDS)][1]
        octave = 12 if bar % 4 == 3 else 0
        for step in pattern:
            notes.append((EIGHTH, "square", hertz(tones[step] + 12 + octave), 0.18))
    notes.append((4 * EIGHTH, "square", hertz(CHORDS[0][1][0] + 12), 0.18))
    return notes


def write_track(path):
    """Writes the MP3 to path. Needs sox and lame on the PATH."""
    for tool in ("sox", "lame"):
        if shutil.which(tool) is None:
            raise RuntimeError("%s is needed to make the soundtrack" % tool)
    with tempfile.TemporaryDirectory(prefix="demotrack") as folder:
        bass = voice(folder, "bass", bass_line())
        lead = voice(folder, "lead", arpeggio())
        mixed = os.path.join(folder, "mix.wav")
        sox("-m", bass, lead, mixed, "gain", "-n", "-1")
        subprocess.run(["lame", "--quiet", "-m", "m", "-b", "64", "--noreplaygain", mixed, path], check=True)
