// SPDX-License-Identifier: GPL-3.0-or-later
// The GUI layer as the rest of the game sees it: the library numorra_gui,
// this header alone, which the game's libraries that call it link. Each
// program fills it with one implementation linked whole: the GTK one of gtk/
// in the game, the recording fake (tests/support/fake_gui.cpp) in tests, so
// nothing outside gtk/ includes GTK, and no toolkit's key
// value reaches the game: each front end makes the game's key codes (below)
// of its toolkit's keys.
#pragma once

#include <cstdint>
#include <string_view>

using Gadget = std::intptr_t; // a window or control; 0 = none

typedef struct _cairo_surface cairo_surface_t;
struct BoardPicture; // painter/board_painter.h

// Codes returned by WaitEvent.
inline constexpr int EventCodeNothing = -1; // one GTK iteration queued nothing
inline constexpr int EventCodeClose = 2;    // close request of the main window
inline constexpr int EventCodeGadget = 3;   // an event of a gadget

// Sub-types of BoardCanvas events (EventType): every one the front end
// queues, in one number space. The game acts on ButtonDown, KeyDown,
// Character, FocusIn and Rescaled, and ignores the others.
inline constexpr int CanvasEnter = 0x10001;
inline constexpr int CanvasLeave = 0x10002;
inline constexpr int CanvasMotion = 0x10003;
inline constexpr int CanvasButtonDown = 0x10004;      // left button; EventX/EventY in canvas pixels
inline constexpr int CanvasButtonUp = 0x10005;        // left button
inline constexpr int CanvasOtherButtonDown = 0x10006; // middle, right and further buttons
inline constexpr int CanvasOtherButtonUp = 0x10007;
inline constexpr int CanvasDoubleClick = 0x10008; // the toolkit's extra press of a double or triple click
inline constexpr int CanvasScroll = 0x1000A;
inline constexpr int CanvasKeyDown = 0x1000B;   // EventKey: the key's code, one of Key... below
inline constexpr int CanvasKeyUp = 0x1000C;
inline constexpr int CanvasCharacter = 0x1000D; // EventKey: Unicode code of a committed character
inline constexpr int CanvasFocusIn = 0x1000E;   // the board took the keyboard focus
inline constexpr int CanvasFocusOut = 0x1000F;
inline constexpr int CanvasRescaled = 0x10010; // the screen's scale changed: the picture has its new
                                               // size, blank, and waits to be drawn

// The keys the board tells apart, as CanvasKeyDown delivers them: the arrows,
// Delete and BackSpace, and the keypad's arrows and Delete, which are keys of
// their own (the board leaves them alone). Any other key is KeyOther; a digit
// typed comes as a character (CanvasCharacter) besides its key.
inline constexpr int KeyOther = 0;
inline constexpr int KeyLeft = 1;
inline constexpr int KeyUp = 2;
inline constexpr int KeyRight = 3;
inline constexpr int KeyDown = 4;
inline constexpr int KeyDelete = 5;
inline constexpr int KeyBackSpace = 6;
inline constexpr int KeypadLeft = 7;
inline constexpr int KeypadUp = 8;
inline constexpr int KeypadRight = 9;
inline constexpr int KeypadDown = 10;
inline constexpr int KeypadDelete = 11;

// Sub-type of the main window's gadget event that Ctrl+P posts: print the
// puzzle in play.
inline constexpr int WindowPrintKey = 0x20010;

// Message box kinds.
inline constexpr int MessagePlain = 0;
inline constexpr int MessageInfo = 4;
inline constexpr int MessageWarning = 16;

// Start-up: puts GDK_BACKEND=x11 into the environment, XInitThreads, gtk_init.
void InitToolkit(int* argc, char*** argv);
// Creates the main window and its gadgets and fills the handles of game_state.h.
void CreateMainWindow();
// Releases what the GUI layer holds at exit.
void ReleaseGui();

// Waits for one queued event: EventCodeClose, EventCodeGadget or EventCodeNothing.
int WaitEvent();
Gadget EventGadget();  // gadget of the last event
int EventType();       // sub-type of the last gadget event
double EventX();       // pointer position of the last button event
double EventY();
int EventKey();        // key code (Key...) or character code of the last key/character event
Gadget EventWindow();  // top-level window the last event belongs to

int GadgetState(Gadget gadget); // non-zero for an active level option
void SetActiveGadget(Gadget gadget);
void SetWindowTitle(Gadget window, std::string_view title);
void SetGadgetText(Gadget label, std::string_view text);
// Whether a puzzle in play can be printed: the info text offers Ctrl+P in
// its tooltip only then. The game says so when a puzzle starts.
void SetPrintAvailable(bool available);

// Modal message box without parent; returns when dismissed.
void ShowMessage(std::string_view title, std::string_view text, int kind);

// The canvas's backing picture (an RGB24 cairo image surface), or null.
cairo_surface_t* GadgetPicture(Gadget canvas);
// Queues a repaint of the canvas from its picture.
void RepaintGadget(Gadget canvas);
// Device pixels per logical pixel where the gadget is shown: 1 on an ordinary
// screen, 2 on one scaled by 2 (GDK_SCALE=2), where the canvas's picture is
// twice its logical size and text is drawn at twice the resolution.
int GadgetDeviceScale(Gadget gadget);
// The gadget's description for assistive technologies (screen readers), which
// are told of every change; the board's, which tells the selected cell, changes
// quietly (they read the cell itself as it takes the focus).
void SetGadgetDescription(Gadget gadget, std::string_view text);

// The board as screen readers meet it: a table of 81 cells (1-81, row by row)
// named by what they show. A changed name is kept quietly: a screen reader
// reads names as the player moves, not when they change.
void SetBoardCellName(Gadget canvas, int cell, std::string_view name);
// The selected cell 1-81: the table's selected cell and, while the board has
// the keyboard focus, its focused cell and active descendant, so a screen
// reader follows the selection as the player moves.
void SetBoardSelection(Gadget canvas, int cell);
// Has a screen reader say the text once, now, while the board has the
// keyboard focus: what an action did to the puzzle ("Row 1, column 3: 5,
// entry"). Said while the focus is elsewhere, it is lost.
void AnnounceOnBoard(Gadget canvas, std::string_view text);
// Has a screen reader say the text once, now, through whatever has the
// keyboard focus in the window, which stays where it is: on the board as
// AnnounceOnBoard says it, on another control through its description, which
// it takes back when the focus leaves it.
void AnnounceAtFocus(Gadget window, std::string_view text);

// The print dialog (GTK's, with a tab of the game's own) for one page: the
// caption above the board of the clues, or of every digit on the board when
// the player ticks the tab's check box. Returns when the dialog has been
// closed and the page sent.
void PrintPuzzle(Gadget parent, std::string_view caption, const BoardPicture& clues, const BoardPicture& played);

// The modal About dialog; returns when it has been closed.
void ShowAboutDialog(Gadget parent, std::string_view version, const uint8_t* logoBegin,
                     const uint8_t* logoEnd);
