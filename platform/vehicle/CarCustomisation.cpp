/*
 * Keeps one process-wide pointer to the installed customisation, null until Install is called and
 * not owned here.
 */
#include "platform/vehicle/CarCustomisation.h"

namespace vehicle {
namespace {

CarCustomisation*& Current() {
  static CarCustomisation* current = nullptr;
  return current;
}

}  // namespace

void CarCustomisation::Install(CarCustomisation* source) {
  Current() = source;
}

CarCustomisation* CarCustomisation::Installed() {
  return Current();
}

}  // namespace vehicle
