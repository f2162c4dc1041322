#!/usr/bin/env python3
"""The layer check over two small trees: fixtures/clean keeps every rule of docs/architecture.md,
fixtures/broken breaks each one once (a backend included by the kit and linked by it, SDL included
by the play screen, an include that runs up, an edge between two screens that is not one of
theirs, a link missing, a link unused, a folder in no layer).

    python3 tools/layers/check_layers_test.py
"""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))


def check(tree):
    done = subprocess.run([sys.executable, os.path.join(HERE, "check_layers.py"), "--root",
                           os.path.join(HERE, "fixtures", tree)], capture_output=True, text=True)
    return done.returncode, done.stdout.splitlines()


class LayerCheck(unittest.TestCase):
    def test_a_clean_tree_passes(self):
        code, lines = check("clean")
        self.assertEqual(code, 0, lines)
        self.assertEqual(len(lines), 1)
        self.assertIn("every include runs down", lines[0])

    def test_every_broken_rule_is_reported_once(self):
        code, lines = check("broken")
        self.assertEqual(code, 1)
        expected = [
            "extras/note.h: in no layer",
            "kit/scene_kit.cpp:2: includes platform/sdl/window.h, a backend; only the programs "
            "layer includes the backends",
            "kit/scene_kit.cpp:3: includes session/game_screen.h, which runs up from layer 'kit' "
            "to 'screens'",
            "session/game_screen.cpp:1: includes <SDL2/SDL_mixer.h>; only platform/sdl, "
            "platform/web, app include SDL",
            "help/help_panel.h:2: includes session/game_screen.h; the screens are peers and "
            "help -> session is not one of their edges",
            "src/kit/CMakeLists.txt: nf_kit includes headers of nf_session but does not link it",
            "src/session/CMakeLists.txt: nf_session links nf_services but includes none of its "
            "headers",
        ]
        for fault in expected:
            self.assertEqual(sum(line.startswith(fault) for line in lines), 1, (fault, lines))
        # The backend's own SDL include, the programs' SDL and backend includes and the play
        # screen's include of its help are allowed.
        self.assertFalse([line for line in lines if line.startswith(("platform/", "app/"))], lines)
        self.assertTrue(lines[-1].startswith("layers: 8 fault(s)"), lines[-1])


if __name__ == "__main__":
    unittest.main()
