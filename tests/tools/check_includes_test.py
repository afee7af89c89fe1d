"""The include-graph check on small repositories made for each case: what the layers allow
passes; an include up the layers, a header that passes one on, a circle of includes and an
include that is not written from the root are faults."""

import contextlib
import io
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

import check_includes  # noqa: E402

LAYERS = """
    # Library  Folder           May use
    md_engine  platform/engine
    md_ads     platform/ads     md_engine
    md_core    core             md_engine
    md_economy economy          md_core md_ads md_engine
    md_screens screens          md_economy md_core md_engine
"""


class CheckIncludesTest(unittest.TestCase):
    def run_check(self, files):
        """Exit code, printed lines and error lines of the check over a repository of files."""
        with tempfile.TemporaryDirectory() as root:
            self.write(root, "cmake/Layers.txt", LAYERS)
            for path, includes in files.items():
                self.write(root, path, "".join(f'#include "{i}"\n' for i in includes))
            out, err = io.StringIO(), io.StringIO()
            with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
                code = check_includes.main(["check_includes.py", root])
            return code, out.getvalue().splitlines(), err.getvalue().splitlines()

    @staticmethod
    def write(root, path, text):
        file = Path(root, path)
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(textwrap.dedent(text))

    def test_includes_the_layers_allow_pass(self):
        code, out, err = self.run_check({
            "platform/engine/Log.h": [],
            "platform/engine/sub/Time.h": ["platform/engine/Log.h"],
            "core/Game.h": ["platform/engine/sub/Time.h"],
            "economy/Ads.cpp": ["platform/ads/Package.h", "core/Game.h"],
            "platform/ads/Package.h": ["platform/engine/Log.h"],
            "screens/Menu.cpp": ["economy/Ads.h", "core/Game.h"],
            "economy/Ads.h": [],
            "tests/screens/MenuTest.cpp": ["screens/Menu.h", "platform/ads/Package.h"],
            "screens/Menu.h": [],
        })
        self.assertEqual((code, err), (0, []))
        self.assertEqual(out, ["9 files, 9 includes"])

    def test_faults_name_the_file_the_line_and_the_layers(self):
        cases = [
            ({"core/Game.cpp": ["screens/Menu.h"], "screens/Menu.h": []},
             "core/Game.cpp:1: includes screens/Menu.h: md_core may not use md_screens"),
            # Screens reach the package only through the economy's door.
            ({"screens/Menu.cpp": ["platform/ads/Package.h"], "platform/ads/Package.h": []},
             "screens/Menu.cpp:1: includes platform/ads/Package.h: md_screens may not use md_ads"),
            ({"screens/Menu.cpp": ["economy/Ads.h"], "economy/Ads.h": ["platform/ads/Package.h"],
              "platform/ads/Package.h": []},
             "screens/Menu.cpp:1: reaches platform/ads/Package.h through economy/Ads.h: "
             "md_screens may not use md_ads"),
            ({"core/Game.cpp": ["tests/Fixture.h"], "tests/Fixture.h": []},
             "core/Game.cpp:1: includes tests/Fixture.h: md_core may not use files outside the "
             "layers"),
            ({"core/a/Game.cpp": ["Game.h"], "core/a/Game.h": []},
             'core/a/Game.cpp:1: write the include from the repository root: "Game.h"'),
            ({"core/Game.cpp": ["core/Missing.h"]}, 'core/Game.cpp:1: "core/Missing.h" does not exist'),
            ({"garage/Car.cpp": []}, "garage/Car.cpp: lies in no layer's folder (cmake/Layers.txt)"),
        ]
        for files, fault in cases:
            with self.subTest(fault=fault):
                code, _, err = self.run_check(files)
                self.assertEqual((code, err), (1, ["error: " + fault]))

    def test_a_circle_of_includes_is_a_fault(self):
        code, _, err = self.run_check({
            "core/A.h": ["core/B.h"],
            "core/B.h": ["core/C.h"],
            "core/C.h": ["core/A.h"],
            "core/Self.h": ["core/Self.h"],
        })
        self.assertEqual(code, 1)
        self.assertEqual(sorted(err), [
            "error: include cycle: core/A.h -> core/B.h -> core/C.h -> core/A.h",
            "error: include cycle: core/Self.h -> core/Self.h",
        ])

    def test_a_faulty_table_is_named(self):
        cases = [
            ("md_core core md_screens\n",
             "cmake/Layers.txt:1: md_core uses md_screens, which is no layer below it"),
            ("md_a platform\nmd_b platform/engine\n",
             "cmake/Layers.txt:2: the folders of md_b and md_a overlap"),
        ]
        for table, fault in cases:
            with self.subTest(table=table), tempfile.TemporaryDirectory() as root:
                self.write(root, "cmake/Layers.txt", table)
                err = io.StringIO()
                with contextlib.redirect_stderr(err):
                    code = check_includes.main(["check_includes.py", root])
                self.assertEqual((code, err.getvalue()), (1, f"error: {fault}\n"))


if __name__ == "__main__":
    unittest.main()
