"""The street plan of the town, shared by the town's geometry and the levels' routes.

Avenues run north-south, streets east-west, every road 12 m wide. The harbour lies east of
the quay road; the pier continues Harbour Street (z = 0) out over the water.
"""

ROAD_WIDTH = 12.0
HALF_ROAD = ROAD_WIDTH / 2
PAVEMENT = 4.0  # from the kerb to the building line

AVENUES = {"A": -150.0, "B": -75.0, "C": 0.0, "D": 75.0, "Q": 138.0}
STREETS = {"1": -150.0, "2": -75.0, "3": 0.0, "4": 75.0, "5": 150.0}

ROADS_SOUTH = STREETS["1"] - HALF_ROAD
ROADS_NORTH = STREETS["5"] + HALF_ROAD
ROADS_WEST = AVENUES["A"] - HALF_ROAD
ROADS_EAST = AVENUES["Q"] + HALF_ROAD

WALL = 190.0  # the town wall stands on this line on every side
GROUND = 200.0

# The harbour: water east of the quay edge up to the north park, the pier on Harbour Street.
QUAY_EDGE = 155.0
HARBOUR_NORTH = 100.0
PIER_HALF_WIDTH = 7.0
PIER_END = 186.0
WATER_LEVEL = -0.6
SEABED = -4.5


def block_rect(column, row):
    """The ground between the kerbs of one town block: column 0 to 3 west to east, row 0 to 3
    south to north."""
    xs = sorted(AVENUES.values())
    zs = sorted(STREETS.values())
    return (xs[column] + HALF_ROAD, xs[column + 1] - HALF_ROAD,
            zs[row] + HALF_ROAD, zs[row + 1] - HALF_ROAD)


def at(avenue, street):
    """The middle of the crossing of an avenue and a street."""
    return (AVENUES[avenue], STREETS[street])
