#!/usr/bin/env bash
# Makes the small MPEG audio files the soundtrack tests decode, into
# tests/fixtures/mp3/ (or the folder given as the first argument).
#
# Every file is a synthesised tone: sox writes a WAV, lame encodes MPEG-1
# and MPEG-2 Layer III (and MPEG 2.5 at 8 kHz, which the player refuses),
# twolame encodes Layer II. Stereo files carry 440 Hz on the left and
# 880 Hz on the right, so a test can tell the channels apart. All files are
# constant bit rate and stay a few kilobytes. Needs: sox, lame, twolame.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-tests/fixtures/mp3}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# tone RATE CHANNELS SECONDS FILE: a sine per channel at 6 dB below full scale.
tone() {
    local rate=$1 channels=$2 seconds=$3 file=$4
    if [ "$channels" = 2 ]; then
        sox -n -r "$rate" -c 2 -b 16 "$file" synth "$seconds" sine 440 sine 880 gain -6
    else
        sox -n -r "$rate" -c 1 -b 16 "$file" synth "$seconds" sine 440 gain -6
    fi
}

# MPEG-1 Layer III, 44.1 kHz stereo, two seconds: fills two whole play buffers.
tone 44100 2 2.0 "$work/a.wav"
lame --quiet -t -b 64 --resample 44.1 "$work/a.wav" "$out/l3_44k_stereo.mp3"

# MPEG-1 Layer III, 44.1 kHz mono, with lame's information frame kept.
tone 44100 1 0.5 "$work/b.wav"
lame --quiet -b 64 --resample 44.1 -m m "$work/b.wav" "$out/l3_44k_mono.mp3"

# MPEG-1 Layer III, 48 kHz mono, every frame protected by a CRC.
tone 48000 1 0.5 "$work/c.wav"
lame --quiet -t -p -b 64 --resample 48 -m m "$work/c.wav" "$out/l3_48k_mono_crc.mp3"

# MPEG-2 Layer III, 22.05 kHz mono and 16 kHz stereo.
tone 22050 1 1.0 "$work/d.wav"
lame --quiet -t -b 32 --resample 22.05 -m m "$work/d.wav" "$out/l3_22k_mono.mp3"
tone 16000 2 1.0 "$work/e.wav"
lame --quiet -t -b 32 --resample 16 "$work/e.wav" "$out/l3_16k_stereo.mp3"

# MPEG-1 Layer II, 44.1 kHz stereo.
tone 44100 2 0.5 "$work/f.wav"
twolame --quiet -b 64 "$work/f.wav" "$out/l2_44k_stereo.mp2"

# MPEG 2.5 Layer III at 8 kHz: a format the player refuses.
tone 8000 1 0.3 "$work/g.wav"
lame --quiet -t -b 8 --resample 8 -m m "$work/g.wav" "$out/l3_8k_mono_mpeg25.mp3"

# A stream that turns from mono to stereo half way (MPEG-2, 22.05 kHz).
tone 22050 1 0.3 "$work/h.wav"
tone 22050 2 0.3 "$work/i.wav"
lame --quiet -t -b 32 --resample 22.05 -m m "$work/h.wav" "$work/h.mp3"
lame --quiet -t -b 32 --resample 22.05 -m s "$work/i.wav" "$work/i.mp3"
cat "$work/h.mp3" "$work/i.mp3" > "$out/switch_mono_stereo.mp3"

ls -l "$out"
