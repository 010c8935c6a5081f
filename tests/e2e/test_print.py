# SPDX-License-Identifier: GPL-3.0-or-later
"""Printing the puzzle in play as a player does: Ctrl+P opens GTK's print
dialog, "Print to File" is chosen in its list of printers, the game's own tab
of the dialog adds the player's digits or not, and Print writes a PDF named
after the window. Its one page is the page numorragenerator's booklet prints
for the same puzzle alone on A4 (caption: level, number, hardest technique;
the board drawn by the game's painter), and the player's digits, when asked
for, are the only difference: blue, in their cell."""

import os
import re
import shutil
import subprocess
import unittest

from harness import Picture, SAMPLE_SOLUTION, module_session, poll, puzzle_record

session, setUpModule, tearDownModule = module_session(atspi=True)
TYPED_BLUE = (0, 80, 192)
CAPTION = 'Easy #1 \u00b7 X-Wing'  # the sample puzzle: record 1 of Easy, X-Wing at its hardest
DPI = 100


def page_picture(pdf):
    """The PDF's only page rendered at DPI (pdftoppm), and its text (pdftotext)."""
    pages = subprocess.run(['pdfinfo', pdf], stdout=subprocess.PIPE, check=True, timeout=30).stdout.decode()
    assert '\nPages:           1\n' in pages, pages
    ppm = subprocess.run(['pdftoppm', '-r', str(DPI), '-f', '1', '-l', '1', pdf], stdout=subprocess.PIPE,
                         check=True, timeout=60).stdout
    text = subprocess.run(['pdftotext', pdf, '-'], stdout=subprocess.PIPE, check=True, timeout=30).stdout.decode()
    return Picture.from_ppm(ppm), text


def complete(path):
    """The PDF at path, once it is written to its end."""
    try:
        with open(path, 'rb') as f:
            f.seek(-32, os.SEEK_END)
            return path if b'%%EOF' in f.read() else None
    except OSError:
        return None


class PrintThePuzzleInPlay(unittest.TestCase):
    def setUp(self):
        self.home = session.folder('home-')
        self.temporary = session.folder('tmp-')  # the game's temporary folder
        # No folder of documents of the user's: "Print to File" writes into
        # the folder the game was started in.
        self.game = session.sample_game(env={'HOME': self.home, 'XDG_CONFIG_HOME': self.home,
                                             'TMPDIR': self.temporary},
                                        records=[puzzle_record(technique=8)])
        self.addCleanup(self.game.stop)

    def open_dialog(self, tab):
        """Opens the print dialog on "Print to File" and the tab; returns the dialog."""
        game = self.game
        game.focus()
        game.keys('ctrl+p')
        dialog = game.find_window('^Print$')
        game.click_centre(game.find_accessible('table cell', 'Print to File'))
        game.click_centre(game.find_accessible('page tab', tab))
        return dialog

    def print_to_file(self, with_digits):
        dialog = self.open_dialog('Puzzle')
        pyatspi = session.atspi()
        box = self.game.find_accessible('check box', 'Print my digits too')
        checked = lambda: box.getState().contains(pyatspi.STATE_CHECKED)
        if checked() != with_digits:
            box.queryAction().doAction(0)
        poll(lambda: checked() == with_digits, what='the check box %s' % ('ticked' if with_digits else 'clear'))
        return self.print_and_keep(dialog, 'digits.pdf' if with_digits else 'clues.pdf')

    def combo_box(self, label):
        """The combo box of the print dialog that this label names."""
        def find():
            for box in self.game.accessibles('combo box'):
                if any(relation.getTarget(0).name == label for relation in box.getRelationSet()):
                    return box
            return None
        return poll(find, what='the combo box %r' % label)

    def choices(self, label):
        """The current choice of the labelled combo box, and a function that chooses another by its name."""
        box = self.combo_box(label)
        menu = box.getChildAtIndex(0)
        names = [menu.getChildAtIndex(i).name for i in range(menu.childCount)]
        selection = box.querySelection()

        def chosen():
            return selection.getSelectedChild(0).name if selection.nSelectedChildren else None

        def choose(name):
            selection.selectChild(names.index(name))
            poll(lambda: chosen() == name, what='%s %s chosen' % (label, name))
        return chosen, choose

    def page_setup_of_the_dialog(self):
        """Opens the print dialog on "Print to File" and its Page Setup tab;
        returns the paper size and orientation choosers."""
        dialog = self.open_dialog('Page Setup')
        return dialog, self.choices('Paper size:'), self.choices('Orientation:')

    def print_and_keep(self, dialog, name):
        """Prints, waits for the PDF and the dialog to close, and keeps the
        PDF under the name."""
        game = self.game
        pyatspi = session.atspi()
        print_button = game.find_accessible('push button', 'Print')
        poll(lambda: print_button.getState().contains(pyatspi.STATE_SENSITIVE), what='the Print button')
        game.click_centre(print_button)
        pdf = poll(lambda: complete(os.path.join(game.directory, 'Numorra - Easy #1.pdf')), timeout=30,
                   what='the printed PDF')
        poll(lambda: dialog not in game.windows('.'), what='the print dialog to close')
        kept = os.path.join(self.home, name)
        shutil.move(pdf, kept)
        return kept

    def test_the_dialog_keeps_its_paper_and_orientation_for_the_whole_run(self):
        def page_size(pdf):
            info = subprocess.run(['pdfinfo', pdf], stdout=subprocess.PIPE, check=True, timeout=30).stdout.decode()
            width, height = re.search(r'^Page size:\s+([\d.]+) x ([\d.]+) pts', info, re.M).groups()
            return round(float(width)), round(float(height))

        dialog, (paper, choose_paper), (orientation, choose_orientation) = self.page_setup_of_the_dialog()
        self.assertEqual((paper(), orientation()), ('A4', 'Portrait'))
        choose_paper('A5')
        choose_orientation('Landscape')
        self.assertEqual(page_size(self.print_and_keep(dialog, 'first.pdf')), (595, 420))  # A5 landscape

        # The second print: the dialog comes back as it was left.
        dialog, (paper, _), (orientation, _) = self.page_setup_of_the_dialog()
        self.assertEqual((paper(), orientation()), ('A5', 'Landscape'))
        self.assertEqual(page_size(self.print_and_keep(dialog, 'second.pdf')), (595, 420))

    def test_preview_shows_the_page_in_the_game_and_leaves_no_file(self):
        # No previewer is installed here: the game draws the page itself.
        game = self.game
        game.focus()
        game.keys('ctrl+p')
        dialog = game.find_window('^Print$')
        game.click_centre(game.find_accessible('table cell', 'Print to File'))
        game.click_centre(game.find_accessible('push button', 'Preview'))
        poll(lambda: dialog not in game.windows('.'), what='the print dialog to close')

        # The sheet is white, then the board and its caption are drawn on it.
        def drawn():
            try:
                preview = game.windows('^Print Preview$')[-1]
                _, _, width, height = session.geometry(preview)
                dark = session.screenshot(preview).dark_share(0, 0, width, height)
            except Exception:  # not on screen yet
                return None
            return (preview, width, height) if dark > 0.02 else None
        preview, width, height = poll(drawn, what='the page drawn in the preview')
        self.assertLess(width, height)  # A4 upright
        self.assertIn('Close', [button.name for button in game.accessibles('push button')])
        session.xdotool('windowfocus', '--sync', preview)
        game.keys('Escape')
        poll(lambda: preview not in game.windows('.'), what='the preview to close')
        self.assertTrue(game.running())
        self.assertEqual(os.listdir(self.temporary), [])
        # The game goes on: Ctrl+P opens the dialog again.
        game.focus()
        game.keys('ctrl+p')
        game.find_window('^Print$')
        game.keys('Escape')

    def booklet_page(self):
        """numorragenerator's booklet of the same puzzle, alone on an A4 page."""
        tool = os.environ.get('NUMORRAGENERATOR_BIN')
        if not tool:
            self.skipTest('no numorragenerator (set NUMORRAGENERATOR_BIN)')
        out = os.path.join(self.home, 'booklet.pdf')
        subprocess.run([tool, 'print', '--level', 'easy', '--numbers', '1', '--per-page', '1', '--paper', 'a4',
                        '--out', out, self.game.directory], check=True, timeout=60, stdout=subprocess.DEVNULL)
        return page_picture(out)

    def test_ctrl_p_prints_the_booklets_page_and_adds_the_players_digits_when_asked(self):
        cell = 3  # row 1, column 3: open in the sample puzzle
        self.game.click_cell(cell)
        self.game.keys(SAMPLE_SOLUTION[cell - 1])

        printed = self.print_to_file(with_digits=False)
        info = subprocess.run(['pdfinfo', printed], stdout=subprocess.PIPE, check=True, timeout=30).stdout.decode()
        self.assertIn('Numorra - Easy #1', re.findall(r'^Title:\s+(.*)$', info, re.M))  # the job's name
        clues, clues_text = page_picture(printed)
        booklet, booklet_text = self.booklet_page()
        self.assertIn(CAPTION, clues_text)
        self.assertEqual(clues_text, booklet_text)
        self.assertEqual((clues.width, clues.height), (booklet.width, booklet.height))  # A4
        self.assertTrue(clues.data == booklet.data, 'the printed page differs from the booklet page')

        digits, digits_text = page_picture(self.print_to_file(with_digits=True))
        self.assertIn(CAPTION, digits_text)
        differing = [(x, y) for y in range(digits.height) for x in range(digits.width)
                     if digits.pixel(x, y) != clues.pixel(x, y)]
        self.assertTrue(differing, 'the player\'s digit is not on the page')
        xs, ys = [x for x, _ in differing], [y for _, y in differing]
        # Within one cell: the board spans about 7.3 inches, a cell 0.8.
        self.assertLess(max(xs) - min(xs), 0.8 * DPI)
        self.assertLess(max(ys) - min(ys), 0.8 * DPI)
        blue = sum(1 for x, y in differing if digits.pixel(x, y) == TYPED_BLUE)
        self.assertGreater(blue, 20, 'the player\'s digit is blue')


if __name__ == '__main__':
    unittest.main()
