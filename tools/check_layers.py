#!/usr/bin/env python3
"""Fails when a source file includes a header its folder may not use.

Dependencies point down:

  app/               main, runners, scripts, dumps, replay, bot: everything
  content/           scene data: the game, engine/, platform interfaces, itself
  game/              the game itself: ONE layer, wired by its `instance`
                     singletons, so its four folders are built as one library.
                     Inside it the arrows still have a direction:
    game/battle, game/ui   the rules of a level and the HUD: any of game/
    game/progress          the store, settings, tutorial, sounds: game/sdk
                           and itself, never game/battle or game/ui (it reads
                           the battle through the provider the battle
                           registers)
    game/sdk               ads and analytics: of the game only the store and
                           settings headers it reads; never game/battle, and
                           game/ui only for the one listed call
  platform/          vendor-service interfaces: engine/ and itself
  platform/desktop/  their desktop implementations: engine/ and platform/
  platform/web/      the browser's fetch and SDK worker behind the desktop
                     stand-ins' headers: engine/ and platform/
  engine/            the engine: only itself

Across the tree:
  - engine/gl and the window backends (engine/sdl, engine/web) are wired by
    app/ alone; only the backends themselves, app/, tests/ and tools/ include
    them.
  - Nothing in game/ or content/ includes platform/desktop/: the game sees
    vendor services through their interfaces.
  - A header under an `internal/` folder is private to the folder above it:
    only that folder and its tests (tests/ + the folder) include it.

Each folder's rule is the one of its longest matching prefix; a target's
verdict is the one of the longest matching entry of that rule (so a header
can be allowed inside a denied folder and the other way round). Single files
that need one more arrow are listed in EXCEPTIONS with the reason.

tests/ and tools/ may include anything but another folder's internals.

Usage: tools/check_layers.py [ROOT]   (ROOT defaults to the repository)
"""
import os
import re
import sys

BACKENDS = ["engine/gl", "engine/sdl", "engine/web"]
DESKTOP = "platform/desktop"
EVERYTHING = ["engine", "platform", "game", "content", "app", "tests", "tools", "assets"]

# Folder -> (what it may include, what it may not; the longest match decides).
RULES = {
    "engine": (["engine"], BACKENDS),
    # The backends sit beside each other: the window host makes the GL context.
    "engine/gl": (["engine"], []),
    "engine/sdl": (["engine"], []),
    "engine/web": (["engine"], []),
    "platform": (["engine", "platform"], [DESKTOP] + BACKENDS),
    "platform/desktop": (["engine", "platform"], BACKENDS),
    "platform/web": (["engine", "platform"], BACKENDS),
    "game": (["engine", "platform", "game"], [DESKTOP] + BACKENDS),
    "game/battle": (["engine", "platform", "game"], [DESKTOP] + BACKENDS),
    "game/ui": (["engine", "platform", "game"], [DESKTOP] + BACKENDS),
    "game/progress": (["engine", "platform", "game/progress", "game/sdk"], [DESKTOP] + BACKENDS),
    "game/sdk": ([
        "engine",
        "platform",
        "game/sdk",
        "game/progress/global_config.h",  # consent flag, stored level
        "game/progress/game_define.h",  # the consent answer's store keys
        "game/progress/remote_config.h",  # ad pacing and banner settings
        "game/progress/remote_config_sdk.h",  # the settings' loaded event starts the ads
    ], [DESKTOP] + BACKENDS),
    "content": (["engine", "platform", "game", "content"], [DESKTOP] + BACKENDS),
    "app": (EVERYTHING, []),
    "tests": (EVERYTHING, []),
    "tools": (EVERYTHING, []),
}

# (file, header, reason): one more arrow for one file.
EXCEPTIONS = [
    ("game/progress/tutorial.cpp", "game/ui/ui_controller.h",
     "the tutorial shows and hides the HUD's buy buttons"),
    ("game/sdk/ads_manager.cpp", "game/ui/ui_controller.h",
     "no ad to show plays the HUD's \"ads not available\" animation"),
    ("game/sdk/ads_manager.cpp", "game/progress/tutorial.h",
     "no full-screen ad covers a tutorial step"),
]

# Top folders whose headers are the project's; an include of anything else is
# a system or library header and is not checked.
PROJECT = set(EVERYTHING)

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inl")
INTERNAL = "internal"


def under(path, prefix):
    return path == prefix or path.startswith(prefix + "/")


def longest(prefixes, path):
    """The longest of `prefixes` that `path` lies under, or None."""
    best = None
    for p in prefixes:
        if under(path, p) and (best is None or len(p) > len(best)):
            best = p
    return best


def resolve(root, including, name):
    """Project path of an include (relative to the file first, then the root)."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), name))
    if not beside.startswith("..") and os.path.exists(os.path.join(root, beside)):
        return beside
    return os.path.normpath(name)


def internal_owner(target):
    """For a header under `X/internal/`, X; else None."""
    parts = target.split("/")
    if INTERNAL in parts[:-1]:
        return "/".join(parts[:parts.index(INTERNAL)])
    return None


def verdict(path, target):
    """None when `path` may include `target`, else the reason it may not."""
    owner = internal_owner(target)
    if owner is not None and not (under(path, owner) or under(path, "tests/" + owner)):
        return f"{target} is internal to {owner}/ (only {owner}/ and tests/{owner}/ include it)"
    for f, header, _ in EXCEPTIONS:
        if f == path and header == target:
            return None
    folder = longest(RULES, path)
    allow, deny = RULES[folder]
    a, d = longest(allow, target), longest(deny, target)
    if a is not None and (d is None or len(a) > len(d)):
        return None
    parts = ", ".join(allow) + (f"; not {', '.join(deny)}" if deny else "")
    return f"{folder}/ may not include \"{target}\" (it may include: {parts})"


def sources(root):
    for top in sorted(PROJECT):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for f in sorted(filenames):
                if f.endswith(SOURCES):
                    yield os.path.relpath(os.path.join(dirpath, f), root)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), ".."))
    breaches = []
    used = set()
    for path in sources(root):
        if longest(RULES, path) is None:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as src:
            for n, line in enumerate(src, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = resolve(root, path, m.group(1))
                if target.split("/")[0] not in PROJECT:
                    continue
                used.add((path, target))
                why = verdict(path, target)
                if why:
                    breaches.append(f"{path}:{n}: {why}")
    # An exception nobody needs any more is an arrow waiting to come back.
    for f, header, _ in EXCEPTIONS:
        if (f, header) not in used:
            breaches.append(f"{f}: listed exception for \"{header}\" is no longer used; "
                            "remove it from tools/check_layers.py")
    for b in breaches:
        print(b)
    if breaches:
        print(f"check_layers: {len(breaches)} breach(es) of the layer rules "
              "(tools/check_layers.py lists what each folder may use)")
        return 1
    print("check_layers: include rules hold")
    return 0


if __name__ == "__main__":
    sys.exit(main())
