// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/fake_gui.h"

#include <cairo.h>

#include "state/game_state.h"

namespace {

// The one record that every fake entry point below writes to and that Fake() hands to the tests; a
// test reads it after driving the game.
FakeGui fake;

// Consecutive handles starting at 1, so no handle equals the default gadget 0 of a FakeEvent;
// levels 1 to 4 map onto FakeEasy through FakeExpert.
enum FakeHandle : Gadget {
    FakeMainWindow = 1, FakeCanvas, FakeEasy, FakeMedium, FakeHard, FakeExpert,
    FakeNewPuzzle, FakeCheck, FakeHint, FakeShowSolution, FakeInfoText, FakeAbout,
};

} // namespace

FakeGui& Fake() { return fake; }

void SetFakePictureSize(int width, int height)
{
    // The old surface is destroyed before its pointer is replaced. The new one is painted white
    // because a fresh cairo image surface starts out all black.
    if (fake.picture)
        cairo_surface_destroy(fake.picture);
    fake.picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(fake.picture);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
}

void ResetFake()
{
    // The picture pointer is kept across the FakeGui{} reset so that CreateMainWindow's
    // SetFakePictureSize can destroy it rather than lose it; the canvas always comes back at 364 x
    // 364.
    cairo_surface_t* picture = fake.picture;
    fake = FakeGui{};
    fake.picture = picture;
    ResetGameState();
    CreateMainWindow();
}

void InitToolkit(int*, char***) {}

void CreateMainWindow()
{
    MainWindow = FakeMainWindow;
    BoardCanvas = FakeCanvas;
    // Level 1 gets FakeEasy and level 4 gets FakeExpert; element 0 of LevelOptions is left as it
    // was.
    for (int level = 1; level <= 4; ++level)
        LevelOptions[level] = FakeEasy + level - 1;
    NewPuzzleButton = FakeNewPuzzle;
    CheckButton = FakeCheck;
    HintButton = FakeHint;
    ShowSolutionButton = FakeShowSolution;
    InfoText = FakeInfoText;
    AboutButton = FakeAbout;
    fake.activeLevel = 1;
    SetFakePictureSize(364, 364);
}

void ReleaseGui() {}

int WaitEvent()
{
    // An empty queue answers close, so a game loop under test ends once its scripted events are
    // used up; the event taken is kept in last for the Event accessors.
    if (fake.events.empty())
        return EventCodeClose;
    fake.last = fake.events.front();
    fake.events.pop_front();
    return fake.last.code;
}

Gadget EventGadget() { return fake.last.gadget; }
int EventType() { return fake.last.type; }
double EventX() { return fake.last.x; }
double EventY() { return fake.last.y; }
int EventKey() { return fake.last.key; }
Gadget EventWindow() { return FakeMainWindow; }

int GadgetState(Gadget gadget)
{
    // Only the option of the active level reads 1. With activeLevel 3 just FakeHard does; with 0
    // every gadget reads 0.
    return fake.activeLevel >= 1 && gadget == LevelOptions[fake.activeLevel] ? 1 : 0;
}

void SetActiveGadget(Gadget gadget) { fake.focused.push_back(gadget); }

void SetWindowTitle(Gadget window, std::string_view title)
{
    if (window == MainWindow)
        fake.windowTitle = title;
}

void SetGadgetText(Gadget label, std::string_view text)
{
    if (label == InfoText)
        fake.infoText = text;
}

void SetPrintAvailable(bool available) { fake.printAvailable = available; }

void ShowMessage(std::string_view title, std::string_view text, int kind)
{
    fake.messages.push_back({std::string(title), std::string(text), kind});
}

cairo_surface_t* GadgetPicture(Gadget canvas)
{
    // noPicture lets a test make the canvas have no picture; any gadget other than the canvas gets
    // null too.
    return canvas == BoardCanvas && !fake.noPicture ? fake.picture : nullptr;
}

void RepaintGadget(Gadget canvas)
{
    if (canvas == BoardCanvas)
        ++fake.repaints;
}

int GadgetDeviceScale(Gadget) { return fake.deviceScale; }

void SetGadgetDescription(Gadget gadget, std::string_view text)
{
    if (gadget == BoardCanvas) {
        fake.boardDescription = text;
        ++fake.descriptionChanges;
    }
}

void SetBoardCellName(Gadget canvas, int cell, std::string_view name)
{
    // Cells outside 1-81 are dropped, so element 0 of cellNames stays empty.
    if (canvas == BoardCanvas && cell >= 1 && cell <= 81)
        fake.cellNames[cell] = name;
}

void SetBoardSelection(Gadget canvas, int cell)
{
    if (canvas == BoardCanvas)
        fake.selectedCell = cell;
}

void AnnounceOnBoard(Gadget canvas, std::string_view text)
{
    if (canvas == BoardCanvas)
        fake.announced.emplace_back(text);
}

void AnnounceAtFocus(Gadget window, std::string_view text)
{
    if (window == MainWindow)
        fake.announcedAtFocus.emplace_back(text);
}

void PrintPuzzle(Gadget parent, std::string_view caption, const BoardPicture& clues, const BoardPicture& played)
{
    if (parent == MainWindow)
        fake.prints.push_back({std::string(caption), clues, played});
}

void ShowAboutDialog(Gadget, std::string_view, const uint8_t* logoBegin, const uint8_t* logoEnd)
{
    // Only the number of openings and the logo's byte range are recorded; the parent and text are
    // ignored.
    ++fake.aboutOpened;
    fake.aboutLogoBegin = logoBegin;
    fake.aboutLogoEnd = logoEnd;
}
