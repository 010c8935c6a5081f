// SPDX-License-Identifier: GPL-3.0-or-later
// The About logo, a 256 x 256 RGB PNG built into the program.
#pragma once

#include <cstdint>

const uint8_t* LogoPngBegin();
const uint8_t* LogoPngEnd();
