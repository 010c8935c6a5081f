# SPDX-License-Identifier: GPL-3.0-or-later
"""The game played by ear: the real screen reader Orca follows the game under
Xvfb with a window manager (openbox), and what it says is read from its debug
log ("SPEECH OUTPUT" lines), step by step: every move, edit, refusal, hint,
Check, Show solution (clicked, or pressed by key where the focus stays on its
button) and new puzzle is heard once, in words a player understands, and a
whole puzzle can be played to the congratulation by ear.

Orca writes its log to a pseudo-terminal, which makes Python write it line by
line: what Orca said can be read as soon as it said it, without pressing
anything. Every step ends with a "marker": a press of Shift, which the game
ignores and Orca echoes ("left shift"), repeated until the echo is in the log;
whatever the step made Orca say comes before it. No key is pressed while a step
waits for words: a key that reaches Orca after one window lost the focus and
before Orca has handled the next one's activation makes Orca take that window
as active without presenting it (a message box would be heard only as its
"OK push button", not its text).
"""

import os
import pty
import re
import shutil
import subprocess
import threading
import time
import tty
import unittest

from harness import SAMPLE_GIVENS, SAMPLE_SOLUTION, Session, _end, poll, puzzle_file, puzzle_record

session = None
orca = None

MARKER_KEY = 'shift'
MARKER_ECHO = "SPEECH OUTPUT: 'left shift ' {"
# Markers come at most this often: Orca drops what it would say for keys that
# come faster than it handles them, and falls behind on a busy machine.
MARKER_INTERVAL = 0.1
SHOW_SOLUTION_TOOLTIP = ('Fill every cell that differs from the solution; the cells stay editable, '
                         'but this puzzle will not congratulate you any more')
# What Orca says, as opposed to its echo of a key ("'5 ' {...}").
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)'\{")


def cell_name(cell, digits, entered=()):
    """The name of cell 1-81 as the board tells it: digits is the grid as text."""
    row, column = divmod(cell - 1, 9)
    place = 'Row %d, column %d: ' % (row + 1, column + 1)
    digit = digits[cell - 1]
    if digit == '0':
        return place + 'empty'
    return place + digit + (', entry' if cell in entered else ', given')


class Orca:
    """Orca on the session's display and bus, with its own home and debug log."""

    def __init__(self, session):
        self.session = session
        self.home = session.folder('orca-home-')
        self.log_path = os.path.join(session.tmp, 'orca.log')
        self.processes = []
        self.read = 0  # where the next step's speech starts in the log
        self.last_marker = 0.0
        # Written to a file, Orca's log would leave Python's buffer in pieces
        # of some kilobytes; to a terminal it leaves it line by line. Raw: no
        # line ends turned into CR LF. The copier writes it into log_path.
        self.terminal, self.terminal_end = pty.openpty()
        tty.setraw(self.terminal_end)
        self.copier = threading.Thread(target=self._copy_log, daemon=True)
        self.copier.start()
        env = session.env({'HOME': self.home, 'XDG_RUNTIME_DIR': session.tmp})
        env.pop('GSETTINGS_BACKEND', None)
        try:
            # The session bus starts the accessibility bus when it is first asked for.
            log = '--debug-file=' + os.ttyname(self.terminal_end)
            for command in (['openbox'], ['orca', '--replace', log]):
                self.processes.append(subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            # Orca has started once it has registered for keys and events (its
            # log says "ORCA: Initialized"); a program that joins the bus while
            # Orca registers for keys can make that hang (the log says
            # "something has hung"), so the game starts only after it.
            def started():
                text = self.text()
                if 'TIMEOUT: something has hung' in text:
                    raise TimeoutError('Orca hung at its start')
                return 'ORCA: Initialized' in text
            poll(started, 30, 'Orca to start')
        except BaseException:
            self.close()
            raise

    def close(self):
        for process in reversed(self.processes):
            _end(process)
        self.processes = []
        if self.terminal_end >= 0:
            # With no writer left, reading the terminal ends once it is empty.
            os.close(self.terminal_end)
            self.terminal_end = -1
            self.copier.join(10)
            os.close(self.terminal)

    def _copy_log(self):
        with open(self.log_path, 'ab', buffering=0) as log:
            while True:
                try:
                    chunk = os.read(self.terminal, 65536)
                except OSError:  # EIO: every end of the terminal is closed
                    return
                if not chunk:
                    return
                log.write(chunk)

    def text(self):
        try:
            with open(self.log_path, encoding='utf-8', errors='replace') as log:
                return log.read()
        except FileNotFoundError:
            return ''

    def press_marker(self):
        """Presses the marker unless one was pressed a moment ago."""
        if time.monotonic() - self.last_marker >= MARKER_INTERVAL:
            self.session.xdotool('key', MARKER_KEY)
            self.last_marker = time.monotonic()

    def sync(self, start=None, timeout=20):
        """Presses the marker until its echo is in the log after start (by
        default where this step began); returns the end of that line."""
        start = self.read if start is None else start

        def echoed():
            self.press_marker()
            text = self.text()
            found = text.find(MARKER_ECHO, start)
            if found < 0:
                return None
            end = text.find('\n', found)
            return end + 1 if end >= 0 else None
        return poll(echoed, timeout, 'Orca to echo the marker key')

    def said(self, start, end):
        return [m.group(1).rstrip('.') for m in UTTERANCE.finditer(self.text()[start:end])]

    def ready(self, game):
        """Waits until Orca echoes keys, then moves the focus away from the
        board and back, so that Orca follows the board's selected cell
        whatever it made of the game's start."""
        self.read = self.sync()
        self.step(lambda: game.keys('Tab'), 'Easy')
        self.step(lambda: game.keys('shift+Tab'), 'Row 1, column 1: 5, given')
        self.settle()

    def settle(self, timeout=20):
        """Reads on until a marker comes with nothing said before it."""
        def quiet():
            start = self.read
            self.read = self.sync()
            return not self.said(start, self.read)
        poll(quiet, timeout, 'Orca to fall silent')

    def step(self, action, expected=None, timeout=20):
        """Runs action and returns what Orca said because of it.

        With expected, waits (bounded) until that was said before reading up
        to the next marker: the game and Orca may answer after a first marker.
        """
        start = self.read
        action()
        after = start if expected is None else self.wait_for(expected, start, timeout)
        self.read = self.sync(after)
        return self.said(start, self.read)

    def wait_for(self, words, start, timeout=20):
        """Waits until Orca said the words after start; returns where that line ends."""
        line = "SPEECH OUTPUT: '%s" % words

        def heard():
            text = self.text()
            found = text.find(line, start)
            if found >= 0 and text.find('\n', found) >= 0:
                return text.find('\n', found) + 1
            return None
        try:
            return poll(heard, timeout, 'Orca to say %r' % words)
        except TimeoutError as error:
            raise TimeoutError('%s; it said %r' % (error, self.said(start, len(self.text())))) from None


def setUpModule():
    for program in ('orca', 'openbox'):
        if not shutil.which(program):
            raise unittest.SkipTest('%s is not installed' % program)


def tearDownModule():
    close_session()


def close_session():
    global session, orca
    if orca:
        orca.close()
        # Orca's whole log, to see what it made of a failing step.
        keep = os.environ.get('NUMORRA_ORCA_LOG')
        if keep:
            shutil.copyfile(orca.log_path, keep)
    if session:
        session.close()
    session = orca = None


def start_listening(files, starts=3):
    """A display, a bus, Orca and the game, with Orca echoing keys.

    Should Orca still hang at its start or stay deaf, the whole session is
    made anew, a bounded number of times; what Orca says once it listens is
    what the test judges."""
    global session, orca
    for attempt in range(1, starts + 1):
        session = Session(atspi=True)
        try:
            orca = Orca(session)
            game = session.game_in_play(files)
            if game.title() != 'Numorra - Easy #1':
                raise AssertionError('the game shows %r' % game.title())
            orca.read = orca.sync(timeout=20)
            return game
        except TimeoutError:
            if attempt == starts:
                raise
            close_session()  # ends the game too


class PlayByEar(unittest.TestCase):
    def test_every_action_is_heard_once_and_a_whole_puzzle_can_be_played_by_ear(self):
        game = start_listening({'makkelijk.nmp': puzzle_file(1, [puzzle_record()])})
        self.addCleanup(game.stop)
        orca.ready(game)
        digits = list(SAMPLE_GIVENS)

        def heard(action, *expected):
            said = orca.step(action, expected[-1])
            self.assertEqual(said, list(expected))

        def heard_once(action, words):
            said = orca.step(action, words)
            self.assertEqual(said.count(words), 1, said)
            return said

        keys = game.keys
        # Moves: the new cell once (the first one too, after the board took
        # the focus); up and down the cell, not its row.
        heard(lambda: keys('Right'), 'Row 1, column 2: 3, given')
        heard(lambda: keys('Right'), 'Row 1, column 3: empty')
        heard(lambda: keys('Down'), 'Row 2, column 3: empty')
        heard(lambda: keys('Up'), 'Row 1, column 3: empty')
        # Edits: the cell and its new content; a clue stays and says so.
        heard(lambda: keys('9'), 'Row 1, column 3: 9, entry')
        heard(lambda: keys('BackSpace'), 'Row 1, column 3: empty')
        heard(lambda: keys('9'), 'Row 1, column 3: 9, entry')
        heard(lambda: keys('Left'), 'Row 1, column 2: 3, given')
        heard(lambda: keys('7'), 'Row 1, column 2: 3, clue, cannot be changed')
        heard(lambda: keys('Delete'), 'Row 1, column 2: 3, clue, cannot be changed')
        heard(lambda: keys('Right'), 'Row 1, column 3: 9, entry')
        # Check: the message box keeps its text (how much of the box Orca reads
        # as it opens is Orca's affair: Orca may handle the click only once the
        # box is active, take the box as its window then and present no more
        # than the focused button), then the marked cells once the board is back.
        said = orca.step(lambda: game.press_button('Check'))
        self.assertEqual(game.message_text(), '1 cell(s) wrong, marked red.')
        self.assertNotIn('Marked wrong: row 1, column 3', said)
        heard_once(lambda: game.dismiss_message(), 'Marked wrong: row 1, column 3')
        heard(lambda: keys('Right'), 'Row 1, column 4: empty')
        heard_once(lambda: keys('Tab'), 'Easy')
        heard_once(lambda: keys('shift+Tab'), 'Marked wrong: row 1, column 3')
        heard(lambda: keys('Left'), 'Row 1, column 3: 9, entry, marked wrong')
        # Hint, Show solution and New puzzle, by mouse: the focus stays on the board.
        heard(lambda: game.press_button('Hint'), 'Row 1, column 3: %s, revealed' % SAMPLE_SOLUTION[2])
        heard(lambda: game.press_button('Show solution'), 'Solution shown')
        # Show solution by key: the focus stays on the button, which says it;
        # back on the board nothing more of it is heard, nor the button's own words.
        heard_once(lambda: keys('Tab'), 'Easy')
        for button in ('New puzzle', 'Check', 'Hint'):
            heard_once(lambda: keys('Tab'), button + ' push button')
        said = heard_once(lambda: keys('Tab'), SHOW_SOLUTION_TOOLTIP)
        self.assertIn('Show solution push button', said)
        heard(lambda: keys('space'), 'Solution shown')
        revealed = 'Row 1, column 3: %s, revealed' % SAMPLE_SOLUTION[2]
        said = orca.step(lambda: keys(*['shift+Tab'] * 5), revealed)
        self.assertEqual(said[-1], revealed)
        self.assertNotIn('Solution shown', said)
        self.assertNotIn(SHOW_SOLUTION_TOOLTIP, said)
        heard(lambda: game.press_button('New puzzle'), 'Numorra - Easy #1')  # the same title again

        # The whole puzzle by keys: along each row, down, back along the next.
        heard(lambda: keys('Left'), 'Row 1, column 2: 3, given')
        heard(lambda: keys('Left'), 'Row 1, column 1: 5, given')
        expected = []
        pressed = []
        entered = set()
        cell = 1
        for row in range(9):
            columns = range(9) if row % 2 == 0 else range(8, -1, -1)
            for i, column in enumerate(columns):
                if i > 0 or row > 0:
                    cell = row * 9 + column + 1
                    pressed.append('Down' if i == 0 else ('Right' if row % 2 == 0 else 'Left'))
                    expected.append(cell_name(cell, digits, entered))
                if digits[cell - 1] == '0':
                    digits[cell - 1] = SAMPLE_SOLUTION[cell - 1]
                    entered.add(cell)
                    pressed.append(SAMPLE_SOLUTION[cell - 1])
                    expected.append(cell_name(cell, digits, entered))
        # The last digit ends the game: its message box takes the focus.
        last = max(i for i, key in enumerate(pressed) if key.isdigit())
        pressed, expected = pressed[:last + 1], expected[:last + 1]
        # At a player's pace: each key once Orca said what the one before did.
        def play():
            position = orca.read
            for key, words in zip(pressed, expected):
                keys(key)
                position = orca.wait_for(words, position)
        said = orca.step(play, 'Congratulations, the puzzle is solved!')
        self.assertEqual(said[:len(expected)], expected)
        self.assertEqual(said[len(expected):].count('Congratulations, the puzzle is solved!'), 1, said)
        self.assertFalse([words for words in said[len(expected):] if words.startswith('Row ')], said)


if __name__ == '__main__':
    unittest.main()
