#!/usr/bin/env python3
"""Regenerates the sample demo under data/: the scene list, the two scene
files, the model cache files, the textures, the font image, the Linux
configuration folder and the soundtrack.

    tools/make_demo_data.py [data-folder]

The folder defaults to data/ beside tools/. Python 3 standard library only;
the soundtrack needs sox and lame on the PATH.

The player writes caches beside its inputs and prefers them to the inputs
(a scrambled ".ch" copy of each scene file, ".bin" caches of the textures and
the font, ".vertbin" caches of the models), so this script deletes those
caches: a regenerated file would otherwise be hidden by the cache of the old
one.
"""
import glob
import subprocess
import os
import sys

import demo_models
import demo_music
import demo_scenes
import demo_textures
import sgi_image

CONFIG_FOLDER = "LinuxConfig"


def write_text(path, text):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(text)


def write_image(path, picture):
    width, height, pixels = picture
    with open(path, "wb") as f:
        f.write(sgi_image.sgi_bytes(width, height, pixels))


def remove_caches(data):
    patterns = ["Scene/*.ch", "object/vertbin/*.vertbin", "texturerbin/*.bin"]
    for pattern in patterns:
        for path in glob.glob(os.path.join(data, pattern)):
            os.remove(path)


def generate(data):
    for folder in ("Scene", "object/vertexe", "texturer", "texturerbin", CONFIG_FOLDER, "MP3"):
        os.makedirs(os.path.join(data, folder), exist_ok=True)
    remove_caches(data)

    write_text(os.path.join(data, "scene.txt"), demo_scenes.scene_list())
    for name, build in demo_scenes.SCENES.items():
        write_text(os.path.join(data, "Scene", name + ".lws"), build())
    for file_name, records in demo_scenes.CONFIG.items():
        write_text(os.path.join(data, CONFIG_FOLDER, file_name), demo_scenes.config_text(records))

    for name, build in demo_models.MODELS.items():
        write_text(os.path.join(data, "object", "vertexe", name + ".vertexe"), build().text())
    for name, build in demo_textures.TEXTURES.items():
        write_image(os.path.join(data, "texturer", name + ".rgb"), build())
    write_image(os.path.join(data, "texturerbin", "tahoma3.rgb"), demo_textures.font())

    demo_music.write_track(os.path.join(data, "MP3", "wintrack.mp3"))


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    data = argv[0] if argv else os.path.join(os.path.dirname(here), "data")
    try:
        generate(data)
    except (OSError, RuntimeError, ValueError, subprocess.CalledProcessError) as error:
        print("make_demo_data: %s" % error, file=sys.stderr)
        return 1
    print("sample demo written to %s" % data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
