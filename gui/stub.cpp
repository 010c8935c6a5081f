// Placeholder until the GTK layer is written; delete when the real files exist.
#include "gui/gui.h"
// Every function ignores its arguments and does nothing, answering zero, nullptr or
// EventCodeClose.
void InitToolkit(int*, char***) {}
void CreateMainWindow() {}
void ReleaseGui() {}
// A wait at once reports EventCodeClose, so no other event is ever delivered.
int WaitEvent() { return EventCodeClose; }
Gadget EventGadget() { return 0; }
int EventType() { return 0; }
double EventX() { return 0; }
double EventY() { return 0; }
int EventKey() { return 0; }
Gadget EventWindow() { return 0; }
int GadgetState(Gadget) { return 0; }
void SetActiveGadget(Gadget) {}
void SetWindowTitle(Gadget, std::string_view) {}
void SetGadgetText(Gadget, std::string_view) {}
void ShowMessage(std::string_view, std::string_view, int) {}
// Gadgets have no cairo surface here, so the picture is always nullptr.
cairo_surface_t* GadgetPicture(Gadget) { return nullptr; }
void RepaintGadget(Gadget) {}
void ShowAboutDialog(Gadget, std::string_view, const uint8_t*, const uint8_t*) {}
