// SPDX-License-Identifier: GPL-3.0-or-later
// CSS helpers of the GTK layer.
#pragma once

#include <gtk/gtk.h>

inline constexpr guint ScreenStylePriority = GTK_STYLE_PROVIDER_PRIORITY_APPLICATION; // 600
inline constexpr guint ColourStylePriority = 800; // above the application's own rules

// The style every window of the game gets, installed once for the whole screen.
void InstallScreenStyle();
// Paints the window's background in this colour.
void SetWindowBackground(GtkWidget* window, int red, int green, int blue);
// Paints the background of a widget with a window of its own (an event box).
void SetWidgetBackground(GtkWidget* widget, int red, int green, int blue);
// Gives a control of the main window, and the labels inside it, the fixed
// colours of controls that stand on the game's white background, whatever the
// theme (whose text is light under a dark theme).
void StyleOnWhite(GtkWidget* widget);
