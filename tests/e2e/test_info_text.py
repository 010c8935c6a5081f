# SPDX-License-Identifier: GPL-3.0-or-later
"""The information text's tooltip, "Print this puzzle (Ctrl+P)": shown only
while a puzzle is in play (before, Ctrl+P prints nothing), never over a
button of the window (About stands right below the text), and never the
text's description for screen readers."""

import unittest

from harness import module_session, poll

session, setUpModule, tearDownModule = module_session(atspi=True)
TIP = 'Print this puzzle (Ctrl+P)'
INFO_TEXT = (440, 302, 180, 60)  # in the window's client area
BUTTONS = ('New puzzle', 'Check', 'Hint', 'Show solution', 'About Numorra')


def shown_popups(pid):
    """(x, y, width, height) of every override-redirect window of the process on screen: tooltips."""
    from Xlib import X
    x11 = session.xlib()
    found = []
    for window in x11.screen().root.query_tree().children:
        try:
            attributes = window.get_attributes()
            if not attributes.override_redirect or attributes.map_state != X.IsViewable:
                continue
            owner = window.get_full_property(x11.intern_atom('_NET_WM_PID'), X.AnyPropertyType)
            if owner is None or owner.value[0] != pid:
                continue
            g = window.get_geometry()
            origin = window.translate_coords(x11.screen().root, 0, 0)
            found.append((-origin.x, -origin.y, g.width, g.height))
        except Exception:
            continue
    return found


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


class InformationTextTooltip(unittest.TestCase):
    def hover_the_text(self, game, dy):
        x, y, width, height = INFO_TEXT
        session.xdotool('mousemove', '--window', game.main_window(), x + width // 2, y + dy)

    def descriptions(self, game):
        """The descriptions of the information text and of its box."""
        pyatspi = session.atspi()

        def place(accessible):
            box = accessible.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
            return (box.x, box.y, box.width, box.height)
        label = poll(lambda: next((a for a in game.accessibles('label') if place(a) == INFO_TEXT), None),
                     what='the information text')
        return [label.description, label.parent.description]

    def test_no_tooltip_before_a_puzzle_is_in_play(self):
        game = session.start_game()  # no puzzle files: the board stays empty
        self.addCleanup(game.stop)
        game.main_window()
        game.dismiss_message()
        self.hover_the_text(game, 20)
        # GTK shows a tooltip half a second after the pointer stops; it has
        # had four times that.
        with self.assertRaises(TimeoutError):
            poll(lambda: shown_popups(game.pid), timeout=2.0, what='a tooltip')
        self.assertNotIn(TIP, self.descriptions(game))

    def test_with_a_puzzle_the_tooltip_covers_no_button(self):
        game = session.sample_game()
        self.addCleanup(game.stop)
        game.wait_first_paint()
        pyatspi = session.atspi()
        buttons = {}
        for name in BUTTONS:
            box = game.find_accessible('push button', name).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            buttons[name] = (box.x, box.y, box.width, box.height)
        # The pointer low in the text's box, just above About, and high in it.
        for dy in (56, 4):
            with self.subTest(pointer_at=dy):
                session.xdotool('mousemove', '--window', game.main_window(), 300, 200)  # over the board
                poll(lambda: not shown_popups(game.pid), what='no tooltip')
                self.hover_the_text(game, dy)
                tips = poll(lambda: shown_popups(game.pid), what='the tooltip')
                for tip in tips:
                    for name, button in buttons.items():
                        self.assertFalse(overlap(tip, button), '%s: the tooltip %s covers it' % (name, tip))
        self.assertNotIn(TIP, self.descriptions(game))


if __name__ == '__main__':
    unittest.main()
