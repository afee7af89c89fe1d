/*
 * Turns held throttle, brake, steering and handbrake values into forces on a Bullet ray-cast
 * vehicle, and copies the simulated wheels' poses onto wheel models. OnShow tries to build the
 * vehicle, and OnPhysicsStep tries again while there is none. Each physics step then runs
 * ApplyInputs, whose Steer and Drive write per-wheel values that the vehicle's next update in the
 * physics world consumes, while OnUpdate places the models. OnCreate picks paint and wheel set
 * before any vehicle exists, so Build measures the wheels of the set made active there. The
 * wheelbase_ and mass_ found in Build feed the steering limits and coasting forces.
 */
#include "platform/vehicle/CarController.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/engine/BulletMath.h"
#include "platform/engine/Collider.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"
#include "platform/engine/InputState.h"
#include "platform/engine/Log.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SceneObject.h"
#include "platform/vehicle/CarCustomisation.h"
#include "platform/vehicle/CarRaycaster.h"
#include "platform/vehicle/CarRoles.h"
#include "platform/vehicle/ChassisForces.h"

namespace vehicle {
namespace {

// Steer turns radians per second into radians per step with this, and Drive turns newtons into
// impulses, so ApplyInputs has to run exactly once per physics step.
constexpr float kStep = static_cast<float>(engine::GameTime::kPhysicsStepSeconds);
constexpr float kKmhPerMps = 3.6f;
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
constexpr float kGravity = 9.81f;

constexpr float kSteerRadiansPerSecond = 2.2f;  // the front wheels' quickest turn
constexpr float kYawBuildUp = 2.5f;             // rad/s², see SteerRate
constexpr float kFrontBrakeShare = 0.6f;
constexpr float kHandbrakeShare = 0.5f;       // of maxBrakeForce, on the rear wheels
constexpr float kRollingResistance = 0.015f;  // share of the car's weight its tyres take rolling
constexpr float kReverseForceShare = 0.6f;    // of maxMotorForce
constexpr float kHoldKmh = 2.0f;              // slower than this with no drive asked: parked
constexpr float kReverseBrakesKmh = 3.0f;     // reverse throttle brakes above this speed
constexpr float kDeadZone = 0.02f;
// Each spring carries at most this many times the whole car's weight.
constexpr float kMaxSpringLoads = 4.0f;

// The position in this list is the wheel index used throughout: 0 and 1 are the front pair, even
// numbers are on the left. IsFront, IsLeft, the order of addWheel calls in Build and the order of
// a wheel set's children all depend on it.
constexpr std::array<const char*, CarController::kWheelCount> kWheelNames = {"WheelFL", "WheelFR",
                                                                             "WheelRL", "WheelRR"};
constexpr std::string_view kWheelSets = "Wheel Models";

bool IsFront(int wheel) {
  return wheel < 2;
}

bool IsLeft(int wheel) {
  return wheel % 2 == 0;
}

// The first descendant of that name.
engine::SceneObject* FindDescendant(const engine::SceneObject& root, std::string_view name) {
  // Depth first: a child's whole subtree is searched before its next sibling, and the root's own
  // name is not tested.
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    engine::SceneObject* child = root.Child(i);
    if (child->Name() == name) {
      return child;
    }
    if (engine::SceneObject* found = FindDescendant(*child, name)) {
      return found;
    }
  }
  return nullptr;
}

// Speed share of the motor's pull left at a share of its top speed.
float MotorFade(float speedShare) {
  // A share of 0.5 leaves 0.75 of the pull, and 1 or more leaves none. Zero or negative means the
  // car stands or rolls against the drive, where the pull is full; without that case, squaring
  // would weaken it as if the car were already fast in the asked direction.
  return speedShare <= 0.0f ? 1.0f : std::max(0.0f, 1.0f - speedShare * speedShare);
}

}  // namespace

const engine::ComponentType& CarController::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<CarController>("CarController")
          .Field("maxMotorForce", &CarController::maxMotorForce)
          .Field("maxBrakeForce", &CarController::maxBrakeForce)
          .Field("maxSteerDegrees", &CarController::maxSteerDegrees)
          .Field("maxSpeedKmh", &CarController::maxSpeedKmh)
          .Field("engineBrakeForce", &CarController::engineBrakeForce)
          .Field("reverseSpeedKmh", &CarController::reverseSpeedKmh)
          .Field("fourWheelDrive", &CarController::fourWheelDrive)
          .Field("steerGrip", &CarController::steerGrip)
          .Field("wheelRadius", &CarController::wheelRadius)
          .Field("wheelWidth", &CarController::wheelWidth)
          .Field("suspensionRestLength", &CarController::suspensionRestLength)
          .Field("suspensionStiffness", &CarController::suspensionStiffness)
          .Field("dampingRelaxation", &CarController::dampingRelaxation)
          .Field("dampingCompression", &CarController::dampingCompression)
          .Field("frictionSlip", &CarController::frictionSlip)
          .Field("rollInfluence", &CarController::rollInfluence)
          .Field("antiRoll", &CarController::antiRoll)
          .Field("downforce", &CarController::downforce)
          .Field("handbrakeGrip", &CarController::handbrakeGrip)
          .Field("control", &CarController::control)
          .Field("playerInput", &CarController::playerInput)
          .Operation("SetControl", &CarController::SetControl);
  return type;
}

CarController::CarController() = default;

// Defined here and not in the header because the unique_ptr members need the complete CarRaycaster
// and btRaycastVehicle types to delete them. Members die in reverse order of declaration, so the
// vehicle goes before the raycaster it points to.
CarController::~CarController() = default;

// A non-finite value (a faulty device or a bug upstream) would poison the vehicle for good:
// it is dropped and the axis keeps its last finite value.
void CarController::SetThrottle(float value) {
  // std::clamp alone would let a NaN through, since comparisons with NaN are false.
  if (std::isfinite(value)) {
    throttle_ = std::clamp(value, -1.0f, 1.0f);
  }
}

void CarController::SetBrake(float value) {
  if (std::isfinite(value)) {
    brake_ = std::clamp(value, 0.0f, 1.0f);
  }
}

void CarController::SetSteer(float value) {
  if (std::isfinite(value)) {
    steer_ = std::clamp(value, -1.0f, 1.0f);
  }
}

float CarController::SpeedKmh() const {
  const auto* rigidbody = Owner().GetComponent<engine::Rigidbody>();
  if (rigidbody == nullptr) {
    return 0.0f;
  }
  // Projecting onto the forward axis leaves out sideways sliding and falling: a car sliding purely
  // sideways at 10 m/s reads 0, and one rolling backwards reads negative.
  return glm::dot(rigidbody->Velocity(), Forward()) * kKmhPerMps;
}

glm::vec3 CarController::Forward() const {
  return Owner().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}

bool CarController::IsGrounded() const {
  if (!vehicle_) {
    return false;
  }
  int touching = 0;
  // The contact flags come from the vehicle's latest wheel ray casts, so the answer is as old as
  // the last physics update.
  for (int wheel = 0; wheel < kWheelCount; ++wheel) {
    touching += vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact ? 1 : 0;
  }
  return touching >= 2;
}

engine::SceneObject* CarController::WheelModel(int wheel) const {
  return wheel >= 0 && wheel < kWheelCount ? wheelModels_[wheel].model.Get() : nullptr;
}

void CarController::SetWheelModel(int wheel, engine::SceneObject* model) {
  // Taking the same model again must change nothing: by now it may be steered or rolled, and that
  // pose would be stored as its rest pose.
  if (wheel < 0 || wheel >= kWheelCount || model == WheelModel(wheel)) {
    return;
  }
  WheelMount& mount = wheelModels_[wheel];
  // The old model gets back the local pose it had when taken, so a set that is shown again later
  // starts from its authored place and not from where the simulation last left it.
  if (engine::SceneObject* released = mount.model.Get()) {
    released->LocalTransform().localPosition = mount.takenPosition;
    released->LocalTransform().localRotation = mount.takenRotation;
  }
  mount.model = model != nullptr ? model->Ref() : engine::ObjectRef();
  if (model != nullptr) {
    // Stored relative to the car, so the car's heading at this moment drops out; PlaceWheelModels
    // multiplies it back onto the simulated wheel's rotation.
    mount.restRotation = glm::inverse(Owner().Rotation()) * model->Rotation();
    mount.takenPosition = model->LocalTransform().localPosition;
    mount.takenRotation = model->LocalTransform().localRotation;
  }
}

engine::SceneObject* CarController::WheelSets() const {
  return Owner().FindChild(kWheelSets);
}

int CarController::WheelSetCount() const {
  const engine::SceneObject* sets = WheelSets();
  return sets != nullptr ? static_cast<int>(sets->ChildCount()) : 0;
}

int CarController::ShownWheelSet() const {
  const engine::SceneObject* sets = WheelSets();
  const engine::SceneObject* wheel = WheelModel(0);
  // The set is identified by the parent of the front-left wheel alone. With no sets the count is
  // 0, so the loop body never dereferences a null sets pointer.
  for (int i = 0; i < WheelSetCount() && wheel != nullptr; ++i) {
    if (wheel->Parent() == sets->Child(static_cast<std::size_t>(i))) {
      return i;
    }
  }
  return -1;
}

bool CarController::UseWheelSet(int index) {
  engine::SceneObject* sets = WheelSets();
  // Both this test and the child count below come before any change, so a refused set leaves the
  // shown one untouched. A car without sets has a count of 0 and is turned away here, before sets
  // is used.
  if (index < 0 || index >= WheelSetCount()) {
    return false;
  }
  engine::SceneObject* chosen = sets->Child(static_cast<std::size_t>(index));
  if (chosen->ChildCount() < kWheelCount) {
    return false;
  }
  for (std::size_t i = 0; i < sets->ChildCount(); ++i) {
    sets->Child(i)->SetActive(sets->Child(i) == chosen);
  }
  for (int wheel = 0; wheel < kWheelCount; ++wheel) {
    SetWheelModel(wheel, chosen->Child(static_cast<std::size_t>(wheel)));
  }
  // Puts the new wheels at their simulated poses at once instead of at the next OnUpdate. Before
  // the vehicle is built this does nothing, which keeps the models in their authored places for
  // WheelCentre to read.
  PlaceWheelModels();
  return true;
}

void CarController::SetColor(const engine::Color& C, const engine::Color& E, float Shiness) {
  const auto* roles = Owner().GetComponent<CarRoles>();
  engine::MeshRenderer* paint = roles != nullptr ? roles->PaintRenderer() : nullptr;
  if (paint == nullptr) {
    return;
  }
  CarCustomisation::Paint chosen{C, E, Shiness};
  // Only a garage display car keeps the arguments. For other cars factoryPaint_ is handed over
  // rather than the material's present colours, which an earlier call may already have changed.
  if (!roles->GarageDisplayCar()) {
    CarCustomisation* saved = CarCustomisation::Installed();
    if (saved == nullptr) {
      return;
    }
    chosen = saved->ChosenPaint(GetEngine(), factoryPaint_);
  }
  paint->material.SetColor("_Color", chosen.MainClolor);
  paint->material.SetColor("_EmissionColor", chosen.EmmisionClolor);
  paint->material.SetFloat("_ReflectionGlossiness", chosen.Shiness);
}

void CarController::SetTyres(bool Gameplay) {
  const auto* roles = Owner().GetComponent<CarRoles>();
  if (roles == nullptr) {
    return;
  }
  if (!roles->GarageDisplayCar()) {
    // The default arguments don't matter here, because SetColor replaces them with the saved paint
    // for a car that is not a garage display car.
    SetColor();
  }
  if (!roles->DrivenByPlayer()) {
    return;
  }
  engine::SceneObject* sets = WheelSets();
  TyresParent = sets != nullptr ? sets->Ref() : engine::ObjectRef();
  CarCustomisation* saved = CarCustomisation::Installed();
  // The empty case has to leave before CheckedWheelSet, whose fallback of set 0 only makes sense
  // when there is at least one set.
  if (saved == nullptr || WheelSetCount() == 0) {
    return;
  }
  const int index =
      CheckedWheelSet(Gameplay ? saved->ChosenWheels(GetEngine()) : saved->GarageWheels());
  if (!UseWheelSet(index)) {
    engine::LogWarning("Car " + Owner().Name() + ": wheel set " + std::to_string(index) +
                       " has fewer than four wheels; its wheels stay as they are");
  }
}

int CarController::CheckedWheelSet(int index) const {
  if (index >= 0 && index < WheelSetCount()) {
    return index;
  }
  engine::LogWarning("Car " + Owner().Name() + ": wheel set " + std::to_string(index) +
                     " is not one of its " + std::to_string(WheelSetCount()) + "; it shows set 0");
  return 0;
}

float CarController::SteerLimit(float speedKmh) const {
  const float lock = maxSteerDegrees * kRadiansPerDegree;
  const float speed = std::abs(speedKmh) / kKmhPerMps;
  // Below 1 m/s the full lock applies, which also keeps the division below away from zero.
  if (speed < 1.0f) {
    return lock;
  }
  // Turning at speed v with angle a asks for v² × tan(a) / wheelbase of sideways acceleration;
  // this solves for the angle that gives steerGrip. With a wheelbase of 2.5 m and steerGrip 13, 10
  // m/s gives atan(0.325), about 18 degrees, and 20 m/s about 4.6 degrees.
  return std::min(lock, std::atan(wheelbase_ * steerGrip / (speed * speed)));
}

// The rate of yaw a steering angle asks for is speed × tan(angle) / wheelbase, so turning the
// wheels at kYawBuildUp × wheelbase / speed tightens it at about kYawBuildUp.
float CarController::SteerRate(float speedKmh) const {
  // The floor of 1 m/s avoids dividing by zero at rest. With a 2.5 m wheelbase the rate is 6.25 /
  // speed: 0.625 rad/s at 10 m/s, and the 2.2 rad/s cap takes over below about 2.8 m/s.
  const float speed = std::max(std::abs(speedKmh) / kKmhPerMps, 1.0f);
  return std::min(kSteerRadiansPerSecond, kYawBuildUp * wheelbase_ / speed);
}

void CarController::OnCreate() {
  const auto* roles = Owner().GetComponent<CarRoles>();
  // The authored paint has to be copied before SetTyres below, which may overwrite these same
  // material values.
  if (const engine::MeshRenderer* paint = roles != nullptr ? roles->PaintRenderer() : nullptr) {
    const engine::Material& authored = paint->material;
    factoryPaint_ = {authored.GetColor("_Color"), authored.GetColor("_EmissionColor"),
                     authored.GetFloat("_ReflectionGlossiness")};
  }
  SetTyres(true);
}

void CarController::OnShow() {
  if (vehicle_ || Build()) {
    Register();
  }
}

void CarController::OnHide() {
  tunnelGuard_.Reset();
  if (registered_) {
    // Only the registration ends here. The vehicle is kept, so showing the car again adds the same
    // one back without a rebuild.
    GetEngine().Physics().Bullet().removeAction(vehicle_.get());
    registered_ = false;
  }
}

void CarController::OnPhysicsStep() {
  // Covers a car whose rigid body was not ready, or had no mass, when it was shown: the build is
  // tried again each step until it succeeds, and inputs have no effect until then.
  if (!vehicle_ && !Build()) {
    return;
  }
  Register();
  tunnelGuard_.Check(*vehicle_->getRigidBody(), *raycaster_);
  if (playerInput) {
    ReadPlayerInput();
  }
  ApplyInputs();
}

void CarController::OnUpdate() {
  PlaceWheelModels();
  engine::Engine& engine = GetEngine();
  // A player's car that drives takes the arrow keys from the menus' highlight.
  if (playerInput && control && engine.Time().TimeScale() > 0.0) {
    engine.Input().ClaimDriving();
  }
}

// Returns false, leaving vehicle_ empty, until there is a dynamic body. The suspension, radius and
// roll values are read here only, so changing those fields later does not alter a built vehicle;
// frictionSlip is the exception, as Drive writes it to the wheels every step.
bool CarController::Build() {
  auto* rigidbody = Owner().GetComponent<engine::Rigidbody>();
  btRigidBody* chassis = rigidbody != nullptr ? rigidbody->Body() : nullptr;
  // Bullet gives static and kinematic bodies an inverse mass of 0. They cannot be driven, and the
  // mass below would be a division by zero.
  if (chassis == nullptr || chassis->getInvMass() <= 0.0f) {
    return false;
  }
  mass_ = 1.0f / chassis->getInvMass();
  // A parked car must still feel its inputs and the wheel springs, so the chassis never
  // sleeps.
  chassis->setActivationState(DISABLE_DEACTIVATION);
  tunnelGuard_.Measure(*chassis);
  // Must come before the wheels are added, because WheelCentre reads the models' positions, and
  // before vehicle_ is set, so that UseWheelSet does not move the models first.
  FindWheelModels();

  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = suspensionStiffness;
  tuning.m_suspensionCompression = dampingCompression;
  tuning.m_suspensionDamping = dampingRelaxation;
  // Bullet takes this one in centimetres: a rest length of 0.3 m allows 30 cm of travel.
  tuning.m_maxSuspensionTravelCm = suspensionRestLength * 100.0f;
  tuning.m_frictionSlip = frictionSlip;
  tuning.m_maxSuspensionForce = mass_ * kGravity * kMaxSpringLoads;
  raycaster_ = std::make_unique<CarRaycaster>(GetEngine().Physics().Bullet(), *chassis);
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis, raycaster_.get());
  // Axis indices for right, up and forward: X, Y and Z, matching Forward().
  vehicle_->setCoordinateSystem(0, 1, 2);
  float frontZ = 0.0f;
  float rearZ = 0.0f;
  for (int wheel = 0; wheel < kWheelCount; ++wheel) {
    const glm::vec3 centre = WheelCentre(wheel, *chassis);
    (IsFront(wheel) ? frontZ : rearZ) += 0.5f * centre.z;
    // The spring hangs from a point one rest length above the wheel centre and points down, so an
    // unloaded spring puts the wheel back exactly at the centre.
    const btVector3 mount = engine::ToBullet(centre) + btVector3(0, suspensionRestLength, 0);
    btWheelInfo& info =
        vehicle_->addWheel(mount, btVector3(0, -1, 0), btVector3(-1, 0, 0), suspensionRestLength,
                           wheelRadius, tuning, IsFront(wheel));
    info.m_rollInfluence = rollInfluence;
  }
  // frontZ and rearZ are each the mean of two wheels, so fronts at 1.3 and rears at -1.2 give 2.5
  // m. The floor of 1 m keeps the steering formulas positive when the wheel models are placed
  // oddly.
  wheelbase_ = std::max(frontZ - rearZ, 1.0f);
  // Sets the springs to their rest length and works out the wheels' world transforms, so
  // PlaceWheelModels has valid poses to copy even if a frame comes before the first physics step.
  vehicle_->resetSuspension();
  for (int wheel = 0; wheel < kWheelCount; ++wheel) {
    vehicle_->updateWheelTransform(wheel, false);
  }
  return true;
}

// The shown set's wheels (the first set's when none is shown), or the wheels by name.
void CarController::FindWheelModels() {
  if (const engine::SceneObject* sets = WheelSets()) {
    int shown = 0;
    // The search stops at the first active set or at the last one, so the last must be tested
    // again below: with three inactive sets it ends on index 2, and set 0 is used.
    while (shown + 1 < WheelSetCount() &&
           !sets->Child(static_cast<std::size_t>(shown))->ActiveSelf()) {
      ++shown;
    }
    UseWheelSet(sets->Child(static_cast<std::size_t>(shown))->ActiveSelf() ? shown : 0);
    return;
  }
  for (int wheel = 0; wheel < kWheelCount; ++wheel) {
    SetWheelModel(wheel, FindDescendant(Owner(), kWheelNames[wheel]));
  }
}

// A wheel's centre in the chassis body's frame (around its centre of mass): its model's
// authored place, or without a model a corner of the chassis collider's underside.
glm::vec3 CarController::WheelCentre(int wheel, const btRigidBody& chassis) const {
  glm::vec3 world;
  if (const engine::SceneObject* model = WheelModel(wheel)) {
    world = model->Position();
  } else {
    glm::vec3 size{2.0f, 1.0f, 4.0f};
    glm::vec3 centre{0.0f};
    if (const auto* collider = Owner().GetComponent<engine::Collider>()) {
      size = collider->size;
      centre = collider->center;
    }
    // Moves the wheel in by half its width so its outer face is flush with the collider's side.
    // With the default 2 × 1 × 4 box and a width of 0.24, the front-left wheel sits at (-0.88,
    // -0.5, 1.36).
    const float side = 0.5f * size.x - 0.5f * wheelWidth;
    const glm::vec3 local = centre + glm::vec3(IsLeft(wheel) ? -side : side, -0.5f * size.y,
                                               (IsFront(wheel) ? 0.34f : -0.34f) * size.z);
    world = glm::vec3(Owner().WorldMatrix() * glm::vec4(local, 1.0f));
  }
  // Bullet measures wheel mounts from the centre of mass, which need not be the object's origin,
  // so the point goes through world space.
  return engine::ToGlm(chassis.getCenterOfMassTransform().invXform(engine::ToBullet(world)));
}

void CarController::Register() {
  // The world would keep a second entry for the same action and update the vehicle twice per step;
  // the flag makes repeated calls from OnShow and OnPhysicsStep harmless.
  if (!registered_) {
    GetEngine().Physics().Bullet().addAction(vehicle_.get());
    registered_ = true;
  }
}

void CarController::ReadPlayerInput() {
  const engine::InputState& input = GetEngine().Input();
  SetThrottle(input.GetAxis(engine::Axis::Throttle));
  SetBrake(input.GetAxis(engine::Axis::Brake));
  SetSteer(input.GetAxis(engine::Axis::Steer));
  SetHandbrake(input.IsDown(engine::Key::Handbrake));
}

void CarController::ApplyInputs() {
  const float speedKmh = SpeedKmh();
  float drive = control ? throttle_ : 0.0f;
  float brake = control ? brake_ : 1.0f;
  // Must precede the dead-zone test below, which then cancels the drive: at 50 km/h a throttle of
  // -0.7 becomes a brake of 0.7 and no motor force. Once the speed falls to 3 km/h the same
  // throttle pulls backwards.
  if (drive < 0.0f && speedKmh > kReverseBrakesKmh) {
    brake = std::max(brake, -drive);
  }
  if (brake > kDeadZone) {
    drive = 0.0f;
  }
  // Also reached while braking or with control off, since drive is 0 in both cases, so a stopped
  // car is held whichever way it came to rest.
  if (std::abs(drive) <= kDeadZone && std::abs(speedKmh) < kHoldKmh) {
    brake = 1.0f;
    HoldOnSlope(*vehicle_);
  }
  float motorForce = 0.0f;
  if (drive > kDeadZone) {
    motorForce = maxMotorForce * drive * MotorFade(speedKmh / maxSpeedKmh);
  } else if (drive < -kDeadZone) {
    // The speed is negated so the fade counts backward motion: with the default tuning, full
    // reverse gives -3360 N at a standstill and nothing at 30 km/h backwards. The sign comes from
    // drive.
    motorForce =
        maxMotorForce * kReverseForceShare * drive * MotorFade(-speedKmh / reverseSpeedKmh);
  }
  Steer(speedKmh);
  Drive(motorForce, brake, speedKmh);
  ApplyDownforce(*vehicle_, downforce, speedKmh / kKmhPerMps);
  ApplyAntiRoll(*vehicle_, antiRoll);
}

void CarController::Steer(float speedKmh) {
  const float goal = (control ? steer_ : 0.0f) * SteerLimit(speedKmh);
  // A smaller goal or one on the other side counts as straightening. Going from 0.1 to -0.2 rad,
  // the wheels return to centre at the quick rate and then turn in at SteerRate. A limit that
  // shrinks as the car speeds up is followed quickly too.
  const bool straightening = std::abs(goal) < std::abs(steerAngle_) || goal * steerAngle_ < 0.0f;
  const float turn = (straightening ? kSteerRadiansPerSecond : SteerRate(speedKmh)) * kStep;
  steerAngle_ += std::clamp(goal - steerAngle_, -turn, turn);
  vehicle_->setSteeringValue(steerAngle_, 0);
  vehicle_->setSteeringValue(steerAngle_, 1);
}

// Bullet takes a wheel's brake as the largest impulse per step that it may spend stopping
// the wheel, and ignores the brake of a wheel whose motor pulls. A coasting car's rolling
// resistance and engine braking go in the same way, so they slow it and never push it back.
void CarController::Drive(float motorForce, float brake, float speedKmh) {
  const bool handbrake = control && handbrake_;
  const float drivenWheels = fourWheelDrive ? 4.0f : 2.0f;
  for (int wheel = 0; wheel < kWheelCount; ++wheel) {
    const bool front = IsFront(wheel);
    const bool driven = fourWheelDrive || !front;
    float engineForce = driven ? motorForce / drivenWheels : 0.0f;
    // The axle's share is split over its two wheels: 0.3 for each front and 0.2 for each rear,
    // which add up to 1.
    const float share = 0.5f * (front ? kFrontBrakeShare : 1.0f - kFrontBrakeShare);
    float brakeImpulse = maxBrakeForce * brake * share * kStep;
    float grip = frictionSlip;
    if (handbrake && !front) {
      // The pull has to be zeroed or Bullet would ignore the brake. With the default 11000 N each
      // rear wheel gets 2750 N, more than the 2200 N of a full foot brake; the larger of the two
      // applies, not their sum.
      engineForce = 0.0f;
      brakeImpulse = std::max(brakeImpulse, 0.5f * maxBrakeForce * kHandbrakeShare * kStep);
      grip *= handbrakeGrip;
    }
    // The exact comparison works because ApplyInputs leaves the force at a literal 0 inside the
    // dead zone. It is also 0 at top speed, where the fade ends.
    if (motorForce == 0.0f) {
      brakeImpulse = std::max(brakeImpulse, CoastForce(driven, speedKmh) * kStep);
    }
    vehicle_->applyEngineForce(engineForce, wheel);
    vehicle_->setBrake(brakeImpulse, wheel);
    // Written every step, so the grip returns to frictionSlip on the first step after the
    // handbrake is released.
    vehicle_->getWheelInfo(wheel).m_frictionSlip = grip;
  }
}

float CarController::CoastForce(bool driven, float speedKmh) const {
  const float rolling = kRollingResistance * mass_ * kGravity / kWheelCount;
  if (!driven) {
    return rolling;
  }
  // The higher the gear, the less the engine holds the car back.
  const float gearShare = 1.0f - 0.5f * std::min(std::abs(speedKmh) / maxSpeedKmh, 1.0f);
  return rolling + engineBrakeForce * gearShare / (fourWheelDrive ? 4.0f : 2.0f);
}

void CarController::PlaceWheelModels() {
  if (!vehicle_) {
    return;
  }
  for (int wheel = 0; wheel < kWheelCount; ++wheel) {
    engine::SceneObject* model = wheelModels_[wheel].model.Get();
    // A wheel without a model is still simulated and carries the car; there is just nothing to
    // move.
    if (model == nullptr) {
      continue;
    }
    const btTransform& placement = vehicle_->getWheelInfo(wheel).m_worldTransform;
    model->SetPosition(engine::ToGlm(placement.getOrigin()));
    model->SetRotation(engine::ToGlm(placement.getRotation()) * wheelModels_[wheel].restRotation);
  }
}

}  // namespace vehicle
