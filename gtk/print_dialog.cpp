// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the puzzle in play through GTK's print dialog: one page, laid out
// as a page of numorragenerator's booklets holding one puzzle, on whatever
// paper the dialog chose; "Print to File" makes a PDF. A tab of the game's
// own in the dialog adds the player's digits; Preview shows the page in a
// window of the game's. The dialog's settings, its page
// setup and that choice are kept for the next print, as GNOME programs keep
// them.
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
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

// Preview draws the page in a window of the game's own, through the same
// draw-page as the print: no file is written and no other program is needed.
struct PagePreview {
    GtkPrintOperationPreview* preview;
    GtkPrintContext* context;
    GtkWidget* window = nullptr;
    double width = 0, height = 0; // the page, in points
    double scale = 1;             // screen pixels per point
    bool ready = false;
    bool ended = false;
};

constexpr double PreviewPageHeight = 600; // pixels, the longer side of the page

void OnPreviewReady(GtkPrintOperationPreview*, GtkPrintContext*, gpointer data)
{
    auto* preview = static_cast<PagePreview*>(data);
    preview->ready = true;
    if (preview->window)
        gtk_widget_queue_draw(preview->window);
}

gboolean OnPreviewDraw(GtkWidget*, cairo_t* cr, gpointer data)
{
    auto* preview = static_cast<PagePreview*>(data);
    // The sheet: white, its edge grey, as paper on the desk.
    cairo_rectangle(cr, 0, 0, preview->width * preview->scale, preview->height * preview->scale);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (!preview->ready || preview->ended)
        return TRUE;
    cairo_save(cr);
    gtk_print_context_set_cairo_context(preview->context, cr, PointsPerInch * preview->scale,
                                        PointsPerInch * preview->scale);
    gtk_print_operation_preview_render_page(preview->preview, 0);
    cairo_restore(cr);
    return TRUE;
}

void EndPreview(PagePreview* preview)
{
    if (preview->ended)
        return;
    preview->ended = true;
    gtk_print_operation_preview_end_preview(preview->preview);
}

void OnPreviewDestroy(GtkWidget*, gpointer data)
{
    auto* preview = static_cast<PagePreview*>(data);
    preview->window = nullptr;
    EndPreview(preview);
    g_object_unref(preview->context);
    g_object_unref(preview->preview);
    delete preview;
}

void OnPreviewClose(GtkWidget*, gpointer data)
{
    auto* preview = static_cast<PagePreview*>(data);
    if (preview->window)
        gtk_widget_destroy(preview->window);
}

gboolean OnPreviewKey(GtkWidget* window, GdkEventKey* event, gpointer)
{
    if (event->keyval != GDK_KEY_Escape)
        return FALSE;
    gtk_widget_destroy(window);
    return TRUE;
}

gboolean OnPreview(GtkPrintOperation*, GtkPrintOperationPreview* operationPreview, GtkPrintContext* context,
                   GtkWindow* parent, gpointer)
{
    auto* preview = new PagePreview{GTK_PRINT_OPERATION_PREVIEW(g_object_ref(operationPreview)),
                                    GTK_PRINT_CONTEXT(g_object_ref(context))};
    GtkPageSetup* page = gtk_print_context_get_page_setup(context);
    preview->width = gtk_page_setup_get_paper_width(page, GTK_UNIT_POINTS);
    preview->height = gtk_page_setup_get_paper_height(page, GTK_UNIT_POINTS);
    preview->scale = PreviewPageHeight / std::max({preview->width, preview->height, 1.0});
    // GTK wants a cairo context before this returns; the window's replaces
    // it at each drawing.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    gtk_print_context_set_cairo_context(context, cr, PointsPerInch, PointsPerInch);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    g_signal_connect(operationPreview, "ready", G_CALLBACK(OnPreviewReady), preview);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    preview->window = window;
    // TRANSLATORS: the title of the window that shows the page before it is printed.
    gtk_window_set_title(GTK_WINDOW(window), _("Print Preview"));
    gtk_window_set_transient_for(GTK_WINDOW(window), parent);
    gtk_window_set_modal(GTK_WINDOW(window), TRUE);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER_ON_PARENT);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
    gtk_container_set_border_width(GTK_CONTAINER(box), 12);
    GtkWidget* sheet = gtk_drawing_area_new();
    gtk_widget_set_size_request(sheet, int(preview->width * preview->scale + 0.5),
                                int(preview->height * preview->scale + 0.5));
    gtk_widget_set_halign(sheet, GTK_ALIGN_CENTER);
    g_signal_connect(sheet, "draw", G_CALLBACK(OnPreviewDraw), preview);
    gtk_box_pack_start(GTK_BOX(box), sheet, TRUE, TRUE, 0);
    GtkWidget* close = gtk_button_new_with_label(_("Close"));
    gtk_widget_set_halign(close, GTK_ALIGN_END);
    g_signal_connect(close, "clicked", G_CALLBACK(OnPreviewClose), preview);
    gtk_box_pack_start(GTK_BOX(box), close, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(window), box);
    g_signal_connect(window, "key-press-event", G_CALLBACK(OnPreviewKey), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(OnPreviewDestroy), preview);
    gtk_widget_show_all(window);
    gtk_widget_grab_focus(close);
    return TRUE;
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
    g_signal_connect(operation, "preview", G_CALLBACK(OnPreview), nullptr);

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
