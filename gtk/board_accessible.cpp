// SPDX-License-Identifier: GPL-3.0-or-later
// The board for assistive technologies: a table of 9 rows and 9 columns whose
// 81 cells are named by what they show ("Row 2, column 3: 5, entry"), as the
// game tells them (SetBoardCellName). The selected cell is the table's
// selected and, while the board has the focus, focused cell, its active
// descendant; a screen reader follows it as the player moves. What an action
// changed is said through the object the screen reader follows: the selected
// cell's description (AnnounceOnBoard).
#include "gtk/board_accessible.h"

#include <gtk/gtk-a11y.h>

#include <string>

#include "gtk/event_queue.h"
#include "painter/board_painter.h"

namespace {

constexpr int Cells = 81;

// ---- one cell ---------------------------------------------------------------

struct BoardCellAccessible {
    AtkObject parent;
    int index; // 0-80
};

struct BoardCellAccessibleClass {
    AtkObjectClass parent;
};

GType board_cell_accessible_get_type();
void board_cell_accessible_component_init(AtkComponentIface* iface);

G_DEFINE_TYPE_WITH_CODE(BoardCellAccessible, board_cell_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, board_cell_accessible_component_init))

// ---- the board --------------------------------------------------------------

struct BoardAccessible {
    GtkWidgetAccessible parent;
    AtkObject* cells[Cells]; // made when first asked for
    gchar* names[Cells];     // what the game last told of each cell
    gchar* description;      // the selected cell in words, kept quietly
    int selected;            // index of the selected cell, -1 until the game tells it
};

struct BoardAccessibleClass {
    GtkWidgetAccessibleClass parent;
};

GType board_accessible_get_type();
void board_accessible_table_init(AtkTableIface* iface);
void board_accessible_selection_init(AtkSelectionIface* iface);

G_DEFINE_TYPE_WITH_CODE(BoardAccessible, board_accessible, GTK_TYPE_WIDGET_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE, board_accessible_table_init)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_SELECTION, board_accessible_selection_init))

BoardAccessible* AsBoard(AtkObject* object)
{
    return G_TYPE_CHECK_INSTANCE_TYPE(object, board_accessible_get_type())
               ? reinterpret_cast<BoardAccessible*>(object)
               : nullptr;
}

BoardCellAccessible* AsCell(AtkObject* object)
{
    return G_TYPE_CHECK_INSTANCE_TYPE(object, board_cell_accessible_get_type())
               ? reinterpret_cast<BoardCellAccessible*>(object)
               : nullptr;
}

GtkWidget* WidgetOf(AtkObject* board) { return gtk_accessible_get_widget(GTK_ACCESSIBLE(board)); }

bool BoardHasFocus(AtkObject* board)
{
    GtkWidget* widget = WidgetOf(board);
    return widget && gtk_widget_has_focus(widget);
}

// ---- cell: states and place -------------------------------------------------

AtkStateSet* CellStates(AtkObject* object)
{
    AtkStateSet* states = ATK_OBJECT_CLASS(board_cell_accessible_parent_class)->ref_state_set(object);
    BoardCellAccessible* cell = AsCell(object);
    BoardAccessible* board = cell ? AsBoard(atk_object_get_parent(object)) : nullptr;
    if (!board)
        return states;
    for (AtkStateType state : {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE, ATK_STATE_VISIBLE, ATK_STATE_SHOWING,
                               ATK_STATE_FOCUSABLE, ATK_STATE_SELECTABLE, ATK_STATE_TRANSIENT})
        atk_state_set_add_state(states, state);
    if (cell->index == board->selected) {
        atk_state_set_add_state(states, ATK_STATE_SELECTED);
        if (BoardHasFocus(ATK_OBJECT(board)))
            atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    }
    return states;
}

int CellIndexInParent(AtkObject* object)
{
    BoardCellAccessible* cell = AsCell(object);
    return cell ? cell->index : -1;
}

// The cell's square on the screen: the board's extents plus the cell's place
// in board units (one unit a logical pixel, whatever the screen's scale).
void CellExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords)
{
    *x = *y = *width = *height = 0;
    AtkObject* object = ATK_OBJECT(component);
    BoardCellAccessible* cell = AsCell(object);
    AtkObject* board = atk_object_get_parent(object);
    if (!cell || !board || !ATK_IS_COMPONENT(board))
        return;
    gint boardX = 0, boardY = 0, boardWidth = 0, boardHeight = 0;
    atk_component_get_extents(ATK_COMPONENT(board), &boardX, &boardY, &boardWidth, &boardHeight, coords);
    *x = boardX + GridOrigin + CellUnits * (cell->index % 9);
    *y = boardY + GridOrigin + CellUnits * (cell->index / 9);
    *width = *height = CellUnits;
}

void board_cell_accessible_component_init(AtkComponentIface* iface) { iface->get_extents = CellExtents; }

void board_cell_accessible_init(BoardCellAccessible* cell) { cell->index = 0; }

void board_cell_accessible_class_init(BoardCellAccessibleClass* klass)
{
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->ref_state_set = CellStates;
    atk->get_index_in_parent = CellIndexInParent;
}

// ---- board: children and table ----------------------------------------------

AtkObject* CellAt(BoardAccessible* board, int index)
{
    if (index < 0 || index >= Cells)
        return nullptr;
    if (!board->cells[index]) {
        auto* cell = static_cast<BoardCellAccessible*>(g_object_new(board_cell_accessible_get_type(), nullptr));
        cell->index = index;
        AtkObject* object = ATK_OBJECT(cell);
        atk_object_set_role(object, ATK_ROLE_TABLE_CELL);
        atk_object_set_parent(object, ATK_OBJECT(board));
        atk_object_set_name(object, board->names[index] ? board->names[index] : "");
        // ATK tells no change from no description at all: start from an empty one.
        atk_object_set_description(object, "");
        board->cells[index] = object;
    }
    return board->cells[index];
}

gint BoardChildren(AtkObject* object) { return AsBoard(object) && WidgetOf(object) ? Cells : 0; }

AtkObject* BoardChild(AtkObject* object, gint index)
{
    BoardAccessible* board = AsBoard(object);
    AtkObject* cell = board && WidgetOf(object) ? CellAt(board, index) : nullptr;
    return cell ? ATK_OBJECT(g_object_ref(cell)) : nullptr;
}

void BoardInitialize(AtkObject* object, gpointer data)
{
    ATK_OBJECT_CLASS(board_accessible_parent_class)->initialize(object, data);
    object->role = ATK_ROLE_TABLE;
}

void BoardFinalize(GObject* object)
{
    BoardAccessible* board = reinterpret_cast<BoardAccessible*>(object);
    for (AtkObject*& cell : board->cells)
        g_clear_object(&cell);
    for (gchar*& name : board->names)
        g_clear_pointer(&name, g_free);
    g_clear_pointer(&board->description, g_free);
    G_OBJECT_CLASS(board_accessible_parent_class)->finalize(object);
}

AtkObject* TableRefAt(AtkTable* table, gint row, gint column)
{
    if (row < 0 || row >= 9 || column < 0 || column >= 9)
        return nullptr;
    return BoardChild(ATK_OBJECT(table), row * 9 + column);
}

gint TableIndexAt(AtkTable*, gint row, gint column) { return row * 9 + column; }
gint TableRowAt(AtkTable*, gint index) { return index / 9; }
gint TableColumnAt(AtkTable*, gint index) { return index % 9; }
gint TableSize(AtkTable* table) { return BoardChildren(ATK_OBJECT(table)) ? 9 : 0; }

gboolean TableIsSelected(AtkTable* table, gint row, gint column)
{
    BoardAccessible* board = AsBoard(ATK_OBJECT(table));
    return board && board->selected == row * 9 + column;
}

void board_accessible_table_init(AtkTableIface* iface)
{
    iface->ref_at = TableRefAt;
    iface->get_index_at = TableIndexAt;
    iface->get_row_at_index = TableRowAt;
    iface->get_column_at_index = TableColumnAt;
    iface->get_n_rows = TableSize;
    iface->get_n_columns = TableSize;
    iface->is_selected = TableIsSelected;
}

// The selection, as a screen reader asks for it when the board takes the
// focus: it then follows the selected cell rather than the whole table.
AtkObject* SelectionRefChild(AtkSelection* selection, gint index)
{
    BoardAccessible* board = AsBoard(ATK_OBJECT(selection));
    return board && index == 0 && board->selected >= 0 ? BoardChild(ATK_OBJECT(board), board->selected) : nullptr;
}

gint SelectionCount(AtkSelection* selection)
{
    BoardAccessible* board = AsBoard(ATK_OBJECT(selection));
    return board && board->selected >= 0 && WidgetOf(ATK_OBJECT(board)) ? 1 : 0;
}

gboolean SelectionIsChildSelected(AtkSelection* selection, gint index)
{
    BoardAccessible* board = AsBoard(ATK_OBJECT(selection));
    return board && index == board->selected;
}

void board_accessible_selection_init(AtkSelectionIface* iface)
{
    iface->ref_selection = SelectionRefChild;
    iface->get_selection_count = SelectionCount;
    iface->is_child_selected = SelectionIsChildSelected;
}

void board_accessible_init(BoardAccessible* board)
{
    for (AtkObject*& cell : board->cells)
        cell = nullptr;
    for (gchar*& name : board->names)
        name = nullptr;
    board->description = nullptr;
    board->selected = -1;
}

const gchar* BoardDescription(AtkObject* object)
{
    BoardAccessible* board = AsBoard(object);
    if (board && board->description)
        return board->description;
    return ATK_OBJECT_CLASS(board_accessible_parent_class)->get_description(object);
}

void board_accessible_class_init(BoardAccessibleClass* klass)
{
    G_OBJECT_CLASS(klass)->finalize = BoardFinalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->initialize = BoardInitialize;
    atk->get_description = BoardDescription;
    atk->get_n_children = BoardChildren;
    atk->ref_child = BoardChild;
}

// ---- the canvas widget that carries it --------------------------------------

struct BoardArea {
    GtkDrawingArea parent;
};

struct BoardAreaClass {
    GtkDrawingAreaClass parent;
};

GType board_area_get_type();
G_DEFINE_TYPE(BoardArea, board_area, GTK_TYPE_DRAWING_AREA)

void board_area_init(BoardArea*) {}

void board_area_class_init(BoardAreaClass* klass)
{
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), board_accessible_get_type());
}

} // namespace

GtkWidget* NewBoardArea() { return GTK_WIDGET(g_object_new(board_area_get_type(), nullptr)); }

GtkWidget* NewBoardHolder(GtkWidget* area)
{
    GtkWidget* holder = gtk_event_box_new();
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(holder), FALSE);
    gtk_container_add(GTK_CONTAINER(holder), area);
    atk_object_set_role(gtk_widget_get_accessible(holder), ATK_ROLE_DOCUMENT_SPREADSHEET);
    return holder;
}

namespace {

BoardAccessible* BoardOf(Gadget canvas)
{
    return canvas != 0 ? AsBoard(gtk_widget_get_accessible(AsWidget(canvas))) : nullptr;
}

} // namespace

bool IsBoardArea(GtkWidget* widget) { return widget && AsBoard(gtk_widget_get_accessible(widget)); }

bool KeepBoardDescription(GtkWidget* widget, const char* text)
{
    BoardAccessible* board = widget ? AsBoard(gtk_widget_get_accessible(widget)) : nullptr;
    if (!board)
        return false;
    g_free(board->description);
    board->description = g_strdup(text);
    return true;
}

void SetBoardCellName(Gadget canvas, int cell, std::string_view name)
{
    BoardAccessible* board = BoardOf(canvas);
    if (!board || cell < 1 || cell > Cells)
        return;
    const int index = cell - 1;
    const std::string copy(name);
    if (g_strcmp0(board->names[index], copy.c_str()) == 0)
        return;
    g_free(board->names[index]);
    board->names[index] = g_strdup(copy.c_str());
    // Cells not made yet take their name when first asked for.
    if (board->cells[index])
        atk_object_set_name(board->cells[index], copy.c_str());
}

void SetBoardSelection(Gadget canvas, int cell)
{
    BoardAccessible* board = BoardOf(canvas);
    if (!board || cell < 1 || cell > Cells || cell - 1 == board->selected)
        return;
    const int previous = board->selected;
    board->selected = cell - 1;
    const bool focused = BoardHasFocus(ATK_OBJECT(board));
    if (previous >= 0 && board->cells[previous]) {
        atk_object_notify_state_change(board->cells[previous], ATK_STATE_SELECTED, FALSE);
        if (focused)
            atk_object_notify_state_change(board->cells[previous], ATK_STATE_FOCUSED, FALSE);
    }
    AtkObject* selected = CellAt(board, board->selected);
    atk_object_notify_state_change(selected, ATK_STATE_SELECTED, TRUE);
    if (focused) {
        atk_object_notify_state_change(selected, ATK_STATE_FOCUSED, TRUE);
        g_signal_emit_by_name(board, "active-descendant-changed", selected);
    }
}

void AnnounceOnBoard(Gadget canvas, std::string_view text)
{
    BoardAccessible* board = BoardOf(canvas);
    if (!board || board->selected < 0)
        return;
    // A screen reader speaks a new description of the object it follows,
    // which is the selected cell while the board has the focus, with the
    // words the change carries. Emptied at once, before anyone can ask: a
    // screen reader reads a cell's description with its name when the cell
    // takes the focus, and this message is not part of the cell.
    AtkObject* cell = CellAt(board, board->selected);
    atk_object_set_description(cell, std::string(text).c_str());
    atk_object_set_description(cell, "");
}

void BoardAccessibleFocusChanged(GtkWidget* area, bool in)
{
    BoardAccessible* board = area ? AsBoard(gtk_widget_get_accessible(area)) : nullptr;
    if (!board || board->selected < 0)
        return;
    AtkObject* cell = CellAt(board, board->selected);
    atk_object_notify_state_change(cell, ATK_STATE_FOCUSED, in);
    if (in)
        g_signal_emit_by_name(board, "active-descendant-changed", cell);
}
