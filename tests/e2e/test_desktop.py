# SPDX-License-Identifier: GPL-3.0-or-later
"""The game as a desktop application, in the real window: readable text under
a dark theme, a board drawn at the screen's scale, icons in the message boxes,
the window's icon and class, the board told to screen readers, the Tab order
and the keyboard shortcuts of the play buttons."""

import configparser
import html.parser
import os
import shutil
import subprocess
import unittest
import urllib.parse

from harness import (SAMPLE_GIVENS, SAMPLE_SOLUTION, Picture, cell_point, contrast, digit_pixels, game_binary,
                     luminance, module_session, poll, puzzle_record, solution, wrong_digit)

# Large enough for the window at scale 2 (1280 x 880 device pixels at 200, 200).
session, setUpModule, tearDownModule = module_session(atspi=True, screen='2048x1536x24')

GREEN = (32, 128, 32)
BLUE = (0, 80, 192)
OPEN_CELLS = [cell for cell in range(1, 82) if SAMPLE_GIVENS[cell - 1] == '0']
LEVEL_LABELS = ['Easy', 'Medium', 'Hard', 'Expert']


def wait_shot(game, predicate, what, wid=None):
    return poll(lambda: (lambda shot: shot if predicate(shot) else None)(game.screenshot(wid)), what=what)


def text_contrast(shot, box):
    """Contrast between the darkest pixel of the box (the text's stems) and white."""
    x0, y0, width, height = box
    darkest = min((shot.pixel(x, y) for y in range(y0, y0 + height) for x in range(x0, x0 + width)),
                  key=luminance)
    return contrast(darkest, (255, 255, 255))


def icon_pixels(shot):
    """Pixels left of a message box's text that stand out from its background: its icon."""
    background = shot.pixel(2, 2)
    return sum(1 for y in range(0, 70) for x in range(0, 90)
               if max(abs(a - b) for a, b in zip(shot.pixel(x, y), background)) > 40)


class Theme(unittest.TestCase):
    def test_the_right_column_reads_dark_on_white_under_any_theme(self):
        # The radio labels start right of their indicators (x 440-460).
        boxes = {name: (468, 32 + 26 * i, 80, 20) for i, name in enumerate(LEVEL_LABELS)}
        boxes['information text'] = (440, 302, 180, 60)
        for theme in ('Adwaita', 'Adwaita:dark', 'HighContrast'):
            game = session.sample_game({'GTK_THEME': theme})
            try:
                # The window, then the text's own background, painted white.
                game.wait_pixel(620, 20, 'FFFFFF')
                shot = game.wait_pixel(620, 330, 'FFFFFF')
                for name, box in boxes.items():
                    self.assertGreaterEqual(text_contrast(shot, box), 7.0, '%s under %s' % (name, theme))
            finally:
                game.stop()


class Scale(unittest.TestCase):
    """At GDK_SCALE=2 the board is drawn at 728 x 728 device pixels, exactly as
    the drawing code draws a 728-pixel picture at that scale."""

    def snapshot(self, selected, digits, states, path):
        binary = os.environ.get('NUMORRA_SNAPSHOT_BIN') or os.path.join(
            os.environ.get('NUMORRA_BUILD_DIR', ''), 'tests', 'board_snapshot')
        if not os.access(binary, os.X_OK):
            self.skipTest('no board_snapshot binary (set NUMORRA_SNAPSHOT_BIN)')
        subprocess.run([binary, path, '728', '2', str(selected), digits, states, '0' * 81], check=True,
                       timeout=30)
        blob = subprocess.run(['convert-im6.q16', path, '-depth', '8', 'ppm:-'], stdout=subprocess.PIPE,
                              check=True, timeout=30).stdout
        return Picture.from_ppm(blob)

    def test_board_pixels_match_the_drawing_at_728_and_clicks_land_on_their_cell(self):
        game = session.sample_game({'GDK_SCALE': '2'})
        self.addCleanup(game.stop)
        wid = game.main_window()
        self.assertEqual(game.geometry(wid), (200, 200, 1280, 880))
        cell = OPEN_CELLS[12]
        row, column = divmod(cell - 1, 9)
        # The middle of the cell in device pixels: canvas at (60, 60), 80 a cell.
        game.click(60 + 4 + 80 * column + 40, 60 + 4 + 80 * row + 40)
        digit = wrong_digit(cell)
        game.keys(digit)

        digits = list(SAMPLE_GIVENS)
        digits[cell - 1] = digit
        digits = ''.join(digits)
        states = ''.join('1' if ch != '0' else '0' for ch in SAMPLE_GIVENS)
        expected = self.snapshot(cell, digits, states, os.path.join(session.folder('snapshot-'), 'board.png'))

        def board(shot):
            return bytes(b for y in range(60, 60 + 728) for b in shot.data[(y * shot.width + 60) * 3:
                                                                            (y * shot.width + 60 + 728) * 3])
        holder = []

        def matches():
            shot = game.screenshot(wid)
            holder[:] = [board(shot)]
            return holder[0] == expected.data
        try:
            poll(matches, what='the board to match the 728-pixel drawing')
        except TimeoutError:
            got = holder[0]
            differ = [i // 3 for i in range(0, len(got), 3) if got[i:i + 3] != expected.data[i:i + 3]]
            self.fail('%d pixels differ, the first at %s' % (len(differ), divmod(differ[0], 728)[::-1]))


class MessageIcons(unittest.TestCase):
    def message_shot(self, game):
        wid = game.message_window()
        shot = poll(lambda: (lambda s: s if s.hex(5, 5) != '000000' else None)(session.screenshot(wid)),
                    what='the message box painted')
        return wid, shot

    def icons_of(self, game):
        alert = game.find_accessible('alert')
        pyatspi = session.atspi()
        return pyatspi.findAllDescendants(alert, lambda a: a.getRoleName() == 'icon')

    def test_warning_and_information_show_their_icon_and_check_none(self):
        # The missing-file warning.
        game = session.start_game()
        self.addCleanup(game.stop)
        _, shot = self.message_shot(game)
        self.assertGreater(icon_pixels(shot), 100, 'the warning icon')
        self.assertEqual(len(self.icons_of(game)), 1)
        game.dismiss_message()
        game.stop()

        # The congratulation: a puzzle with one empty cell, completed.
        solved = SAMPLE_SOLUTION
        givens = '0' + solved[1:]
        game = session.sample_game(records=[puzzle_record(givens, solved)])
        self.addCleanup(game.stop)
        game.click_cell(1)
        game.keys(solved[0])
        self.assertEqual(game.message_text(), 'Congratulations, the puzzle is solved!')
        _, shot = self.message_shot(game)
        self.assertGreater(icon_pixels(shot), 100, 'the information icon')
        self.assertEqual(len(self.icons_of(game)), 1)
        game.dismiss_message()

        # Check's answer stands alone.
        game.press_button('Check')
        self.assertEqual(game.message_text(), 'No mistakes found.')
        self.assertEqual(self.icons_of(game), [])
        game.dismiss_message()


class DesktopIdentity(unittest.TestCase):
    def test_window_icon_and_class_match_the_desktop_entry(self):
        source = os.environ.get('NUMORRA_SOURCE_DIR',
                                os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(os.path.join(source, 'assets', 'org.numorra.Numorra.desktop'))
        wm_class = entry['Desktop Entry']['StartupWMClass']

        game = session.sample_game()
        self.addCleanup(game.stop)
        wid = game.main_window()
        instance, klass = bytes(session.window_property(wid, 'WM_CLASS')).rstrip(b'\0').split(b'\0')
        self.assertEqual(instance, b'numorra')
        self.assertEqual(klass.decode(), wm_class)

        icon = list(session.window_property(wid, '_NET_WM_ICON'))
        sizes = []
        while icon:
            width, height = icon[0], icon[1]
            sizes.append((width, height))
            icon = icon[2 + width * height:]
        for size in (16, 24, 32, 48, 64, 128):
            self.assertIn((size, size), sizes)


class Accessibility(unittest.TestCase):
    def board(self, game):
        return game.find_accessible('table', 'Sudoku board')

    def wait_description(self, game, text):
        holder = []

        def read():
            board = self.board(game)
            # Read afresh: the accessibility client caches what it read last.
            board.clear_cache()
            holder[:] = [board.description]
            return holder[0] == text
        poll(read, what=lambda: 'the board description %r (last %r)' % (text, holder[0] if holder else None))

    def focused_name(self, game):
        pyatspi = session.atspi()
        found = pyatspi.findAllDescendants(game.accessible_app(),
                                           lambda a: a.getState().contains(pyatspi.STATE_FOCUSED))
        return found[0].name if found else None

    def test_the_board_describes_the_selected_cell_after_every_step(self):
        game = session.sample_game()
        self.addCleanup(game.stop)
        cell = OPEN_CELLS[0]  # row 1, column 3
        game.click_cell(cell)
        self.wait_description(game, 'Row 1, column 3: empty')
        game.keys('Left', 'Left')
        self.wait_description(game, 'Row 1, column 1: %s, given' % SAMPLE_GIVENS[0])
        game.keys('Right', 'Right')
        self.wait_description(game, 'Row 1, column 3: empty')
        digit = wrong_digit(cell)
        game.keys(digit)
        self.wait_description(game, 'Row 1, column 3: %s, entry' % digit)
        game.press_button('Check')
        self.assertEqual(game.message_text(), '1 cell(s) wrong, marked red.')
        game.dismiss_message()
        self.wait_description(game, 'Row 1, column 3: %s, entry, marked wrong' % digit)
        game.press_button('Hint')
        self.wait_description(game, 'Row 1, column 3: %s, revealed' % solution(cell))

    def test_the_board_is_a_table_of_cells_that_follows_the_selection(self):
        pyatspi = session.atspi()
        game = session.sample_game()
        self.addCleanup(game.stop)
        board = self.board(game)
        self.assertEqual(board.childCount, 81)
        table = board.queryTable()
        self.assertEqual((table.nRows, table.nColumns), (9, 9))
        self.assertEqual(table.getAccessibleAt(0, 0).name, 'Row 1, column 1: %s, given' % SAMPLE_GIVENS[0])
        self.assertEqual(table.getAccessibleAt(8, 8).getRoleName(), 'table cell')

        cell = OPEN_CELLS[1]  # row 1, column 4
        row, column = divmod(cell - 1, 9)
        game.click_cell(cell)
        game.keys('Down', 'Up')
        digit = wrong_digit(cell)
        game.keys(digit)

        def state_of(row, column):
            item = table.getAccessibleAt(row, column)
            item.clear_cache()
            return item.name, item.getState().contains(pyatspi.STATE_SELECTED), \
                item.getState().contains(pyatspi.STATE_FOCUSED)
        expected = ('Row %d, column %d: %s, entry' % (row + 1, column + 1, digit), True, True)
        poll(lambda: state_of(row, column) == expected, what='the typed cell selected and named')
        self.assertEqual(state_of(row + 1, column)[1:], (False, False))
        # The cell's square on the screen is the one the player sees.
        extents = table.getAccessibleAt(row, column).queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        self.assertEqual((extents.x, extents.y, extents.width, extents.height),
                         (30 + 2 + 40 * column, 30 + 2 + 40 * row, 40, 40))

    def test_tab_follows_the_reading_order(self):
        game = session.sample_game()
        self.addCleanup(game.stop)
        game.click_cell(1)
        poll(lambda: self.focused_name(game) == 'Sudoku board', what='the board focused')
        # The levels are one stop, at the chosen level; arrows move within them.
        order = ['Easy', 'New puzzle', 'Check', 'Hint', 'Show solution', 'About Numorra', 'Sudoku board']
        for name in order:
            game.keys('Tab')
            poll(lambda: self.focused_name(game) == name, what='%s focused (now %r)' % (name, self.focused_name(game)))

    def test_about_is_a_dialog(self):
        game = session.sample_game()
        self.addCleanup(game.stop)
        game.press_button('About Numorra')
        about = game.find_accessible('dialog', 'About')
        self.assertEqual(about.getRoleName(), 'dialog')
        session.xdotool('windowfocus', '--sync', game.find_window('^About$'))
        game.keys('Escape')
        poll(lambda: not game.windows('^About$'), what='the About dialog to close')


class LeanStart(unittest.TestCase):
    def gl_loaded(self, env):
        # GTK skips setting GL up when an earlier program left the visuals it
        # chose on the root window: start as the first GTK program does.
        x11 = session.xlib()
        x11.screen().root.delete_property(x11.intern_atom('GDK_VISUALS'))
        x11.sync()
        game = session.sample_game(env)
        try:
            with open('/proc/%d/maps' % game.pid) as maps:
                return any('libGLX_mesa' in line or '_dri.so' in line for line in maps)
        finally:
            game.stop()

    def test_gl_stays_unloaded_unless_the_user_asks_for_it(self):
        self.assertFalse(self.gl_loaded(None))
        # A GDK_GL of the user's own is left alone (any value but "disable" sets GL up).
        if not self.gl_loaded({'GDK_GL': 'debug'}):
            self.skipTest('GTK sets up no GL on this display')


class PageLinks(html.parser.HTMLParser):
    """The pages an HTML page links to (a) and the pictures it shows (img), as paths."""

    def __init__(self, page):
        super().__init__()
        self.folder, self.links, self.pictures = os.path.dirname(page), [], []
        with open(page, encoding='utf-8') as f:
            self.feed(f.read())

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        target = attrs.get('href') if tag == 'a' else attrs.get('src') if tag == 'img' else None
        if target and '://' not in target and not target.startswith('#'):
            path = os.path.normpath(os.path.join(self.folder, urllib.parse.unquote(target.split('#')[0])))
            (self.links if tag == 'a' else self.pictures).append(path)


def clicks_to(start, name):
    """The shortest way by links from the page start to a page called name: the pages
    clicked, in order (the last is that page), or [] when none leads there."""
    ways, todo = {start: []}, [start]
    while todo:
        page = todo.pop(0)
        for link in PageLinks(page).links:
            if link in ways or not link.endswith('.html') or not os.path.isfile(link):
                continue
            ways[link] = ways[page] + [link]
            if os.path.basename(link) == name:
                return ways[link]
            todo.append(link)
    return []


def pictures_of(page):
    """The pictures an HTML page shows that exist beside it."""
    return [path for path in PageLinks(page).pictures if os.path.isfile(path)]


def help_viewer(env):
    """The desktop file of the default handler of help: URIs under this environment, or ''."""
    script = ('from gi.repository import Gio\n'
              'viewer = Gio.AppInfo.get_default_for_uri_scheme("help")\n'
              'print(viewer.get_id() if viewer else "")\n')
    return subprocess.run(['/usr/bin/python3', '-c', script], env=dict(os.environ, **env), stdout=subprocess.PIPE,
                          check=True, timeout=30).stdout.decode().strip()


def html_viewers(env, kind='text/html'):
    """The desktop files of the applications for web pages (text/html), or of another kind, under this
    environment."""
    script = ('from gi.repository import Gio\n'
              'print(" ".join(app.get_id() for app in Gio.AppInfo.get_all_for_type("%s")))\n' % kind)
    return subprocess.run(['/usr/bin/python3', '-c', script], env=dict(os.environ, **env), stdout=subprocess.PIPE,
                          check=True, timeout=30).stdout.decode().split()


def removed_associations(kinds):
    """A mimeapps.list section that takes every application of each kind away."""
    lines = ['%s=%s' % (kind, ''.join(app + ';' for app in html_viewers({}, kind))) for kind in kinds]
    return '[Removed Associations]\n%s\n' % '\n'.join(lines)


def recording_application(name, mime_types, hidden=()):
    """An application of the test's own, the default for mime_types in a
    data and config folder of its own, which writes down what it was asked
    to open; the system's applications of the hidden kinds are taken away
    there. Returns the folder and a function that gives what was asked
    (None before it is asked), each time anew."""
    data = session.folder('data-')
    opened = os.path.join(data, 'opened')
    os.makedirs(os.path.join(data, 'applications'))
    with open(os.path.join(data, 'applications', 'test-recorder.desktop'), 'w') as f:
        f.write('[Desktop Entry]\nType=Application\nName=%s\n'
                'Exec=sh -c \'echo "$1" > %s\' recorder %%u\n'
                'MimeType=%s;\n' % (name, opened, ';'.join(mime_types)))
    with open(os.path.join(data, 'mimeapps.list'), 'w') as f:
        f.write('[Default Applications]\n%s=test-recorder.desktop\n' % mime_types[0])
        if hidden:
            f.write(removed_associations(hidden))

    def asked():
        if not os.path.exists(opened):
            return None
        with open(opened) as f:
            text = f.read().strip() or None
        if text:
            os.remove(opened)  # the next open is written anew
        return text
    return data, asked


class Shortcuts(unittest.TestCase):
    def test_each_play_button_has_its_shortcut(self):
        game = session.sample_game()
        self.addCleanup(game.stop)
        # The tooltips, which screen readers read as the descriptions, name them.
        for label, keys in (('New puzzle', 'Ctrl+N'), ('Check', 'Ctrl+K'), ('Hint', 'Ctrl+H')):
            self.assertIn('(%s)' % keys, game.find_accessible('push button', label).description)
        # Show solution has none; its tooltip says what it does and what it leaves.
        self.assertEqual(game.find_accessible('push button', 'Show solution').description,
                         'Fill every cell that differs from the solution; the cells stay editable, '
                         'but this puzzle will not congratulate you any more')
        wrong, right = OPEN_CELLS[3], OPEN_CELLS[4]
        game.click_cell(right)
        game.keys(solution(right))
        game.click_cell(wrong)
        game.keys(wrong_digit(wrong))
        wait_shot(game, lambda s: digit_pixels(s, wrong, BLUE) > 10, 'the wrong digit')

        game.keys('ctrl+k')  # Check
        self.assertEqual(game.message_text(), '1 cell(s) wrong, marked red.')
        game.dismiss_message()

        game.keys('ctrl+h')  # Hint: the selected wrong cell gets its solution
        wait_shot(game, lambda s: digit_pixels(s, wrong, GREEN) > 10, 'the hint in green')

        # One modifier more than the hint, or a near slip, shows nothing: a
        # second hint would fill a random cell, the solution all of them.
        game.keys('ctrl+shift+h', 'shift+h', 'ctrl+s')
        game.keys('ctrl+k')  # answered after the keys before it: nothing is wrong now
        self.assertEqual(game.message_text(), 'No mistakes found.')
        game.dismiss_message()
        shot = game.screenshot()
        self.assertEqual([c for c in OPEN_CELLS if digit_pixels(shot, c, GREEN) > 10], [wrong], 'the hint alone')

        game.press_button('Show solution')
        shot = wait_shot(game, lambda s: all(digit_pixels(s, c, GREEN) > 10 for c in OPEN_CELLS if c != right),
                         'the whole solution in green')
        self.assertGreater(digit_pixels(shot, right, BLUE), 10)

        game.keys('ctrl+n')  # New puzzle: the same one from its file, with no entries
        wait_shot(game, lambda s: all(digit_pixels(s, c, GREEN) == 0 and digit_pixels(s, c, BLUE) == 0
                                      for c in OPEN_CELLS), 'a fresh puzzle')

    def test_ctrl_q_and_ctrl_w_close_the_game_as_its_close_button(self):
        for keys in ('ctrl+q', 'ctrl+w'):
            with self.subTest(keys=keys):
                game = session.sample_game()
                self.addCleanup(game.stop)
                game.click_cell(OPEN_CELLS[0])
                game.keys(keys)
                self.assertEqual(game.wait_exit(), 0)

    def test_f1_with_nothing_to_show_the_help_says_what_to_install(self):
        # Neither a help viewer nor a web browser: the user's own choices
        # take every application the system has for web pages and help away.
        config = session.folder('config-')
        with open(os.path.join(config, 'mimeapps.list'), 'w') as f:
            f.write(removed_associations(('text/html', 'x-scheme-handler/help')))
        env = {'XDG_DATA_HOME': config, 'XDG_CONFIG_HOME': config}
        if help_viewer(env) or html_viewers(env):
            self.skipTest('cannot hide the help viewer or web browser installed here')
        game = session.sample_game(env)
        self.addCleanup(game.stop)
        game.click_cell(OPEN_CELLS[0])
        game.keys('F1')
        text = game.message_text()
        game.dismiss_message()
        self.assertIn('Neither a help viewer nor a web browser is installed', text)
        self.assertIn('apt install yelp', text)
        self.assertIn('man numorra', text)

    def test_f1_without_a_help_viewer_opens_the_html_help_of_the_players_language_in_the_browser(self):
        # A tree of the game's own (games/, share/) with the build's catalogues
        # and the HTML help in English and Dutch, none in German; a web browser
        # of the test's own, which writes down what it was asked to open, and
        # no help viewer (the user's choices take the system's away).
        build = os.environ.get('NUMORRA_BUILD_DIR', os.path.dirname(game_binary()))
        tree = os.path.realpath(session.folder('tree-'))
        os.makedirs(os.path.join(tree, 'games'))
        program = os.path.join(tree, 'games', 'numorra')
        shutil.copy2(game_binary(), program)
        os.makedirs(os.path.join(tree, 'share', 'numorra', 'help'))
        os.symlink(os.path.join(build, 'locale'), os.path.join(tree, 'share', 'locale'))
        for language in ('C', 'nl'):
            shutil.copytree(os.path.join(build, 'help', 'html', language),
                            os.path.join(tree, 'share', 'numorra', 'help', language))
        data, asked = recording_application('Web browser', ['text/html', 'x-scheme-handler/http'],
                                            hidden=('x-scheme-handler/help',))
        env = {'XDG_DATA_HOME': data, 'XDG_CONFIG_HOME': data}
        if help_viewer(env):
            self.skipTest('a help viewer is installed: %s' % help_viewer(env))
        for locale, language in (('nl_NL.UTF-8', 'nl'), ('de_DE.UTF-8', 'C')):
            with self.subTest(locale=locale):
                game = session.sample_game(dict(env, LC_ALL=locale, LANGUAGE=''), binary=program)
                try:
                    game.click_cell(OPEN_CELLS[0])
                    game.keys('F1')
                    asked_for = poll(asked, what='the web browser started')
                    # The file:// URI, or its path: GIO gives a browser that
                    # names no URI schemes of its own the path.
                    if asked_for.startswith('file://'):
                        asked_for = urllib.parse.unquote(asked_for[len('file://'):])
                    page = os.path.join(tree, 'share', 'numorra', 'help', language, 'index.html')
                    self.assertEqual(asked_for, page)
                    self.assertEqual(game.windows('^Numorra$'), [], 'no message box')
                    # From there a technique's page is a click away, its
                    # picture beside it.
                    path = clicks_to(page, 'swordfish.html')
                    self.assertTrue(0 < len(path) <= 2, path)
                    pictures = pictures_of(path[-1])
                    self.assertEqual([os.path.basename(p) for p in pictures], ['swordfish.svg'])
                    with open(pictures[0]) as f:
                        self.assertIn('<svg', f.read(1000))
                finally:
                    game.stop()

    def test_f1_opens_help_numorra_in_the_help_viewer(self):
        # A help viewer of the test's own, which writes down what it was asked to open.
        data, asked = recording_application('Help viewer', ['x-scheme-handler/help'])
        game = session.sample_game({'XDG_DATA_DIRS': data, 'XDG_DATA_HOME': data, 'XDG_CONFIG_HOME': data})
        self.addCleanup(game.stop)
        game.click_cell(OPEN_CELLS[0])
        game.keys('F1')
        self.assertEqual(poll(asked, what='the help viewer started'), 'help:numorra')
        self.assertEqual(game.windows('^Numorra$'), [], 'no message box')

if __name__ == '__main__':
    unittest.main()
