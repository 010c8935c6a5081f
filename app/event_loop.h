// The one event loop of the game: a plain dispatcher of queued GUI events.
#pragma once

inline constexpr const char* GameTitle = "Numorra";
inline constexpr const char* VersionText = "Numorra 1.00";

// Runs until the main window's close request.
void RunEventLoop();
