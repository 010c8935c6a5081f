// SPDX-License-Identifier: GPL-3.0-or-later
// print draws its booklet in a process of its own. The drawing libraries
// (GLib, Pango, cairo, fontconfig) end the process where they meet a failed
// allocation (GLib aborts by design) and at times crash under a memory limit;
// in a child, such an end is the child's, and print says what happened and
// exits 1 with nothing written, instead of dying with it.
#pragma once

#include <functional>
#include <string>

struct Booklet;

// Runs draw, everything that touches the drawing libraries, in a child
// process and brings back its booklet. What draw reads of the process's
// state must be set before the call, and what it sets stays in the child:
// everything the booklet's soundness depends on is checked inside draw.
// Throws std::bad_alloc when the child found no memory, as the tool's own
// code does; a child that died says so in the booklet's error.
Booklet DrawInChildProcess(const std::function<Booklet()>& draw);
// Called inside draw (from the font library's fatal error): ends the child,
// with error as the booklet's.
[[noreturn]] void EndDrawing(const char* error);
// Called inside draw as it goes on (the font library started, a page drawn):
// a child silent for a minute is taken for stuck, and ended.
void DrawingGoesOn();
