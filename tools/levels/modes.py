"""The levels of the three modes as the level controller reads them: which course each level
drives, its spawn container and route, its objective text, its clock and its reward bands, and
each mode's spawn points.

The Default mode teaches every kind of play on its first six levels; the Endless mode drives
the Default courses again against a tighter clock (its level 1 is the police chase, which plays
the chase cut-scene); the Simulator mode parks and threads gates on courses of its own.
"""

from dataclasses import dataclass, field

from courses import ROUTE
from shapes import obj, yaw_of


@dataclass
class Level:
    course: str
    objective: str
    minutes: int = 2
    seconds: int = 0
    timed: bool = False
    rewards: list = field(default_factory=list)  # (MinTime %, MaxTime %, item, amount)
    lesson: bool = False  # opens with the driving lesson, its first objective
    # A race's rivals drive at this share of the autopilot's pace (the racing kit's skill): set
    # for every race and only for races, rising through a mode, and low enough that the
    # autopilot wins each race within its level's length.
    rival_skill: float = None


# The driving lesson: a template placed on the player's spawn point, whose last message reports
# the level's first objective (the lesson reports it at once to a player who has done it).
LESSON = "Tutorials/DrivingLesson"
LESSON_INSTRUCTION = "Warm up on Central Avenue"


def _timed(course, objective, minutes, seconds, rewards, rival_skill=None):
    return Level(course, objective, minutes, seconds, True, rewards, rival_skill=rival_skill)


DEFAULT = [
    Level("FirstDrive",
          "Learn the basics: follow the arrows through the gates and grab the coins on the way.",
          rewards=[(0, 100, "Coins", 250), (100, 100, "Gems", 2)], lesson=True),
    _timed("BeatTheClock",
           "Beat the clock: four gates in 1:30. The faster you are, the more you earn.", 1, 30,
           [(60, 100, "Coins", 500), (30, 59, "Coins", 300), (0, 29, "Coins", 150),
            (50, 100, "Gems", 3), (0, 100, "nitro", 1)]),
    Level("StreetRace",
          "Race three rivals once around the block. Finish in the top three to win.", 3, 0,
          rival_skill=0.78),
    _timed("SpecialDelivery",
           "Special delivery: collect a parcel at the post office and bring it to the bakery.",
           2, 0, [(50, 100, "Coins", 600), (0, 49, "Coins", 350), (40, 100, "Gems", 4),
                  (0, 100, "Armor", 1)]),
    _timed("PoliceChase",
           "Slip past the police station, then lose the police on the way to the harbour garage.",
           1, 30, [(40, 100, "Coins", 700), (0, 39, "Coins", 400), (50, 100, "Gems", 5),
                   (0, 100, "Bullet", 5)]),
    _timed("HarbourRun",
           "Harbour run: take the catch to the ferry. Drive into the water and the run is over.",
           1, 30, [(45, 100, "Coins", 800), (0, 44, "Coins", 450), (45, 100, "Gems", 5),
                   (0, 100, "nitro", 2)]),
    Level("GrandPrix", "The Grand Prix: five rivals, one lap of the town. Only a win will do.", 4,
          0, rewards=[(0, 100, "Gems", 8), (0, 100, "Rifle", 1)], rival_skill=0.82),
    _timed("RushHour", "Rush hour: six gates across town before the clock runs out.", 2, 0,
           [(40, 100, "Coins", 1000), (20, 39, "Coins", 600), (0, 19, "Coins", 300),
            (40, 100, "Gems", 6)]),
    _timed("HotDelivery",
           "Hot cargo: pick it up at the fish market, outrun the police, deliver it to the mill.",
           1, 45, [(35, 100, "Coins", 1200), (0, 34, "Coins", 700), (35, 100, "Gems", 8),
                   (0, 100, "Armor", 2)]),
    _timed("GrandFinale",
           "The grand finale: across town, past the police and onto the ferry before it sails!",
           2, 0, [(30, 100, "Coins", 2000), (0, 29, "Coins", 1200), (30, 100, "Gems", 15),
                  (0, 100, "nitro", 3)]),
]

ENDLESS = [
    _timed("PoliceChase", "Endless: the police are waiting. Reach the harbour garage in 1:05.", 1,
           5, [(0, 100, "Coins", 600), (30, 100, "Gems", 4)]),
    _timed("BeatTheClock", "Endless: four gates in 1:05. No time to lose.", 1, 5,
           [(0, 100, "Coins", 600), (30, 100, "Gems", 4)]),
    _timed("StreetRace", "Endless: top three around the block, inside 1:30.", 1, 30,
           [(0, 100, "Coins", 500)], rival_skill=0.86),
    _timed("SpecialDelivery", "Endless: the parcel must reach the bakery within 1:20.", 1, 20,
           [(0, 100, "Coins", 700), (30, 100, "Gems", 5)]),
    _timed("RushHour", "Endless: six gates across town in 1:30.", 1, 30,
           [(0, 100, "Coins", 900), (25, 100, "Gems", 6)]),
    _timed("HarbourRun", "Endless: the ferry leaves in 1:05. Mind the water.", 1, 5,
           [(0, 100, "Coins", 900), (25, 100, "Gems", 6)]),
    _timed("GrandPrix", "Endless: win the Grand Prix inside 1:50.", 1, 50,
           [(0, 100, "Gems", 10)], rival_skill=0.90),
    _timed("FirstDrive", "Endless: the first drive against the clock, 0:45.", 0, 45,
           [(0, 100, "Coins", 500), (30, 100, "Gems", 4)]),
    _timed("HotDelivery", "Endless: hot cargo to the mill in 1:20, police on your tail.", 1, 20,
           [(0, 100, "Coins", 1400), (25, 100, "Gems", 10)]),
    _timed("GrandFinale", "Endless: the grand finale in 1:35.", 1, 35,
           [(0, 100, "Coins", 2500), (20, 100, "Gems", 20)]),
]

SIMULATOR = [
    Level("ParkingPractice", "Parking practice: turn into the car park and park in the blue bay.",
          rewards=[(0, 100, "Coins", 300), (0, 100, "Gems", 2)]),
    Level("FuelStop", "Fuel stop: pull up between the pumps of the petrol station.",
          rewards=[(0, 100, "Coins", 300), (0, 100, "Gems", 2)]),
    Level("ConeLane", "Precision: thread the cone lane, then stop in the loading bay.",
          rewards=[(0, 100, "Coins", 400), (0, 100, "Gems", 3)]),
    _timed("QuayCrawl", "Crawl up the quay past the parked vans and stop in the market bay.", 1,
           10, [(0, 100, "Coins", 400), (40, 100, "Gems", 3)]),
    _timed("PierParking", "Park on the pier by the ferry, without a swim.", 1, 0,
           [(0, 100, "Coins", 500), (40, 100, "Gems", 4)]),
    _timed("TownHall", "Drive to the square and stop at the town hall steps.", 1, 20,
           [(0, 100, "Coins", 500), (40, 100, "Gems", 4)]),
    _timed("CarParkEast", "Enter the car park from the east and park at the far end.", 1, 15,
           [(0, 100, "Coins", 600), (40, 100, "Gems", 5)]),
    _timed("HotelValet", "Stop at the hotel entrance for the valet.", 1, 5,
           [(0, 100, "Coins", 600), (40, 100, "Gems", 5)]),
    _timed("GarageParking", "Park in front of the harbour garage door.", 1, 0,
           [(0, 100, "Coins", 700), (40, 100, "Gems", 6)]),
    _timed("DrivingTest", "The driving test: five narrow gates, then park by the ferry.", 1, 30,
           [(0, 100, "Coins", 1000), (30, 100, "Gems", 10), (0, 100, "nitro", 2)]),
]

MODES = [("Default", DEFAULT, None), ("Endless", ENDLESS, "Canvas/Alerts/EndlessUnlocked"),
         ("Simulator", SIMULATOR, "Canvas/Alerts/SimulatorUnlocked")]


def spawn_points(mode):
    return "Modes/%s/SpawnPoints" % mode


def container(n):
    return "Level%d" % n


def mode_objects(courses):
    """Modes/<Mode>/SpawnPoints/Level<N>: the player's spot first, then the AI grid."""
    modes = []
    for mode, levels, _ in MODES:
        containers = []
        for n, level in enumerate(levels, start=1):
            spawns = courses[level.course].spawns
            spots = [obj("Player" if i == 0 else "Rival%d" % i, position=(x, 0.3, z),
                         rotation=(0, yaw_of(h), 0)) for i, (x, z, h) in enumerate(spawns)]
            containers.append(obj(container(n), children=spots))
        modes.append(obj(mode, active=False, children=[obj("SpawnPoints", children=containers)]))
    return obj("Modes", children=modes)


def game_modes(courses):
    records = []
    for mode, levels, alert in MODES:
        record = {"modeType": mode, "modeObject": "Modes/" + mode,
                  "modeSpawnPoints": spawn_points(mode)}
        if alert:
            record["alertObject"] = alert
        record["levels"] = [level_record(courses[level.course], level,
                                         spawn_points(mode) + "/" + container(n))
                            for n, level in enumerate(levels, start=1)]
        records.append(record)
    return records


def level_record(course, level, spawn_container):
    record = {"LevelObject": course.path(), "SpawnContainer": spawn_container,
              "Route": course.path(ROUTE), "levelObjective": level.objective}
    items = course.items()
    objectives = course.objectives()
    if level.lesson:
        items.append({"Item": LESSON, "SpawnPoint": spawn_container + "/Player"})
        objectives.insert(0, {"Instruction": LESSON_INSTRUCTION})
    if items:
        record["Items"] = items
    record["Objectives"] = objectives
    record["isTimeBased"] = level.timed
    record["Minutes"] = level.minutes
    record["Seconds"] = level.seconds
    if level.rival_skill is not None:
        record["RivalSkill"] = level.rival_skill
    record["GiveReward"] = bool(level.rewards)
    if level.rewards:
        record["RewardLevels"] = [{"MinTime": lo, "MaxTime": hi,
                                   "RewardInfo": {"item": item, "Amount": amount}}
                                  for lo, hi, item, amount in level.rewards]
    return record


def special_tasks(courses):
    tasks = []
    for course in courses.values():
        for name, level, calls in course.tasks:
            tasks.append({"taskName": name, "levelNo": level, "onTaskCompleted": calls})
    return tasks


def check_tasks(courses):
    """A named task counts only on its own level number, so every mode must drive a course with
    a named task at that same level number."""
    for mode, levels, _ in MODES:
        for n, level in enumerate(levels, start=1):
            for name, level_no, _ in courses[level.course].tasks:
                if level_no != n:
                    raise ValueError("%s level %d drives %s, whose task %s belongs to level %d" %
                                     (mode, n, level.course, name, level_no))


def check_rivals(courses):
    """Every race names its rivals' skill, in (0, 1], and no other level does; through a mode
    the races' skills rise with the level number, so its later races are the harder ones."""
    for mode, levels, _ in MODES:
        last = None
        for n, level in enumerate(levels, start=1):
            race = bool(courses[level.course].race)
            skill = level.rival_skill
            if race != (skill is not None):
                raise ValueError("%s level %d drives %s: %s" % (
                    mode, n, level.course, "a race needs its rivals' skill" if race
                    else "only a race has rivals' skill"))
            if skill is None:
                continue
            if not 0.0 < skill <= 1.0:
                raise ValueError("%s level %d: rivals' skill %g is not in (0, 1]" %
                                 (mode, n, skill))
            if last is not None and skill <= last:
                raise ValueError("%s level %d: rivals' skill %g does not rise above the %g of an "
                                 "earlier race" % (mode, n, skill, last))
            last = skill
