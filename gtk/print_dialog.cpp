// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the puzzle in play through GTK's print dialog: one page, laid out
// as a page of numorragenerator's booklets holding one puzzle, on whatever
// paper the dialog chose; "Print to File" makes a PDF. A tab of the game's
// own in the dialog adds the player's digits. The dialog's settings, its page
// setup and that choice are kept for the next print, as GNOME programs keep
// them.
#include <cairo-pdf.h>
#include <cairo.h>

#include <string>

#include "core/game_title.h"
#include "core/text.h"
#include "core/translation.h"
#include "gtk/event_queue.h"
#include "painter/printed_board.h"

namespace {

struct PrintJob {
    std::string title; // the window's: "Numorra - Hard #37"
    std::string caption;
    const BoardPicture& clues;
    const BoardPicture& played;
    GtkWidget* withDigits = nullptr; // the tab's check box, while the dialog shows it
    bool printDigits = false;
};

// What the last print used, for the whole run: the dialog's settings, its
// paper and orientation, and the tab's choice.
GtkPrintSettings* keptSettings = nullptr;
GtkPageSetup* keptPageSetup = nullptr;
bool keptWithDigits = false;

// The settings of the last print for the next one: the same printer, paper
// and folder, but a file named after the puzzle now in play.
GtkPrintSettings* NextSettings(const char* name)
{
    if (!keptSettings) {
        GtkPrintSettings* settings = gtk_print_settings_new();
        gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_BASENAME, name);
        return settings;
    }
    GtkPrintSettings* settings = gtk_print_settings_copy(keptSettings);
    if (const char* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI)) {
        GFile* file = g_file_new_for_uri(uri);
        if (GFile* folder = g_file_get_parent(file)) {
            // A path, not a URI: "Print to File" builds the file's path on it.
            if (gchar* path = g_file_get_path(folder)) {
                gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_DIR, path);
                g_free(path);
            }
            g_object_unref(folder);
        }
        g_object_unref(file);
        gtk_print_settings_unset(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
    }
    gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_BASENAME, name);
    return settings;
}

GObject* OnCreateCustomWidget(GtkPrintOperation*, gpointer data)
{
    auto* job = static_cast<PrintJob*>(data);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    gtk_container_set_border_width(GTK_CONTAINER(box), 12);
    // TRANSLATORS: the check box in the print dialog's tab of the game.
    job->withDigits = gtk_check_button_new_with_mnemonic(_("Print _my digits too"));
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(job->withDigits), job->printDigits);
    gtk_box_pack_start(GTK_BOX(box), job->withDigits, FALSE, FALSE, 0);
    gtk_widget_show_all(box);
    return G_OBJECT(box);
}

void OnCustomWidgetApply(GtkPrintOperation*, GtkWidget*, gpointer data)
{
    auto* job = static_cast<PrintJob*>(data);
    job->printDigits = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(job->withDigits));
}

void OnDrawPage(GtkPrintOperation*, GtkPrintContext* context, int, gpointer data)
{
    const auto* job = static_cast<const PrintJob*>(data);
    cairo_t* cr = gtk_print_context_get_cairo_context(context);
    // "Print to File" makes a PDF: it carries the job's name as its title,
    // which PDF readers show.
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_PDF) {
        cairo_pdf_surface_set_metadata(target, CAIRO_PDF_METADATA_TITLE, job->title.c_str());
        cairo_pdf_surface_set_metadata(target, CAIRO_PDF_METADATA_CREATOR, GameTitle);
    }
    // The whole sheet, in points from its top-left corner, becomes the
    // booklets' page in dots.
    const double width = gtk_print_context_get_width(context) / PointsPerInch * PrintDotsPerInch;
    const double height = gtk_print_context_get_height(context) / PointsPerInch * PrintDotsPerInch;
    cairo_save(cr);
    cairo_scale(cr, PointsPerInch / PrintDotsPerInch, PointsPerInch / PrintDotsPerInch);
    PrintedBoards(cr).Paint(job->printDigits ? job->played : job->clues, job->caption,
                            PlaceOnPage(width, height, 1, 1, 0));
    cairo_restore(cr);
}

} // namespace

void PrintPuzzle(Gadget parent, std::string_view caption, const BoardPicture& clues, const BoardPicture& played)
{
    // The job, and the file "Print to File" makes, are named as the window
    // is: "Numorra - Hard #37".
    const char* title = gtk_window_get_title(GTK_WINDOW(AsWidget(parent)));
    const char* name = title ? title : GameTitle;
    PrintJob job{name, std::string(caption), clues, played};
    job.printDigits = keptWithDigits;
    GtkPrintOperation* operation = gtk_print_operation_new();
    GtkPrintSettings* settings = NextSettings(name);
    gtk_print_operation_set_print_settings(operation, settings);
    g_object_unref(settings);
    if (keptPageSetup) {
        GtkPageSetup* pageSetup = gtk_page_setup_copy(keptPageSetup);
        gtk_print_operation_set_default_page_setup(operation, pageSetup);
        g_object_unref(pageSetup);
    }
    gtk_print_operation_set_job_name(operation, name);
    gtk_print_operation_set_n_pages(operation, 1);
    gtk_print_operation_set_use_full_page(operation, TRUE);
    gtk_print_operation_set_unit(operation, GTK_UNIT_POINTS);
    gtk_print_operation_set_embed_page_setup(operation, TRUE);
    // TRANSLATORS: the print dialog's tab of the game.
    gtk_print_operation_set_custom_tab_label(operation, _("Puzzle"));
    g_signal_connect(operation, "create-custom-widget", G_CALLBACK(OnCreateCustomWidget), &job);
    g_signal_connect(operation, "custom-widget-apply", G_CALLBACK(OnCustomWidgetApply), &job);
    g_signal_connect(operation, "draw-page", G_CALLBACK(OnDrawPage), &job);

    GError* error = nullptr;
    const GtkPrintOperationResult result = gtk_print_operation_run(
        operation, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, GTK_WINDOW(AsWidget(parent)), &error);
    if (result == GTK_PRINT_OPERATION_RESULT_APPLY) {
        g_set_object(&keptSettings, gtk_print_operation_get_print_settings(operation));
        // The dialog's paper and orientation: GTK makes them the operation's
        // default page setup when the dialog closes.
        if (GtkPageSetup* used = gtk_print_operation_get_default_page_setup(operation)) {
            GtkPageSetup* copy = gtk_page_setup_copy(used);
            g_set_object(&keptPageSetup, copy);
            g_object_unref(copy);
        }
        keptWithDigits = job.printDigits;
    }
    g_object_unref(operation);
    HandlePendingEvents();
    if (result == GTK_PRINT_OPERATION_RESULT_ERROR) {
        // TRANSLATORS: %s is the printing system's own words.
        ShowMessage(GameTitle, FormatText(_("The puzzle could not be printed:\n%s"), error ? error->message : ""),
                    MessageWarning);
    }
    g_clear_error(&error);
}
