# SPDX-License-Identifier: GPL-3.0-or-later
"""Driving the real game under Xvfb, as a person would.

One `Session` per test module: it owns an Xvfb server (and, with atspi=True,
a private D-Bus session bus for the accessibility tree) and ends every process
it started. `Session.start_game()` runs the numorra binary; the returned `Game`
finds its windows, clicks and types through xdotool, reads pixels of
screenshots (ImageMagick), sends WM_DELETE_WINDOW as a window manager would
(python3-xlib) and reads dialog texts and radio states through AT-SPI.

Every wait is a poll in 10 ms steps with a deadline, never a blind sleep.
A test module sets nothing up itself: the display, the bus, the environment,
temporary folders (`Session.folder`) and the games all come from here.

    from harness import module_session

    session, setUpModule, tearDownModule = module_session(atspi=False)

    game = session.start_game()          # in a fresh temporary directory
    wid = game.main_window()
    game.dismiss_message()               # the missing-puzzle-file warning
    shot = game.screenshot(wid)
    shot.hex(30 + 2, 30 + 2)             # -> 'FFFFFF'
    game.close_window(wid)
    game.wait_exit()                     # -> 0
"""

import os
import re
import select
import shutil
import subprocess
import tempfile
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import puzzle_files  # noqa: E402

STEP = 0.01       # seconds between two polls
TIMEOUT = 10.0    # default bound of every wait

BOARD_ORIGIN = (30, 30)  # the canvas inside the main window's client area
MAIN_TITLE = 'Numorra'
SELECTED_CELL = 'B4DCFF'  # the selected cell's fill


def _tool(*names):
    for name in names:
        path = shutil.which(name)
        if path:
            return path
    raise RuntimeError('none of %s is installed' % ', '.join(names))


def poll(predicate, timeout=TIMEOUT, what='a condition'):
    """Calls predicate every 10 ms until it returns a true value, which is returned.
    `what` names the wait in the error; a function giving that text is called
    only then, so it can tell what was seen last."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError('timed out after %.1f s waiting for %s' % (timeout, what() if callable(what) else what))
        time.sleep(STEP)


def game_binary():
    path = os.environ.get('NUMORRA_BIN')
    if not path:
        build = os.environ.get('NUMORRA_BUILD_DIR', '')
        path = os.path.join(build, 'numorra')
    if not os.access(path, os.X_OK):
        raise unittest.SkipTest('no numorra binary (set NUMORRA_BIN)')
    return os.path.abspath(path)


# A solved grid and a puzzle of it (30 clues), row by row, 0 = empty.
SAMPLE_SOLUTION = (
    '534678912' '672195348' '198342567'
    '859761423' '426853791' '713924856'
    '961537284' '287419635' '345286179')
SAMPLE_GIVENS = (
    '530070000' '600195000' '098000060'
    '800060003' '400803001' '700020006'
    '060000280' '000419005' '000080079')


def puzzle_record(givens=SAMPLE_GIVENS, solution=SAMPLE_SOLUTION, technique=1, given_count=None):
    """One 164-byte puzzle record: givens, solution (81 digits each), clue count, technique."""
    return puzzle_files.record([int(ch) for ch in givens], [int(ch) for ch in solution], given_count, technique)


def puzzle_file(level, records):
    """The bytes of a puzzle file of this level (1-4) holding these records."""
    return puzzle_files.encode(level, records)


def cell_point(cell, inset=5):
    """Window pixel inset from the top-left of cell 1-81: clear of lines and of the digit at 5-6."""
    row, column = divmod(cell - 1, 9)
    return BOARD_ORIGIN[0] + 2 + 40 * column + inset, BOARD_ORIGIN[1] + 2 + 40 * row + inset


def cell_box(cell, inset=3):
    """(x, y, width, height) of the inside of cell 1-81, clear of every line."""
    x, y = cell_point(cell, inset)
    return x, y, 40 - 2 * inset + 1, 40 - 2 * inset + 1


def count_colour(shot, box, colour):
    """How many pixels of the box have exactly this (r, g, b) colour."""
    x0, y0, width, height = box
    return sum(1 for y in range(y0, y0 + height) for x in range(x0, x0 + width)
               if shot.pixel(x, y) == colour)


def solution(cell):
    """The sample puzzle's answer in cell 1-81, as the key to type."""
    return SAMPLE_SOLUTION[cell - 1]


def wrong_digit(cell):
    """A digit that is wrong in cell 1-81 of the sample puzzle."""
    return str(int(solution(cell)) % 9 + 1)


def digit_pixels(shot, cell, colour):
    """How many pixels of the cell's middle have exactly this digit colour."""
    x, y = cell_point(cell, 6)
    return count_colour(shot, (x, y, 28, 28), colour)


def luminance(rgb):
    """Relative luminance (WCAG) of an (r, g, b) colour, 0-1."""
    def channel(c):
        c /= 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    """Contrast ratio (WCAG) of two colours, 1-21."""
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


class Picture:
    """An RGB screenshot; pixel(x, y) -> (r, g, b), hex(x, y) -> 'RRGGBB'."""

    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = data

    @classmethod
    def from_ppm(cls, blob):
        # P6 header: magic, width, height, maxval, each followed by whitespace;
        # comments do not occur in ImageMagick's output.
        fields = []
        pos = 0
        while len(fields) < 4:
            while blob[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not blob[pos:pos + 1].isspace():
                pos += 1
            fields.append(blob[start:pos])
        pos += 1
        if fields[0] != b'P6' or int(fields[3]) != 255:
            raise ValueError('not an 8-bit PPM picture')
        width, height = int(fields[1]), int(fields[2])
        data = blob[pos:pos + width * height * 3]
        if len(data) != width * height * 3:
            raise ValueError('short PPM picture')
        return cls(width, height, data)

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise IndexError('pixel (%d, %d) outside %dx%d' % (x, y, self.width, self.height))
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def hex(self, x, y):
        return '%02X%02X%02X' % self.pixel(x, y)

    def dark_share(self, x, y, width, height, threshold=128):
        """Share of pixels in the rectangle whose grey level is below threshold."""
        dark = 0
        for yy in range(y, y + height):
            for xx in range(x, x + width):
                r, g, b = self.pixel(xx, yy)
                if (r * 299 + g * 587 + b * 114) // 1000 < threshold:
                    dark += 1
        return dark / float(width * height)


class SharedSession:
    """A test module's one Session, opened by the module's setUpModule and
    closed by its tearDownModule; in between it answers as that Session."""

    def __init__(self, prepare=None, **options):
        self._prepare = prepare
        self._options = options
        self._session = None

    def open(self):
        if self._session is None:
            self._session = Session(**self._options)
            if self._prepare:
                try:
                    self._prepare(self)
                except BaseException:  # tearDownModule does not run after a failed setUpModule
                    self.close()
                    raise
        return self._session

    def close(self):
        if self._session is not None:
            self._session.close()
            self._session = None

    def __getattr__(self, name):
        if name.startswith('_'):
            raise AttributeError(name)
        if self._session is None:
            raise RuntimeError('the module\'s session is not open: setUpModule did not run')
        return getattr(self._session, name)


def module_session(prepare=None, **options):
    """The set-up of a test module, in one line:

        session, setUpModule, tearDownModule = module_session(atspi=True)

    `options` are Session's; `prepare(session)`, if given, runs once the
    session is open (it may skip the module with unittest.SkipTest), and
    what it leaves in a `session.folder()` goes with the session."""
    shared = SharedSession(prepare, **options)
    return shared, shared.open, shared.close


class Session:
    """An Xvfb server (and optionally a D-Bus session bus for AT-SPI) shared by a test module."""

    def __init__(self, atspi=False, screen='1024x768x24'):
        self.games = []
        self.xvfb = None
        self.bus = None
        self.bus_address = None
        self.tmp = tempfile.mkdtemp(prefix='numorra-e2e-')
        self._xlib = None
        self._pyatspi = None
        try:
            self._start_xvfb(screen)
            if atspi:
                self._start_bus()
        except BaseException:
            self.close()
            raise

    # -- servers -------------------------------------------------------------

    def _start_xvfb(self, screen):
        read_end, write_end = os.pipe()
        try:
            with open(os.path.join(self.tmp, 'xvfb.log'), 'wb') as log:
                self.xvfb = subprocess.Popen(
                    [_tool('Xvfb'), '-displayfd', str(write_end), '-screen', '0', screen,
                     '-nolisten', 'tcp', '-noreset'],
                    pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                    stdout=subprocess.DEVNULL, stderr=log)
            os.close(write_end)
            write_end = -1
            number = b''
            deadline = time.monotonic() + TIMEOUT
            while not number.endswith(b'\n'):
                left = deadline - time.monotonic()
                if left <= 0 or self.xvfb.poll() is not None:
                    raise RuntimeError('Xvfb did not start')
                ready, _, _ = select.select([read_end], [], [], left)
                if ready:
                    chunk = os.read(read_end, 16)
                    if not chunk:
                        raise RuntimeError('Xvfb did not report its display')
                    number += chunk
        finally:
            os.close(read_end)
            if write_end >= 0:
                os.close(write_end)
        self.display = ':' + number.decode().strip()

    def _start_bus(self):
        # A private session bus, started with DISPLAY set so that the
        # accessibility bus it activates talks to our Xvfb.
        env = dict(os.environ, DISPLAY=self.display)
        with open(os.path.join(self.tmp, 'dbus.log'), 'wb') as log:
            self.bus = subprocess.Popen(
                [_tool('dbus-daemon'), '--session', '--nofork', '--nopidfile', '--print-address=1'],
                env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=log)
        ready, _, _ = select.select([self.bus.stdout], [], [], TIMEOUT)
        if not ready:
            raise RuntimeError('dbus-daemon did not start')
        self.bus_address = self.bus.stdout.readline().decode().strip()
        if not self.bus_address:
            raise RuntimeError('dbus-daemon gave no address')
        # pyatspi finds the accessibility bus through the session bus of this
        # process, so both must be set before it is first imported.
        os.environ['DBUS_SESSION_BUS_ADDRESS'] = self.bus_address
        os.environ['DISPLAY'] = self.display
        os.environ.pop('NO_AT_BRIDGE', None)

    def close(self):
        for game in self.games:
            game.stop()
        self.games = []
        if self.bus is not None:
            _end(self.bus)
            self.bus.stdout.close()
            self.bus = None
        if self._xlib is not None:
            try:
                self._xlib.close()
            except Exception:
                pass
            self._xlib = None
        if self.xvfb is not None:
            _end(self.xvfb)
            self.xvfb = None
        shutil.rmtree(self.tmp, ignore_errors=True)

    # -- the game ------------------------------------------------------------

    def env(self, extra=None):
        """The environment a program on this display runs with."""
        env = dict(os.environ)
        env['DISPLAY'] = self.display
        env['GSETTINGS_BACKEND'] = 'memory'
        env['XDG_RUNTIME_DIR'] = self.tmp
        env.pop('WAYLAND_DISPLAY', None)
        env.pop('GDK_BACKEND', None)
        env.pop('GTK_MODULES', None)
        if self.bus_address:
            env['DBUS_SESSION_BUS_ADDRESS'] = self.bus_address
            env.pop('NO_AT_BRIDGE', None)
        else:
            # Without a bus of our own GTK must not go looking for one.
            env['NO_AT_BRIDGE'] = '1'
            env['DBUS_SESSION_BUS_ADDRESS'] = 'disabled:'
        if extra:
            env.update(extra)
        return env

    def folder(self, prefix='folder-'):
        """A new empty folder inside the session's, removed with it."""
        return tempfile.mkdtemp(prefix=prefix, dir=self.tmp)

    def run_game(self, program, env=None, directory=None):
        """Runs `program` (a path, or a name looked up on env's PATH) from
        `directory` (a new temporary one by default) on this display."""
        game = Game(self, program, directory or self.folder('game-'), self.env(env))
        self.games.append(game)
        return game

    def start_game(self, directory=None, files=None, env=None, binary=None):
        """Starts the game from `directory` (a new temporary one by default).

        The binary is linked into that directory and started through the link,
        so the game looks for its puzzle files there: `files` maps file names
        to bytes (or to paths of files to copy) to put beside it.
        """
        binary = binary or game_binary()
        directory = directory or self.folder('game-')
        link = os.path.join(directory, os.path.basename(binary))
        if not os.path.exists(link):
            os.symlink(binary, link)
        for name, content in (files or {}).items():
            target = os.path.join(directory, name)
            if isinstance(content, (bytes, bytearray)):
                with open(target, 'wb') as out:
                    out.write(content)
            else:
                shutil.copyfile(content, target)
        return self.run_game(link, env, directory)

    def game_in_play(self, files, env=None, binary=None):
        """Starts the game (or `binary`) beside `files` (as start_game takes
        them) and waits until a puzzle is in play, on screen: its title names
        the level and number ("Numorra - Easy #1", in the player's language)
        and the board shows its first cell selected."""
        game = self.start_game(files=files, env=env, binary=binary)
        try:
            game.wait_title(lambda title: title.startswith(MAIN_TITLE + ' - '))
            game.wait_first_paint(int((env or {}).get('GDK_SCALE', 1)))
        except BaseException:
            game.stop()
            raise
        return game

    def sample_game(self, env=None, records=None, binary=None):
        """The game in play with the sample puzzle alone (or `records`) in its
        Easy file: record 1 of Easy, "Numorra - Easy #1"."""
        game = self.game_in_play({'makkelijk.nmp': puzzle_file(1, records or [puzzle_record()])}, env, binary)
        if not re.search(r'\D1$', game.title()):
            game.stop()
            raise AssertionError('the sample game shows %r, not record 1' % game.title())
        return game

    # -- X -------------------------------------------------------------------

    def xdotool(self, *args, check=True):
        result = subprocess.run([_tool('xdotool')] + [str(a) for a in args],
                                env=self.env(), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=TIMEOUT)
        if check and result.returncode != 0:
            raise RuntimeError('xdotool %s failed: %s' % (' '.join(map(str, args)),
                                                          result.stderr.decode().strip()))
        return result.stdout.decode()

    def xlib(self):
        if self._xlib is None:
            from Xlib import display
            self._xlib = display.Display(self.display)
        return self._xlib

    def visible_windows(self, title_regex, pid=None):
        args = ['search', '--onlyvisible']
        if pid is not None:
            args += ['--pid', pid]
        args += ['--name', title_regex]
        out = self.xdotool(*args, check=False)
        return [int(line) for line in out.split()]

    def window_title(self, wid):
        return self.xdotool('getwindowname', wid).rstrip('\n')

    def geometry(self, wid):
        """(x, y, width, height) of the window's client area on the screen."""
        x11 = self.xlib()
        window = x11.create_resource_object('window', wid)
        g = window.get_geometry()
        origin = window.translate_coords(x11.screen().root, 0, 0)
        return (-origin.x, -origin.y, g.width, g.height)

    def window_property(self, wid, name, kind=None):
        """The values of an X property of the window (a list of integers or bytes), or None."""
        from Xlib import X
        x11 = self.xlib()
        window = x11.create_resource_object('window', wid)
        reply = window.get_full_property(x11.intern_atom(name), kind or X.AnyPropertyType)
        return None if reply is None else reply.value

    def size_hints(self, wid):
        """WM_NORMAL_HINTS of the window: ((min width, min height), (max width, max height))."""
        x11 = self.xlib()
        hints = x11.create_resource_object('window', wid).get_wm_normal_hints()
        return ((hints.min_width, hints.min_height), (hints.max_width, hints.max_height))

    def close_window(self, wid):
        """Asks the window to close as a window manager does: WM_DELETE_WINDOW."""
        from Xlib import X
        from Xlib.protocol import event
        x11 = self.xlib()
        window = x11.create_resource_object('window', wid)
        protocols = x11.intern_atom('WM_PROTOCOLS')
        delete = x11.intern_atom('WM_DELETE_WINDOW')
        message = event.ClientMessage(window=window, client_type=protocols,
                                      data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=X.NoEventMask)
        x11.flush()

    def screenshot(self, wid='root'):
        blob = subprocess.run([_tool('import-im6.q16', 'import'), '-window', str(wid), '-depth', '8',
                               'ppm:-'],
                              env=self.env(), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              timeout=TIMEOUT, check=True).stdout
        return Picture.from_ppm(blob)

    def save_screenshot(self, wid, path):
        subprocess.run([_tool('import-im6.q16', 'import'), '-window', str(wid), path],
                       env=self.env(), timeout=TIMEOUT, check=True)

    # -- AT-SPI --------------------------------------------------------------

    def atspi(self):
        if not self.bus_address:
            raise RuntimeError('this session was opened without atspi=True')
        if self._pyatspi is None:
            import pyatspi
            self._pyatspi = pyatspi
        return self._pyatspi


def _end(process, grace=3.0):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Game:
    """One running numorra process."""

    def __init__(self, session, program, directory, env):
        self.session = session
        self.directory = directory
        self.log_path = os.path.join(directory, 'numorra.log')
        self._log = open(self.log_path, 'wb')
        self.process = subprocess.Popen([program], cwd=directory, env=env,
                                        stdin=subprocess.DEVNULL, stdout=self._log,
                                        stderr=subprocess.STDOUT)
        self.pid = self.process.pid
        self._main = None

    # -- life ----------------------------------------------------------------

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=TIMEOUT):
        """Waits for the process to end; returns its exit status."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise TimeoutError('numorra did not end within %.1f s' % timeout)

    def stop(self):
        _end(self.process)
        self._log.close()

    def log(self):
        self._log.flush()
        with open(self.log_path, 'rb') as f:
            return f.read().decode(errors='replace')

    # -- windows -------------------------------------------------------------

    def _windows(self, title_regex):
        return self.session.visible_windows(title_regex, pid=self.pid)

    def main_window(self, timeout=TIMEOUT):
        """The main window's id, once it is mapped (its title starts with "Numorra")."""
        if self._main is None:
            def find():
                if not self.running():
                    raise RuntimeError('numorra ended early:\n' + self.log())
                found = self._windows('^' + MAIN_TITLE)
                return min(found) if found else None
            self._main = poll(find, timeout, 'the main window')
        return self._main

    def find_window(self, title_regex, timeout=TIMEOUT, exclude_main=True):
        """A visible window of the game whose title matches, other than the main window."""
        def find():
            if not self.running():
                raise RuntimeError('numorra ended early:\n' + self.log())
            found = [w for w in self._windows(title_regex)
                     if not (exclude_main and w == self._main)]
            return found[0] if found else None
        return poll(find, timeout, 'a window titled %r' % title_regex)

    def windows(self, title_regex, exclude_main=True):
        return [w for w in self._windows(title_regex) if not (exclude_main and w == self._main)]

    def message_window(self, timeout=TIMEOUT):
        """The message box titled "Numorra" (the main window may have that title too)."""
        self.main_window(timeout)
        return self.find_window('^%s$' % MAIN_TITLE, timeout)

    def dismiss_message(self, timeout=TIMEOUT):
        """Waits for a message box, presses its OK button with Return, waits until it is gone."""
        wid = self.message_window(timeout)
        self.session.xdotool('windowfocus', '--sync', wid)
        self.session.xdotool('key', 'Return')
        poll(lambda: wid not in self._windows('.'), timeout, 'the message box to close')
        return wid

    def title(self):
        return self.session.window_title(self.main_window())

    def wait_title(self, predicate, timeout=TIMEOUT):
        """Waits until the main window's title satisfies predicate; returns it."""
        holder = []

        def check():
            title = self.title()
            holder[:] = [title]
            return predicate(title)
        poll(check, timeout, lambda: 'a window title (last %r)' % (holder[0] if holder else None))
        return holder[0]

    def geometry(self, wid=None):
        return self.session.geometry(wid or self.main_window())

    def close_window(self, wid=None):
        self.session.close_window(wid or self.main_window())

    # -- input ---------------------------------------------------------------

    def click(self, x, y, wid=None, button=1):
        """A click at window-relative (x, y) of the main window (or of wid)."""
        self.session.xdotool('mousemove', '--window', wid or self.main_window(), x, y,
                             'click', button)

    def click_cell(self, cell, wid=None, button=1):
        """A click in the middle of board cell 1-81."""
        row, column = divmod(cell - 1, 9)
        self.click(BOARD_ORIGIN[0] + 2 + 40 * column + 20, BOARD_ORIGIN[1] + 2 + 40 * row + 20, wid,
                   button)

    def focus(self, wid=None):
        self.session.xdotool('windowfocus', '--sync', wid or self.main_window())

    def keys(self, *names):
        """Presses keys by their X names ('5', 'Right', 'Delete', 'Escape'), in this order."""
        self.session.xdotool('key', '--delay', '20', *names)

    # -- pixels --------------------------------------------------------------

    def screenshot(self, wid=None):
        return self.session.screenshot(wid or self.main_window())

    def board_pixel(self, x, y, shot=None):
        """'RRGGBB' of canvas pixel (x, y)."""
        shot = shot or self.screenshot()
        return shot.hex(BOARD_ORIGIN[0] + x, BOARD_ORIGIN[1] + y)

    def wait_first_paint(self, scale=1):
        """Waits until the board shows its first cell selected: the canvas is on
        screen and takes clicks from then on (a click before it can be lost)."""
        x, y = cell_point(1)
        return self.wait_pixel(x * scale, y * scale, SELECTED_CELL)

    def wait_pixel(self, x, y, colour, wid=None, timeout=TIMEOUT):
        """Waits until window pixel (x, y) is 'RRGGBB' (e.g. the first paint); returns the shot."""
        holder = []

        def check():
            shot = self.session.screenshot(wid or self.main_window())
            holder[:] = [shot.hex(x, y)]
            return shot if holder[0] == colour.upper() else None
        return poll(check, timeout, lambda: 'pixel (%d, %d) to be %s (last %s)'
                    % (x, y, colour, holder[0] if holder else None))

    # -- AT-SPI --------------------------------------------------------------

    def accessible_app(self, timeout=TIMEOUT):
        """The game's accessible application (needs Session(atspi=True))."""
        pyatspi = self.session.atspi()

        def find():
            desktop = pyatspi.Registry.getDesktop(0)  # anew: a kept one misses new apps
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                try:
                    if app is not None and app.get_process_id() == self.pid:
                        return app
                except Exception:
                    continue
            return None
        return poll(find, timeout, 'the game on the accessibility bus')

    def accessibles(self, role, name=None, timeout=TIMEOUT):
        """Every accessible of this role (e.g. 'radio button', 'alert') and, if given, name."""
        pyatspi = self.session.atspi()
        app = self.accessible_app(timeout)
        return pyatspi.findAllDescendants(
            app, lambda a: a.getRoleName() == role and (name is None or a.name == name))

    def find_accessible(self, role, name=None, timeout=TIMEOUT):
        def find():
            found = self.accessibles(role, name, timeout)
            return found[0] if found else None
        return poll(find, timeout, 'an accessible %s %r' % (role, name))

    def radio_states(self):
        """{'Easy': True, 'Medium': False, ...} of the level options."""
        pyatspi = self.session.atspi()
        return {a.name: a.getState().contains(pyatspi.STATE_CHECKED)
                for a in self.accessibles('radio button')}

    def label_texts(self, under=None):
        """Texts of every label of the game (or under one accessible), in tree order."""
        pyatspi = self.session.atspi()
        root = under or self.accessible_app()
        texts = []
        for label in pyatspi.findAllDescendants(root, lambda a: a.getRoleName() == 'label'):
            try:
                texts.append(label.queryText().getText(0, -1))
            except NotImplementedError:
                texts.append(label.name)
        return texts

    def focused_control(self):
        """The name of the control with the keyboard focus ('Sudoku board' for the board), or None."""
        pyatspi = self.session.atspi()
        roles = ('push button', 'radio button', 'table')
        found = pyatspi.findDescendant(
            self.accessible_app(),
            lambda a: a.getRoleName() in roles and a.getState().contains(pyatspi.STATE_FOCUSED))
        return found.name if found else None

    def wait_focus(self, name, timeout=TIMEOUT):
        """Waits until the control of this name has the keyboard focus."""
        last = []

        def check():
            last[:] = [self.focused_control()]
            return last[0] == name
        try:
            poll(check, timeout, 'the focus on %r' % name)
        except TimeoutError as error:
            raise TimeoutError('%s; it is on %r' % (error, last[0] if last else None)) from None

    def message_text(self, timeout=TIMEOUT):
        """The text of the open message box (its labels joined by a line break)."""
        def read():
            alerts = self.accessibles('alert', timeout=timeout)
            if not alerts:
                return None
            return '\n'.join(t for t in self.label_texts(alerts[0]) if t)
        return poll(read, timeout, 'a message box on the accessibility bus')

    def press_button(self, label, timeout=TIMEOUT):
        """A real click in the middle of the push button with this label.

        A real click, not the AT-SPI action: a button that opens a modal dialog
        would block the accessibility answers until the dialog closes.
        """
        self.click_centre(self.find_accessible('push button', label, timeout))

    def click_centre(self, accessible):
        """A real click in the middle of the accessible, as a player's: a
        control that opens a modal dialog, or a control of GTK's own dialogs,
        answers it as it answers the mouse."""
        box = accessible.queryComponent().getExtents(self.session.atspi().DESKTOP_COORDS)
        self.session.xdotool('mousemove', box.x + box.width // 2, box.y + box.height // 2, 'click', 1)
