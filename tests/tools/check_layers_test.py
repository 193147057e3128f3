#!/usr/bin/env python3
"""tools/check_layers.py on a small skeleton of the tree: the clean skeleton
(which holds every allowed kind of arrow) passes, and one planted breach of
each rule fails, naming the file and the header."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "..", "..", "tools", "check_layers.py")

# file -> the includes it holds in the clean skeleton.
SKELETON = {
    "engine/core/object.h": ["<vector>"],
    "engine/core/engine.cpp": ["engine/core/object.h", "<glm/glm.hpp>"],
    "engine/audio/internal/mixer.h": ["engine/core/object.h"],
    "engine/audio/audio.cpp": ["engine/audio/internal/mixer.h", "internal/mixer.h"],
    "engine/gl/backend.h": ["engine/core/object.h", "engine/sdl/window.h"],
    "engine/sdl/window.h": ["engine/gl/backend.h"],
    "engine/render/camera.h": ["engine/core/object.h"],
    "platform/analytics.h": ["engine/core/object.h"],
    "platform/desktop/stand_in.cpp": ["platform/analytics.h", "engine/core/object.h"],
    "game/progress/global_config.h": ["engine/core/object.h", "platform/analytics.h"],
    "game/progress/remote_config.h": ["game/progress/remote_config_sdk.h"],
    "game/progress/remote_config_sdk.h": [],
    "game/progress/tutorial.cpp": ["game/ui/ui_controller.h", "game/progress/global_config.h"],
    "game/progress/app_life.cpp": ["game/sdk/ad_calls.h"],
    "game/sdk/ads_manager.cpp": ["game/ui/ui_controller.h", "game/progress/global_config.h",
                                 "game/progress/remote_config.h",
                                 "game/progress/remote_config_sdk.h",
                                 "game/progress/tutorial.h"],
    "game/sdk/ad_consent.cpp": ["game/progress/game_define.h"],
    "game/sdk/ad_calls.h": ["game/sdk/ads_manager.h", "game/progress/global_config.h"],
    "game/sdk/ads_manager.h": ["platform/analytics.h"],
    "game/battle/battle_manager.cpp": ["game/ui/ui_controller.h", "game/sdk/ads_manager.h",
                                       "game/progress/global_config.h", "engine/render/camera.h"],
    "game/ui/ui_controller.h": ["game/battle/battle_manager.h", "game/sdk/ad_calls.h"],
    "game/battle/battle_manager.h": [],
    "content/hud/hud.cpp": ["game/ui/ui_controller.h", "content/hud/hud.h", "platform/analytics.h"],
    "content/hud/hud.h": [],
    "app/runner.cpp": ["engine/gl/backend.h", "engine/sdl/window.h", "platform/desktop/stand_in.cpp",
                       "content/hud/hud.h", "game/battle/battle_manager.h"],
    "tests/engine/audio/mixer_test.cpp": ["engine/audio/internal/mixer.h", "engine/gl/backend.h"],
    "tests/battle/fixture.cpp": ["app/runner.cpp", "platform/desktop/stand_in.cpp", "fixture.h"],
    "tests/battle/fixture.h": [],
    "tools/bench/bench.cpp": ["engine/gl/backend.h", "game/battle/battle_manager.h"],
}

# (what, file, planted include, text the report must hold)
BREACHES = [
    ("engine uses the platform", "engine/core/engine.cpp", "platform/analytics.h",
     'engine/ may not include "platform/analytics.h"'),
    ("engine uses the game", "engine/render/camera.h", "game/battle/battle_manager.h",
     'engine/ may not include "game/battle/battle_manager.h"'),
    ("engine module uses GL", "engine/render/camera.h", "engine/gl/backend.h",
     'engine/ may not include "engine/gl/backend.h"'),
    ("engine module uses the window backend", "engine/core/engine.cpp", "engine/sdl/window.h",
     'engine/ may not include "engine/sdl/window.h"'),
    ("internal header of another module", "engine/core/engine.cpp",
     "engine/audio/internal/mixer.h", "engine/audio/internal/mixer.h is internal to engine/audio/"),
    ("internal header from another module's tests", "tests/battle/fixture.cpp",
     "engine/audio/internal/mixer.h", "is internal to engine/audio/"),
    ("internal header from the app", "app/runner.cpp", "engine/audio/internal/mixer.h",
     "is internal to engine/audio/"),
    ("internal header from tools", "tools/bench/bench.cpp", "engine/audio/internal/mixer.h",
     "is internal to engine/audio/"),
    ("internal header reached by a relative path", "engine/render/camera.h",
     "../audio/internal/mixer.h", "engine/audio/internal/mixer.h is internal to engine/audio/"),
    ("platform interface uses the desktop room", "platform/analytics.h",
     "platform/desktop/stand_in.cpp", 'platform/ may not include "platform/desktop/stand_in.cpp"'),
    ("platform uses the game", "platform/analytics.h", "game/progress/global_config.h",
     'platform/ may not include "game/progress/global_config.h"'),
    ("platform uses GL", "platform/analytics.h", "engine/gl/backend.h",
     'platform/ may not include "engine/gl/backend.h"'),
    ("desktop room uses the game", "platform/desktop/stand_in.cpp", "game/sdk/ads_manager.h",
     'platform/desktop/ may not include "game/sdk/ads_manager.h"'),
    ("desktop room uses content", "platform/desktop/stand_in.cpp", "content/hud/hud.h",
     'platform/desktop/ may not include "content/hud/hud.h"'),
    ("desktop room uses the window backend", "platform/desktop/stand_in.cpp",
     "engine/sdl/window.h", 'platform/desktop/ may not include "engine/sdl/window.h"'),
    ("game uses the desktop room", "game/battle/battle_manager.cpp",
     "platform/desktop/stand_in.cpp",
     'game/battle/ may not include "platform/desktop/stand_in.cpp"'),
    ("content uses the desktop room", "content/hud/hud.cpp", "platform/desktop/stand_in.cpp",
     'content/ may not include "platform/desktop/stand_in.cpp"'),
    ("progress uses the battle", "game/progress/app_life.cpp", "game/battle/battle_manager.h",
     'game/progress/ may not include "game/battle/battle_manager.h"'),
    ("progress uses the battle by a relative path", "game/progress/app_life.cpp",
     "../battle/battle_manager.h",
     'game/progress/ may not include "game/battle/battle_manager.h"'),
    ("progress uses the HUD", "game/progress/app_life.cpp", "game/ui/ui_controller.h",
     'game/progress/ may not include "game/ui/ui_controller.h"'),
    ("the tutorial's exception covers one header", "game/progress/tutorial.cpp",
     "game/ui/ui_services.h", 'game/progress/ may not include "game/ui/ui_services.h"'),
    ("sdk uses the battle", "game/sdk/ads_manager.cpp", "game/battle/battle_manager.h",
     'game/sdk/ may not include "game/battle/battle_manager.h"'),
    ("sdk uses the HUD outside the listed file", "game/sdk/ad_calls.h",
     "game/ui/ui_controller.h", 'game/sdk/ may not include "game/ui/ui_controller.h"'),
    ("sdk uses an unlisted progress header", "game/sdk/ads_manager.h", "game/progress/tutorial.h",
     'game/sdk/ may not include "game/progress/tutorial.h"'),
    ("sdk uses content", "game/sdk/ads_manager.h", "content/hud/hud.h",
     'game/sdk/ may not include "content/hud/hud.h"'),
    ("battle uses GL", "game/battle/battle_manager.h", "engine/gl/backend.h",
     'game/battle/ may not include "engine/gl/backend.h"'),
    ("HUD uses the window backend", "game/ui/ui_controller.h", "engine/sdl/window.h",
     'game/ui/ may not include "engine/sdl/window.h"'),
    ("battle uses content", "game/battle/battle_manager.h", "content/hud/hud.h",
     'game/battle/ may not include "content/hud/hud.h"'),
    ("HUD uses the app", "game/ui/ui_controller.h", "app/runner.cpp",
     'game/ui/ may not include "app/runner.cpp"'),
    ("content uses GL", "content/hud/hud.cpp", "engine/gl/backend.h",
     'content/ may not include "engine/gl/backend.h"'),
    ("content uses the app", "content/hud/hud.h", "app/runner.cpp",
     'content/ may not include "app/runner.cpp"'),
]


def write_tree(root, tree):
    for path, includes in tree.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w") as f:
            for inc in includes:
                f.write(f"#include {inc}\n" if inc.startswith("<") else f'#include "{inc}"\n')


def check(root):
    run = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
    return run.returncode, run.stdout + run.stderr


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="check_layers_")
        self.addCleanup(shutil.rmtree, self.root)

    def tree(self, change=None):
        tree = {path: list(includes) for path, includes in SKELETON.items()}
        if change:
            change(tree)
        shutil.rmtree(self.root)
        write_tree(self.root, tree)
        return check(self.root)

    def test_clean_skeleton_passes(self):
        rc, out = self.tree()
        self.assertEqual(rc, 0, out)
        self.assertIn("include rules hold", out)

    def test_each_rule_fails_on_its_breach(self):
        for what, path, include, report in BREACHES:
            with self.subTest(what):
                rc, out = self.tree(lambda t: t[path].append(include))
                self.assertEqual(rc, 1, out)
                lines = [line for line in out.splitlines() if report in line]
                self.assertEqual(len(lines), 1, out)
                self.assertTrue(lines[0].startswith(f"{path}:{len(SKELETON[path]) + 1}: "), out)

    def test_an_exception_no_file_needs_fails(self):
        def drop(t):
            t["game/progress/tutorial.cpp"].remove("game/ui/ui_controller.h")
        rc, out = self.tree(drop)
        self.assertEqual(rc, 1, out)
        self.assertIn('game/progress/tutorial.cpp: listed exception for "game/ui/ui_controller.h" '
                      "is no longer used", out)


if __name__ == "__main__":
    unittest.main()
