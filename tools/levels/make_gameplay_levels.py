#!/usr/bin/env python3
"""Writes the level content of the gameplay scene, assets/scenes/GamePlay.json.

The scene's HUD, panels, buttons and sounds are authored by hand in that file and kept as they
are. This tool rewrites the parts that describe the world and its levels, from the compact
description in the modules beside it:

  Town         the town every level is driven in (town.py, on the street plan of layout.py)
  Levels       one hidden level object per course, shared by the modes (catalogue.py,
               courses.py); the level controller shows the one being played
  Modes        each mode's spawn points, level N's container at child N - 1 (modes.py)
  Sun, MainCamera, the race kit's settings, the chase cut-scene (Canvas/Cutseen), the level
  controller's mode records and the task manager's named tasks.

Run it from anywhere with python3 (standard library only); it checks that every zone lies on
its own stretch of its route and that named tasks fit the level numbers they are played at,
then prints the number of objects the scene holds.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import town  # noqa: E402
from catalogue import default_courses, simulator_courses  # noqa: E402
from courses import check, level_object  # noqa: E402
from modes import check_tasks, game_modes, mode_objects, special_tasks  # noqa: E402
from shapes import dumps, obj  # noqa: E402

SCENE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes",
                     "GamePlay.json")

# What the race kit pays per finishing position, the winner first; its rivals drive at this
# share of the autopilot's pace, so a player starting at the front can win.
RACE_REWARDS = [1000, 600, 300, 150, 80, 40]
AI_SKILL = 0.82


def main():
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    courses = {c.name: c for c in default_courses() + simulator_courses()}
    for course in courses.values():
        check(course)
    check_tasks(courses)

    roots = [r for r in scene["objects"] if r["name"] not in ("Environment", "Town", "Levels",
                                                               "Modes", "Sun")]
    at = _index(roots, "MainCamera") + 1
    roots[at:at] = [sun(), town.build(),
                    obj("Levels", children=[level_object(c) for c in courses.values()]),
                    mode_objects(courses)]
    scene["objects"] = roots

    _component(_root(roots, "GameController"), "Dunrik_GameController")["gameModes"] = \
        game_modes(courses)
    _component(_root(roots, "TaskManager"), "TaskManager")["specialTasks"] = \
        special_tasks(courses)
    _root(roots, "MainCamera")["components"] = camera()
    race = _component(_root(roots, "RaceKitObject"), "RaceManager")
    race.update({"aiCars": ["Cars/RivalCar"], "laps": 1, "rewards": RACE_REWARDS,
                 "aiSkill": AI_SKILL})
    canvas = _root(roots, "Canvas")["children"]
    canvas[:] = [c for c in canvas if c["name"] != "Cutseen"]
    canvas.insert(_index(canvas, "HUD") + 1, cut_scene())

    with open(SCENE, "w", encoding="utf-8") as f:
        f.write(dumps(scene))
    print("%s: %d objects" % (os.path.normpath(SCENE), _count(scene["objects"])))


def sun():
    return obj("Sun", rotation=(52, -35, 0), components=[
        {"type": "Light", "kind": "Directional", "color": [1.0, 0.96, 0.88, 1], "intensity": 1.0}])


def camera():
    """The view before the player's car is placed, then the chase camera behind it."""
    return [{"type": "Camera", "fieldOfView": 60.0, "nearClip": 0.3, "farClip": 700.0},
            {"type": "ChaseCamera", "distance": 7.5, "height": 3.2, "lookHeight": 1.1,
             "follow": 5.0}]


def _rect(anchor_min, anchor_max, pivot, position, size):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max,
            "pivot": pivot, "anchoredPosition": position, "sizeDelta": size}


def cut_scene():
    """The chase cut-scene: a banner of one of two variants while its player runs, then the
    Continue control that ends it (Lights.Resume unfreezes the clock) and hides it."""
    full = _rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])
    banner = _rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 80], [900, 150])
    variants = [("VariantA", (0.78, 0.1, 0.1, 0.95), "POLICE! They have seen you. Get away!"),
                ("VariantB", (0.1, 0.25, 0.78, 0.95), "SIRENS! Lose the police and find cover!")]
    children = [obj(name, active=False, components=[
        banner, {"type": "Image", "color": list(color)},
        {"type": "Text", "text": text, "color": [1, 1, 1, 1]}]) for name, color, text in variants]
    children.append(obj("Director", components=[{"type": "CutscenePlayer", "duration": 2.0,
                                                  "playOnAwake": True}]))
    children.append(obj("Continue", active=False, components=[
        _rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -90], [260, 64]),
        {"type": "Image", "color": [0.96, 0.55, 0.13, 1]},
        {"type": "Button", "onClick": [
            {"target": "ButtonClick", "call": "AudioSource.Play"},
            {"target": "Canvas/Cutseen", "call": "Lights.Resume"},
            {"target": "Canvas/Cutseen", "call": "SetActive", "arg": False}]},
        {"type": "Text", "text": "Continue", "color": [1, 1, 1, 1]}]))
    return obj("Cutseen", active=False, components=[
        full, {"type": "Image", "color": [0.0, 0.0, 0.0, 0.45]},
        {"type": "Lights", "redLights": [], "blueLights": [],
         "Drictor": "Canvas/Cutseen/Director", "Fade": "Canvas/Cutseen/Continue"}],
        children=children)


def _root(roots, name):
    return roots[_index(roots, name)]


def _index(objects, name):
    return next(i for i, o in enumerate(objects) if o["name"] == name)


def _component(o, kind):
    return next(c for c in o["components"] if c["type"] == kind)


def _count(objects):
    return sum(1 + _count(o.get("children", [])) for o in objects)


if __name__ == "__main__":
    main()
