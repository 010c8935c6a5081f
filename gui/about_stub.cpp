// Placeholder until the About dialog is written; delete when it exists.
#include "gui/gui.h"
void ShowAboutDialog(Gadget, std::string_view, const uint8_t*, const uint8_t*) {}
