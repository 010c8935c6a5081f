# SPDX-License-Identifier: GPL-3.0-or-later
"""numorragenerator's bash completion, driven as bash drives it: the
bash-completion library and the script sourced, COMP_WORDS and COMP_CWORD
set, the completion function called, COMPREPLY read. Commands, each
command's options (the very options its --help lists), the values of
--level, --symmetry, --paper and --per-page, and files where a file is
expected."""

import os
import re
import shlex
import subprocess
import tempfile
import unittest

from puzzle_file_tools import generator

SOURCE = os.environ.get('NUMORRA_SOURCE_DIR', os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
SCRIPT = os.path.join(SOURCE, 'generator', 'numorragenerator.bash')
LIBRARY = '/usr/share/bash-completion/bash_completion'
COMMANDS = ['generate', 'solve', 'inspect', 'import', 'print']


def complete(line, folder=None):
    """The candidates bash offers for the line (its last word is completed; a
    line ending in a space completes a new word), in the folder."""
    words = shlex.split(line) + ([''] if line.endswith(' ') else [])
    script = '\n'.join([
        'source %s' % shlex.quote(LIBRARY),
        'source %s' % shlex.quote(SCRIPT),
        'COMP_WORDS=(%s)' % ' '.join(shlex.quote(word) for word in words),
        'COMP_CWORD=%d' % (len(words) - 1),
        'COMP_LINE=%s' % shlex.quote(line),
        'COMP_POINT=%d' % len(line),
        '_numorragenerator numorragenerator %s %s' % (shlex.quote(words[-1]), shlex.quote(words[-2])),
        'printf "%s\\n" "${COMPREPLY[@]}"',
    ])
    result = subprocess.run(['bash', '--norc', '--noprofile', '-c', script], cwd=folder, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=30)
    if result.returncode != 0 or result.stderr:
        raise AssertionError('bash failed on %r: %s' % (line, result.stderr.decode()))
    return sorted(word for word in result.stdout.decode().split('\n') if word)


def help_options(command):
    """The long options that `numorragenerator COMMAND --help` lists."""
    text = subprocess.run([generator(), *([command] if command else []), '--help'], stdout=subprocess.PIPE, check=True,
                          timeout=30).stdout.decode()
    return sorted(set(re.findall(r'^\s+(?:-\w,)?(--[\w-]+)', text, re.M)))


class Completion(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.exists(LIBRARY):
            raise unittest.SkipTest('bash-completion is not installed')

    def test_commands_options_and_values(self):
        cases = [
            ('numorragenerator ', COMMANDS),
            ('numorragenerator in', ['inspect']),
            # generate's options work without the word generate.
            ('numorragenerator --', ['--help', '--version', '--dir', '--count', '--seed', '--jobs', '--no-wait',
                                     '--level', '--symmetry']),
            ('numorragenerator --c', ['--count']),
            ('numorragenerator print --pa', ['--paper']),
            ('numorragenerator print --paper ', ['a4', 'letter']),
            ('numorragenerator print --paper=l', ['letter']),
            ('numorragenerator print --per-page ', ['1', '2', '4', '6']),
            ('numorragenerator generate --symmetry ', ['diagonal', 'mirror', 'none', 'rotate180']),
            ('numorragenerator generate --level ', ['easy', 'expert', 'hard', 'medium']),
            ('numorragenerator print --level easy,h', ['easy,hard']),
            ('numorragenerator solve --level ', ['1', '2', '3', '4']),
            ('numorragenerator generate --count ', []),
            # Options first: they are generate's, no command follows.
            ('numorragenerator --count 10 --sy', ['--symmetry']),
            ('numorragenerator --count 10 ', []),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                self.assertEqual(complete(line), sorted(expected))

    def test_each_command_offers_the_options_of_its_help(self):
        for command in COMMANDS:
            with self.subTest(command=command):
                self.assertEqual(complete('numorragenerator %s --' % command), help_options(command))

    def test_without_a_command_the_tools_options_and_generates(self):
        self.assertEqual(complete('numorragenerator --'), sorted(set(help_options(None) + help_options('generate'))))

    def test_files_where_a_file_is_expected(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in ('easy.nmp', 'list.txt', 'book.pdf'):
                open(os.path.join(folder, name), 'w').close()
            os.mkdir(os.path.join(folder, 'puzzles'))
            cases = [
                ('numorragenerator inspect ', ['easy.nmp', 'puzzles']),
                ('numorragenerator import ', ['book.pdf', 'easy.nmp', 'list.txt', 'puzzles']),
                ('numorragenerator solve --steps ', ['book.pdf', 'easy.nmp', 'list.txt', 'puzzles']),
                ('numorragenerator print --out ', ['book.pdf', 'puzzles']),
                ('numorragenerator print --out b', ['book.pdf']),
                ('numorragenerator print --level hard ', ['puzzles']),
                ('numorragenerator generate --dir ', ['puzzles']),
                ('numorragenerator --dir=p', ['puzzles']),
            ]
            for line, expected in cases:
                with self.subTest(line=line):
                    self.assertEqual(complete(line, folder), sorted(expected))


if __name__ == '__main__':
    unittest.main()
