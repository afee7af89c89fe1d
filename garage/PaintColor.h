// When two paint colours are the same: the sum of the squares of their r, g, b and a
// differences, in single precision, is below 1e-10 (the float nearest it), so a colour read back
// from a material or the save file matches the one written.
#pragma once

#include "platform/engine/Color.h"

bool SameColor(const engine::Color& a, const engine::Color& b);
