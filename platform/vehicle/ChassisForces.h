// Forces the car controller adds to its chassis before each physics step, on top of what
// Bullet's ray-cast vehicle does: downforce, anti-roll bars and the parking hold. Each acts on
// the step about to be taken only (Bullet clears forces after every step).
#pragma once

class btRaycastVehicle;

namespace vehicle {

// Presses the car onto the road: coefficient newtons per (m/s)² of speed.
void ApplyDownforce(btRaycastVehicle& car, float coefficient, float speedMps);

// One bar per axle (wheels 0-1 front, 2-3 rear): the side whose spring is more extended is
// pulled down and the other pushed up, a pure twist against the body's roll. stiffness:
// newtons per metre of difference in spring travel.
void ApplyAntiRoll(btRaycastVehicle& car, float stiffness);

// Bullet's wheel friction stops a wheel's speed, not its position: the pull of gravity that
// each step adds before the friction acts lets a braked car creep down a slope. A parked car
// with at least three wheels down cancels gravity along the ground instead.
void HoldOnSlope(btRaycastVehicle& car);

}  // namespace vehicle
