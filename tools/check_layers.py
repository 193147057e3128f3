#!/usr/bin/env python3
"""Fails when a source file includes a header of a folder its layer may not use.

Layers point down only (see ../shared/design.md of the project docs):

  app/                 may use everything below it
  content/             scene data: the game folders, platform/ and engine/
                       (none of these but app/ include engine/gl/: the window
                       and the GL renderer are wired by the app alone)
  battle/ progress/ ui/  the game itself; they call each other through their
                       singletons, so they may include one another and sdk/
  sdk/                 ads and analytics: engine/, platform/ and, of the game,
                       only the settings and player store it reads (listed
                       below) and the HUD controller whose "ads not available"
                       animation it plays; never battle/ (the game's rules),
                       content/ or app/
  platform/            vendor-service stand-ins: engine/ and itself, no game
  engine/              the engine: only itself

tests/ and tools/ may include anything; nothing ships that includes them.

Usage: tools/check_layers.py [ROOT]   (ROOT defaults to the repository)
"""
import os
import re
import sys

GAME = ["game"]

# Folder -> project folders (or single headers) its files may include.
ALLOWED = {
    "engine": ["engine"],
    "platform": ["engine", "platform"],
    "game/sdk": [
        "engine",
        "platform",
        "game/sdk",
        "game/progress/global_config.h",  # player store: level, consent flag
        "game/progress/game_define.h",  # preference keys
        "game/progress/remote_config.h",  # ad pacing settings
        "game/progress/remote_config_sdk.h",  # the settings' loaded event
        "game/ui/ui_controller.h",  # the HUD's "ads not available" animation
    ],
    "game/battle": ["engine", "platform"] + GAME,
    "game/progress": ["engine", "platform"] + GAME,
    "game/ui": ["engine", "platform"] + GAME,
    "content": ["engine", "platform", "content"] + GAME,
    "app": ["engine", "platform", "content", "app"] + GAME,
}
# Parts of an allowed folder a folder may still not include. The window and
# GL renderer are wired by app/ alone; the game reaches drawing through
# engine/render (portraits included).
DENIED = {folder: ["engine/gl"] for folder in ["platform", "game/sdk", "game/battle",
                                               "game/progress", "game/ui", "content"]}
# Folders whose headers are the project's (an include of anything else is a
# system or library header and is not checked).
PROJECT = {f.split("/")[0] for f in ALLOWED} | {"tests", "tools", "assets"}

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def resolve(root, including, name):
    """Project path of an include (relative to the file first, then the root)."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
    if os.path.exists(os.path.join(root, beside)) and not beside.startswith(".."):
        return beside
    return os.path.normpath(name)


def allowed(folder, target):
    for d in DENIED.get(folder, []):
        if target == d or target.startswith(d + "/"):
            return False
    for a in ALLOWED[folder]:
        if target == a or target.startswith(a + "/"):
            return True
    return False


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), ".."))
    breaches = []
    for folder in sorted(ALLOWED):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames.sort()
            for f in sorted(filenames):
                if not f.endswith(SOURCES):
                    continue
                path = os.path.relpath(os.path.join(dirpath, f), root)
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as src:
                    for n, line in enumerate(src, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = resolve(root, path, m.group(1))
                        top = target.split("/")[0]
                        if top not in PROJECT or allowed(folder, target):
                            continue
                        denied = [d + "/" for d in DENIED.get(folder, [])]
                        breaches.append(f"{path}:{n}: {folder}/ may not include \"{target}\" "
                                        f"(it may include: {', '.join(ALLOWED[folder])}"
                                        + (f"; not {', '.join(denied)}" if denied else "") + ")")
    for b in breaches:
        print(b)
    if breaches:
        print(f"check_layers: {len(breaches)} include(s) break the layer rules "
              "(tools/check_layers.py lists what each folder may use)")
        return 1
    print("check_layers: include rules hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
