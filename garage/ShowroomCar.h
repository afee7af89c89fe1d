// Makes a player car a garage display car: a copy of its template standing where the turntable
// carries it. Its body is kinematic, so it follows the platform instead of the simulation; with
// no simulated springs to settle on, its wheels are raised by what its weight would press them
// in, so it stands as it does parked in a level. It is silent, never driven, and marked as a
// display car for its paint (RaceStatistics' isPlayerselection).
#pragma once

namespace engine {
class Engine;
class SceneObject;
struct Template;
}  // namespace engine

// Copies the template as the first child of holder and prepares it, before any of its hooks run
// (holder is hidden until the garage shows the car). nullptr, with an error line naming the
// holder, when the copy fails or is no car (no car controller or rigid body).
engine::SceneObject* PlaceShowroomCar(engine::Engine& engine, const engine::Template& car,
                                      engine::SceneObject& holder);
