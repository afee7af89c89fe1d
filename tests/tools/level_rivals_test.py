"""The level generator's check of the rivals' skill: the shipped modes pass; a race without a
skill, a skill on a level that is no race, one outside (0, 1] and one that does not rise through
its mode are faults that name the level."""

import sys
import unittest
from pathlib import Path
from unittest import mock

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "levels"))

import modes  # noqa: E402
from catalogue import default_courses, simulator_courses  # noqa: E402

COURSES = {c.name: c for c in default_courses() + simulator_courses()}


def level(course, skill=None):
    return modes.Level(course, "An objective", rival_skill=skill)


class LevelRivalsTest(unittest.TestCase):
    def check(self, levels):
        with mock.patch.object(modes, "MODES", [("Test", levels, None)]):
            modes.check_rivals(COURSES)

    def test_the_shipped_modes_pass(self):
        modes.check_rivals(COURSES)

    def test_a_mode_whose_races_rise_passes(self):
        self.check([level("FirstDrive"), level("StreetRace", 0.7), level("GrandPrix", 1.0)])

    def test_faults_name_the_level(self):
        cases = [
            ([level("StreetRace")],
             "Test level 1 drives StreetRace: a race needs its rivals' skill"),
            ([level("FirstDrive", 0.8)],
             "Test level 1 drives FirstDrive: only a race has rivals' skill"),
            ([level("StreetRace", 0.0)], "Test level 1: rivals' skill 0 is not in (0, 1]"),
            ([level("StreetRace", 1.1)], "Test level 1: rivals' skill 1.1 is not in (0, 1]"),
            ([level("StreetRace", 0.8), level("FirstDrive"), level("GrandPrix", 0.8)],
             "Test level 3: rivals' skill 0.8 does not rise above the 0.8 of an earlier race"),
        ]
        for levels, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(ValueError) as raised:
                    self.check(levels)
                self.assertEqual(str(raised.exception), message)


if __name__ == "__main__":
    unittest.main()
