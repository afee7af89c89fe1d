// The player's coins and gems written into a screen's two balance texts, as every screen that
// shows them does (main menu, store, garage). Either text may be left out; with no inventory
// manager yet the texts keep what they show.
#pragma once

#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"

void ShowBalances(const engine::ComponentRef<engine::Text>& coins,
                  const engine::ComponentRef<engine::Text>& gems);
