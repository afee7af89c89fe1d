// Every component type the game's scenes and resources may name.
#pragma once

#include "platform/engine/ComponentRegistry.h"

void RegisterGameComponents(engine::ComponentRegistry& registry);
