// SPDX-License-Identifier: GPL-3.0-or-later
// The plain canonical form search, the reference for CanonicalGridForm
// (puzzlemaker/grid_form.h): the same form, found by trying every top row
// and column arrangement.
#pragma once

#include <cstdint>

#include "puzzlemaker/grid_form.h"

GridForm ReferenceCanonicalGridForm(const uint8_t grid[81]);
