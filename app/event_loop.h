// SPDX-License-Identifier: GPL-3.0-or-later
// The one event loop of the game: a plain dispatcher of queued GUI events.
#pragma once

// Runs until the main window's close request.
void RunEventLoop();
