"""Every course of the town, by name. The Default mode drives the first ten (several of them
again in the Endless mode, against a tighter clock); the Simulator mode drives the parking and
precision courses.

Roads: avenues A to D and the quay road Q run north-south at x = -150, -75, 0, 75, 138;
streets 1 to 5 run east-west at z = -150, -75, 0, 75, 150 (see layout.py).
"""

import layout as L
from courses import Chase, Course, Zone, grid, start_gantry
from shapes import block, call, obj

STATION_ROAD = L.STREETS["2"]


def _parcels(name, x, z, visible):
    """Two brown boxes stacked by a door."""
    return obj(name, position=(x, 0.17, z), active=visible, children=[
        block("Box1", (0, 0.4, 0), (1.2, 0.8, 0.9), (0.7, 0.5, 0.3, 1)),
        block("Box2", (0.2, 1.1, 0.1), (0.8, 0.6, 0.7), (0.78, 0.58, 0.36, 1)),
    ])


def _road_works(course):
    """Cones closing Avenue C north of Station Road: a spawner fires them in when the crew's
    van, shown at the pickup, has waited its delay; the detour sign follows a second later."""
    cones = [obj("Cone%d" % i, position=(x, 0.0, -61.0)) for i, x in enumerate((-4, -2, 0, 2, 4))]
    barrier = obj("BarrierSpot", position=(0, 0.0, -57.0))
    copies = [("Props/TrafficCone", c["name"]) for c in cones] + [("Props/RoadBarrier",
                                                                     "BarrierSpot")]
    spawned = [{"objectRef": template, "spawnPoint": course.path("RoadWorks/" + spot)}
               for template, spot in copies]
    works = obj("RoadWorks", components=[{
        "type": "InstantiateObject", "onEnable": False, "gameObjects": spawned,
        "onCompleteDelay": 1.0,
        "OnComplete": [call(course.path("DetourSign"), "SetActive", True)],
    }], children=cones + [barrier])
    crew = obj("RoadCrew", position=(0, 0, -48.0), active=False, components=[{
        "type": "EventsTrigger", "enableDelay": 1.5,
        "enableEvent": [call(course.path("RoadWorks"), "InstantiateObject.Instantiate")],
    }], children=[
        block("Van", (0, 1.1, 0), (2.0, 1.8, 4.6), (0.95, 0.6, 0.1, 1)),
        block("Beacon", (0, 2.15, 0.8), (0.4, 0.3, 0.4), (1.0, 0.6, 0.1, 1), collide=False,
              emission=(1.0, 0.5, 0.0, 1)),
    ])
    sign = obj("DetourSign", position=(8.6, 0.15, -83.0), active=False, children=[
        block("Pole", (0, 1.2, 0), (0.15, 2.4, 0.15), (0.4, 0.4, 0.42, 1), kind="Cylinder"),
        block("Board", (0, 2.6, 0), (2.2, 0.9, 0.1), (1.0, 0.75, 0.1, 1), collide=False,
              emission=(0.4, 0.3, 0.0, 1)),
    ])
    return [works, crew, sign]


def _traffic_cones(name, xs, zs):
    cones = []
    for x in xs:
        for z in zs:
            cones.append(block("Cone", (x, 0.45, z), (0.5, 0.9, 0.5), (1.0, 0.45, 0.1, 1),
                               kind="Cylinder"))
    for i, cone in enumerate(cones):
        cone["name"] += str(i)
    return obj(name, children=cones)


def _parked_vans(name, spots):
    vans = [obj("Van%d" % i, position=(x, 0, z), children=[
        block("Body", (0, 1.1, 0), (2.0, 1.8, 4.8), (0.9, 0.9, 0.92, 1)),
        block("Stripe", (0, 1.2, 0), (2.04, 0.3, 4.84), (0.2, 0.45, 0.8, 1), collide=False),
    ]) for i, (x, z) in enumerate(spots)]
    return obj(name, children=vans)


def default_courses():
    first = Course(
        "FirstDrive", spawns=[(0, -140, "N")],
        route=[(0, -140), (0, 0), (75, 0), (75, 75), (20, 75)],
        zones=[Zone("Checkpoint1", (0, -45), "Drive up Central Avenue through the yellow gate"),
               Zone("Checkpoint2", (75, 35), "Follow the arrows: right, then left up Avenue D"),
               Zone("Finish", (20, 75), "Turn left and stop under the green arch", "finish")],
        arrows=[(0, -122, "N", "ahead"), (0, -20, "N", "right"), (75, 55, "N", "left")],
        coins=[(0, -108), (0, -100), (0, -92), (28, 0), (36, 0), (44, 0), (52, 0),
               (75, 14), (75, 22)])
    clock = Course(
        "BeatTheClock", spawns=[(-75, -140, "N")],
        route=[(-75, -140), (-75, 0), (0, 0), (0, 75), (75, 75), (75, -75), (125, -75)],
        zones=[Zone("Checkpoint1", (-75, -45), "Up Avenue B, fast!"),
               Zone("Checkpoint2", (0, 35), "Right on Harbour Street, left up Central Avenue"),
               Zone("Checkpoint3", (75, 20), "Down Avenue D, all the way to Station Road"),
               Zone("Finish", (125, -75), "Left along Station Road to the finish", "finish")])
    race = Course(
        "StreetRace", spawns=grid((-75, -40), "N", 4),
        route=[(-75, -30), (-75, 75), (75, 75), (75, -75), (-75, -75)],
        race="Finish the race in the top three")
    race.props = [start_gantry("StartLine", (-75, -30), True)]
    delivery = Course(
        "SpecialDelivery", spawns=[(-150, -140, "N")],
        route=[(-150, -140), (-150, STATION_ROAD), (75, STATION_ROAD), (75, 75), (-40, 75)],
        zones=[Zone("PostOffice", (-109, STATION_ROAD),
                    "Collect the parcel at the yellow post office", "checkpoint",
                    extra=[call("Levels/SpecialDelivery/ParcelStack", "SetActive", False),
                           call("Levels/SpecialDelivery/RoadCrew", "SetActive", True)]),
               Zone("Bakery", (-40, 75),
                    "Road works on Central Avenue! Go round by Avenue D to the bakery",
                    "finish", task="DeliverParcel")],
        tasks=[("DeliverParcel", 4,
                [call("Levels/SpecialDelivery/ParcelAtBakery", "SetActive", True)])])
    delivery.props = _road_works(delivery) + [_parcels("ParcelStack", -109.0, -67.5, True),
                                              _parcels("ParcelAtBakery", -40.0, 84.0, False)]
    chase = Course(
        "PoliceChase", spawns=[(-140, STATION_ROAD, "E")],
        route=[(-140, STATION_ROAD), (75, STATION_ROAD), (75, 75), (138, 75), (138, 112)],
        zones=[Zone("StationGate", (40, STATION_ROAD),
                    "Cruise down Station Road past the police station"),
               Zone("Hideout", (138, 112), "The police are after you! Hide at the harbour garage",
                    "finish")],
        chase=Chase((-28, STATION_ROAD), (-58, -61, "S")))
    harbour = Course(
        "HarbourRun", spawns=[(-140, -150, "E")],
        route=[(-140, -150), (138, -150), (138, 0), (176, 0)],
        zones=[Zone("Docks", (60, -150), "East along South Street to the docks"),
               Zone("Cranes", (138, -95), "North up the quay road, past the cranes"),
               Zone("FishMarket", (138, -38), "Collect the catch at the fish market"),
               Zone("Ferry", (176, 0), "Right onto the pier and stop by the ferry. Mind the water!",
                    "finish")])
    grand_prix = Course(
        "GrandPrix", spawns=grid((-150, -100), "N", 6),
        route=[(-150, -92), (-150, 150), (138, 150), (138, -150), (-150, -150)],
        race="Win the Grand Prix: only first place counts")
    grand_prix.props = [start_gantry("StartLine", (-150, -92), True)]
    rush = Course(
        "RushHour", spawns=[(-150, -140, "N")],
        route=[(-150, -140), (-150, 0), (0, 0), (0, 150), (138, 150), (138, -60)],
        zones=[Zone("Checkpoint1", (-150, -60), "Up Avenue A"),
               Zone("Checkpoint2", (-68, 0), "Along Harbour Street"),
               Zone("Checkpoint3", (0, 70), "Up Central Avenue"),
               Zone("Checkpoint4", (60, 150), "Along North Street"),
               Zone("Checkpoint5", (138, 80), "Down the quay road"),
               Zone("Finish", (138, -45), "Finish at the fish market", "finish")])
    hot = Course(
        "HotDelivery", spawns=[(75, -140, "N")],
        route=[(75, -140), (75, STATION_ROAD), (138, STATION_ROAD), (138, 150), (-100, 150)],
        zones=[Zone("FishMarket", (138, -40), "Pick up the hot cargo at the fish market"),
               Zone("QuayGate", (138, 110), "Police! Outrun them up the quay road"),
               Zone("OldMill", (-100, 150), "Deliver the cargo to the old mill", "finish",
                    task="DeliverCargo")],
        chase=Chase((138, -22), (129.5, -50, "N")),
        tasks=[("DeliverCargo", 9, [call("Levels/HotDelivery/CargoAtMill", "SetActive", True)])])
    hot.props = [_parcels("CargoAtMill", -100.0, 142.0, False)]
    finale = Course(
        "GrandFinale", spawns=[(-140, -150, "E")],
        route=[(-140, -150), (0, -150), (0, 75), (138, 75), (138, 0), (176, 0)],
        zones=[Zone("Checkpoint1", (-60, -150), "Warm up along South Street"),
               Zone("Checkpoint2", (0, -105), "Turn up Central Avenue"),
               Zone("Checkpoint3", (0, 40), "Shake off the police past the town square"),
               Zone("Checkpoint4", (100, 75), "Make for the harbour"),
               Zone("Checkpoint5", (138, 30), "Down the quay road"),
               Zone("Ferry", (176, 0), "Onto the pier: catch the ferry!", "finish",
                    task="CatchTheFerry")],
        chase=Chase((0, -40), (-14, -62, "E")),
        tasks=[("CatchTheFerry", 10, [])])
    return [first, clock, race, delivery, chase, harbour, grand_prix, rush, hot, finale]


def simulator_courses():
    bay = 3.5
    north_lot = Course(
        "ParkingPractice", spawns=[(75, -140, "N")],
        route=[(75, -140), (75, STATION_ROAD), (-112, STATION_ROAD), (-112, -132)],
        zones=[Zone("Avenue", (75, -110), "Up Avenue D, gently"),
               Zone("StationRoad", (-40, STATION_ROAD), "Left along Station Road"),
               Zone("Entrance", (-112, -92), "Turn into the car park", width=10.0),
               Zone("Bay", (-112, -132), "Park between the two cars in the blue bay", "bay",
                    width=bay)])
    pump = Course(
        "FuelStop", spawns=[(0, 140, "S")],
        route=[(0, 140), (0, -112), (-32, -112)],
        zones=[Zone("Square", (0, 40), "Down Central Avenue past the town square"),
               Zone("Avenue", (0, -80), "On to the petrol station"),
               Zone("Pump", (-32, -112), "Pull up between the pumps", "bay", width=bay)])
    cones = Course(
        "ConeLane", spawns=[(-140, 150, "E")],
        route=[(-140, 150), (-75, 150), (-75, STATION_ROAD), (-109, STATION_ROAD)],
        zones=[Zone("NorthStreet", (-110, 150), "Along North Street to Avenue B"),
               Zone("LaneStart", (-75, 70), "Thread the cone lane down Avenue B", width=5.0),
               Zone("LaneEnd", (-75, -30), "Keep it straight", width=5.0),
               Zone("LoadingBay", (-109, STATION_ROAD), "Stop in the post office loading bay",
                    "bay", width=bay)],
        props=[_traffic_cones("ConeLane", (-78.2, -71.8), range(12, 64, 10))])
    quay = Course(
        "QuayCrawl", spawns=[(-140, -150, "E")],
        route=[(-140, -150), (138, -150), (138, -38)],
        zones=[Zone("SouthStreet", (60, -150), "South Street to the harbour"),
               Zone("Quay", (138, -110), "Crawl up the quay road past the parked vans", width=8.0),
               Zone("MarketBay", (138, -38), "Stop in the fish market loading bay", "bay",
                    width=bay)],
        props=[_parked_vans("ParkedVans", [(133.0, -88.0), (133.0, -66.0)])])
    pier = Course(
        "PierParking", spawns=[(-140, 0, "E")],
        route=[(-140, 0), (176, 0)],
        zones=[Zone("HarbourStreet", (-110, 0), "Straight along Harbour Street"),
               Zone("QuayCrossing", (120, 0), "Cross the quay road onto the pier"),
               Zone("FerryBay", (176, 0), "Park by the ferry. One wheel off the edge and you swim",
                    "bay", width=bay)])
    hall = Course(
        "TownHall", spawns=[(-150, -140, "N")],
        route=[(-150, -140), (-150, 75), (-50, 75)],
        zones=[Zone("Avenue", (-150, 0), "Up Avenue A"),
               Zone("Street", (-110, 75), "Right along Street 4 towards the square"),
               Zone("Steps", (-50, 75), "Stop at the town hall steps", "bay", width=bay)])
    east_lot = Course(
        "CarParkEast", spawns=[(-75, 140, "S")],
        route=[(-75, 140), (-75, -112), (-135, -112)],
        zones=[Zone("Avenue", (-75, -60), "Down Avenue B to the car park"),
               Zone("Entrance", (-90, -112), "In through the east entrance", width=10.0),
               Zone("Bay", (-135, -112), "Park in the blue bay at the far end", "bay",
                    width=bay)])
    valet = Course(
        "HotelValet", spawns=[(-140, -150, "E")],
        route=[(-140, -150), (75, -150), (75, 37)],
        zones=[Zone("SouthStreet", (-20, -150), "East along South Street"),
               Zone("Avenue", (75, -40), "Up Avenue D to the hotel"),
               Zone("Valet", (75, 37), "Stop at the hotel entrance for the valet", "bay",
                    width=bay)])
    garage = Course(
        "GarageParking", spawns=[(-140, 75, "E")],
        route=[(-140, 75), (138, 75), (138, 112)],
        zones=[Zone("Street", (40, 75), "East along Street 4"),
               Zone("Quay", (138, 92), "Left up the quay road"),
               Zone("GarageDoor", (138, 112), "Park in front of the harbour garage door", "bay",
                    width=bay)])
    test = Course(
        "DrivingTest", spawns=[(-140, -150, "E")],
        route=[(-140, -150), (0, -150), (0, 0), (176, 0)],
        zones=[Zone("Gate1", (-60, -150), "Driving test: through the narrow gates", width=4.0),
               Zone("Gate2", (0, -100), "Up Central Avenue", width=4.0),
               Zone("Gate3", (0, -40), "Past the police station", width=4.0),
               Zone("Gate4", (40, 0), "Right along Harbour Street", width=4.0),
               Zone("Gate5", (110, 0), "Across the quay road", width=4.0),
               Zone("FerryBay", (176, 0), "Park by the ferry to pass", "bay", width=bay)])
    return [north_lot, pump, cones, quay, pier, hall, east_lot, valet, garage, test]
