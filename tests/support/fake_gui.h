// SPDX-License-Identifier: GPL-3.0-or-later
// A recording stand-in for the GUI layer: unit tests link it in place of GTK,
// script the events the loop sees and read back what the game asked for.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "gui/gui.h"
#include "painter/board_painter.h"

struct FakeMessage {
    std::string title;
    std::string text;
    int kind;
};

struct FakePrint {
    std::string caption;
    BoardPicture clues, played;
};

struct FakeEvent {
    int code = EventCodeGadget;
    Gadget gadget = 0;
    int type = 0;
    double x = 0, y = 0;
    int key = 0;
};

struct FakeGui {
    std::vector<FakeMessage> messages;
    std::vector<Gadget> focused;     // SetActiveGadget calls, in order
    int repaints = 0;                // RepaintGadget calls on the canvas
    std::string windowTitle = "Numorra";
    std::string infoText;
    bool printAvailable = false;     // SetPrintAvailable's last word
    int activeLevel = 1;             // the level option that is selected, 0 = none
    int aboutOpened = 0;
    const uint8_t* aboutLogoBegin = nullptr;
    const uint8_t* aboutLogoEnd = nullptr;
    std::deque<FakeEvent> events;    // what WaitEvent hands out; EventCodeClose when empty
    FakeEvent last;
    cairo_surface_t* picture = nullptr; // the canvas picture, 364 x 364 unless a test changes it
    bool noPicture = false;             // GadgetPicture answers null
    int deviceScale = 1;                // what GadgetDeviceScale answers
    std::string boardDescription;       // the last SetGadgetDescription of the canvas
    int descriptionChanges = 0;         // SetGadgetDescription calls on the canvas
    std::string cellNames[82];          // SetBoardCellName of cells 1-81; element 0 unused
    int selectedCell = 0;               // the last SetBoardSelection, 0 = none yet
    std::vector<std::string> announced; // AnnounceOnBoard texts, in order
    std::vector<std::string> announcedAtFocus; // AnnounceAtFocus texts of the main window, in order
    std::vector<FakePrint> prints;      // PrintPuzzle calls, in order
};

FakeGui& Fake();
// Clears the record, resets the game state and makes the main window again.
void ResetFake();
// Replaces the canvas picture by one of the given width and height.
void SetFakePictureSize(int width, int height);
