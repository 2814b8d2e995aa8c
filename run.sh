#!/usr/bin/env bash
# Plays the sample demo under data/ beside this script: installs what the
# build needs (on Debian), builds the player and the object converter, and
# shows the demo in a 640x480 window.
#
#     ./run.sh [-full] [-fps]
#
# -full plays it full screen, -fps shows the frame rate. Escape ends the
# show. Without a display, SDL_VIDEODRIVER=dummy ./run.sh plays it unseen.
# It also installs ImageMagick, whose convert makes the textures of the
# README's first demo of one's own.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake make g++ pkg-config libmpg123-dev libasound2-dev libsdl1.2-dev imagemagick)

tools/install_missing.sh "${PACKAGES[@]}"

# A build of its own, without the tests, so the test builds keep their
# settings.
cmake -S . -B build/play -DCMAKE_BUILD_TYPE=Release -DDEMOPLAYER_TESTS=OFF -DDEMOPLAYER_BENCH=OFF
# The converter lands at build/play/tools/lwoconvert/lwoconvert, where the
# README sends demo makers.
cmake --build build/play -j "$(nproc)" --target demoplayer lwoconvert

# The player reads data/ of the working directory, which is this script's
# folder: the sample plays wherever the script is started from.
exec build/play/demoplayer "$@"
