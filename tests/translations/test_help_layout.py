# SPDX-License-Identifier: GPL-3.0-or-later
"""numorragenerator's --help pages, every command's in every language at
60, 80 and 100 columns: no line past the width; the option lists, solve's
table of outcomes and its grid of techniques keep their columns, each
description's further lines in its column; and Japanese lines break by the
Japanese rules, never starting with a closing mark, ")" or ":" nor ending
with an opening one."""

import gettext
import os
import pathlib
import re
import subprocess
import unicodedata
import unittest

SOURCE = pathlib.Path(os.environ.get('NUMORRA_SOURCE_DIR', pathlib.Path(__file__).parents[2]))
BUILD = pathlib.Path(os.environ.get('NUMORRA_BUILD_DIR', SOURCE / 'build/release'))
TOOL = os.environ.get('NUMORRAGENERATOR_BIN', str(BUILD / 'numorragenerator'))
LOCALES = {'C': 'C.UTF-8', 'de': 'de_DE.UTF-8', 'es': 'es_ES.UTF-8', 'fr': 'fr_FR.UTF-8', 'it': 'it_IT.UTF-8',
           'ja': 'ja_JP.UTF-8', 'nl': 'nl_NL.UTF-8', 'pt_BR': 'pt_BR.UTF-8'}
COMMANDS = ([], ['generate'], ['solve'], ['inspect'], ['import'], ['print'])
WIDTHS = (60, 80, 100)
NEVER_STARTS = set('、。，．・：；？！」』）］｝〕〉》】)]}:;,.')  # "." alone is a cell's mark, kept with the word before
NEVER_ENDS = set('「『（［｛〔〈《【([{')


def columns(text):
    return sum(2 if unicodedata.east_asian_width(c) in 'WF' else 1 for c in text)


def column_of(line, index):
    """The terminal column at which line[index] stands."""
    return columns(line[:index])


def languages():
    lines = (SOURCE / 'po' / 'LINGUAS').read_text().splitlines()
    return ['C'] + [line.strip() for line in lines if line.strip() and not line.startswith('#')]


def help_page(language, command, width):
    env = {k: v for k, v in os.environ.items() if k not in ('LANGUAGE', 'LANG', 'LC_ALL', 'COLUMNS')}
    env.update(LC_ALL=LOCALES[language], LANGUAGE=language if language != 'C' else '', COLUMNS=str(width))
    result = subprocess.run([TOOL, *command, '--help'], stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env,
                            timeout=30)
    assert result.returncode == 0, result.stderr.decode()
    return result.stdout.decode()


def blocks_after(lines, heading):
    """The lines under each line that reads heading, up to a blank line."""
    found = []
    for at, line in enumerate(lines):
        if line == heading:
            block = []
            for following in lines[at + 1:]:
                if not following.strip():
                    break
                block.append(following)
            found.append(block)
    return found


class HelpLayout(unittest.TestCase):
    def check_list(self, block, where):
        """An option list: each entry's name at column 2, its description in
        one column for the whole list, the description's further lines in it too."""
        column = None
        for line in block:
            if line.startswith('  ') and not line.startswith('   '):
                # An entry: "  --count N      N puzzles ..."; a long name stands alone.
                match = re.match(r'  \S(?:.*?\S)?(?: {2,})(\S)', line)
                if not match:
                    continue
                here = column_of(line, match.start(1))
            else:
                here = len(line) - len(line.lstrip(' '))
            if column is None:
                column = here
            self.assertEqual(here, column, '%s: a description out of its column:\n%s' % (where, '\n'.join(block)))

    def check_table(self, lines, terms, where):
        """solve's outcomes: each row's meaning in one column, its further lines too."""
        column = None
        for term in terms:
            rows = [at for at, line in enumerate(lines) if line.startswith('  ' + term + ' ')]
            self.assertEqual(len(rows), 1, '%s: no row for %r' % (where, term))
            row = lines[rows[0]]
            rest = row[2 + len(term):]
            here = column_of(row, 2 + len(term) + len(rest) - len(rest.lstrip(' ')))
            column = column if column is not None else here
            self.assertEqual(here, column, '%s: the outcomes lose their column' % where)
            for following in lines[rows[0] + 1:]:
                if not following.startswith('   '):
                    break
                self.assertEqual(len(following) - len(following.lstrip(' ')), column,
                                 '%s: a meaning goes on out of its column: %r' % (where, following))

    def check_grid(self, block, where):
        """solve's techniques: the items in rows, each row's items starting at
        the columns of the first row's, numbered 1 to the last technique (as
        many as the ladder names) in reading order."""
        count = len(re.findall(r'\{N_\("([^"]+)"\)', (SOURCE / 'solver' / 'ladder.cpp').read_text()))
        starts, numbers = [], []
        for line in block:
            found = [match for match in re.finditer(r'(?:(?<=^  )|(?<=   ))(\d+) ', line)]
            starts.append([column_of(line, match.start()) for match in found])
            numbers += [int(match.group(1)) for match in found]
        self.assertEqual(numbers, list(range(1, count + 1)), '%s: the techniques are not all in order' % where)
        for row in starts:
            self.assertEqual(row, starts[0][:len(row)], '%s: the techniques lose their columns:\n%s'
                             % (where, '\n'.join(block)))

    def test_every_help_keeps_its_columns_in_every_language(self):
        for language in languages():
            catalogue = gettext.translation('numorra', BUILD / 'locale', [language], fallback=True)
            headings = [catalogue.gettext(text) for text in ('Options:', 'Subcommands:', 'Positionals:')]
            terms = [catalogue.gettext(text) for text in ('<puzzle> solved <id>', '<puzzle> stuck <n>',
                                                           '<puzzle> invalid')]
            techniques = catalogue.gettext('Techniques (id, name, lowest level):')
            for command in COMMANDS:
                for width in WIDTHS:
                    where = '%s %s at %d columns' % (language, ' '.join(command) or '(no command)', width)
                    with self.subTest(where=where):
                        lines = help_page(language, command, width).splitlines()
                        self.assertEqual([line for line in lines if columns(line) > width], [], where)
                        for heading in headings:
                            for block in blocks_after(lines, heading):
                                self.check_list(block, where)
                        if command == ['solve']:
                            self.check_table(lines, terms, where)
                            grids = blocks_after(lines, techniques)
                            self.assertEqual(len(grids), 1, where)
                            self.check_grid(grids[0], where)
                        if language == 'ja':
                            starting = [line for line in lines if line.strip() and line.lstrip()[0] in NEVER_STARTS]
                            ending = [line for line in lines if line.strip() and line.rstrip()[-1] in NEVER_ENDS]
                            self.assertEqual((starting, ending), ([], []), where)

    def test_the_checks_see_a_broken_column(self):
        # The checks themselves, on a list whose second line hangs elsewhere,
        # a grid whose second row shifts, and a table whose rows disagree.
        with self.assertRaises(AssertionError):
            self.check_list(['  --count N     N puzzles a level,', '                  1 to 100000'], 'list')
        with self.assertRaises(AssertionError):
            self.check_grid(['  1 A (1)   2 B (1)   3 C (2)   4 D (2)', '  5 E (2)  6 F (3)   7 G (3)   8 H (3)',
                             '  9 I (3)   10 J (4)   11 K (4)'], 'grid')
        with self.assertRaises(AssertionError):
            self.check_table(['  <p> a   one', '  <p> bb   two'], ['<p> a', '<p> bb'], 'table')


if __name__ == '__main__':
    unittest.main()
