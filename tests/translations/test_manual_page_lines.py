# SPDX-License-Identifier: GPL-3.0-or-later
"""The manual pages as man sets them on a terminal, in English and in every
language of docs/man/po/LINGUAS, at several widths: groff finds nothing to
warn of (-ww), no command, option or file name is broken at a line's end,
and a page is hyphenated by its own language's rules (English, German,
French) or not at all, left-aligned, where groff has no rules for it."""

import os
import pathlib
import re
import subprocess
import unittest

SOURCE = pathlib.Path(os.environ.get('NUMORRA_SOURCE_DIR', pathlib.Path(__file__).parents[2]))
BUILD = pathlib.Path(os.environ.get('NUMORRA_BUILD_DIR', SOURCE / 'build/release'))
PAGES = ('numorra.6', 'numorragenerator.6')
LOCALES = {'C': 'C.UTF-8', 'nl': 'nl_NL.UTF-8', 'de': 'de_DE.UTF-8', 'es': 'es_ES.UTF-8', 'fr': 'fr_FR.UTF-8',
           'it': 'it_IT.UTF-8', 'pt_BR': 'pt_BR.UTF-8', 'ja': 'ja_JP.UTF-8'}
HYPHENATED = {'C', 'de', 'fr'}  # the languages groff has patterns for
HYPHEN = '\u2010'  # the hyphen groff sets where it breaks a word
COMMANDS = {'numorra', 'numorragenerator', 'generate', 'solve', 'inspect', 'import', 'print'}
OPTION = re.compile(r'(?<![\w-])--?[a-z][a-z-]*')
FILE_NAME = re.compile(r'(?<![\w.])[\w./*-]+\.(?:nmp|page|mo|pdf)\b')


def languages():
    lines = (SOURCE / 'docs' / 'man' / 'po' / 'LINGUAS').read_text().splitlines()
    return ['C'] + [line.strip() for line in lines if line.strip() and not line.startswith('#')]


def man(page, language, width):
    """The page as man sets it, line by line, and what man said on stderr."""
    result = subprocess.run(['man', '--warnings', '-l', str(page)], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            env=dict(os.environ, LC_ALL=LOCALES[language], MANWIDTH=str(width)), timeout=60)
    return result.stdout.decode().splitlines(), result.stderr.decode()


def broken_words(lines):
    """Each word broken at a line's end, whole, and the line it starts on."""
    for line, following in zip(lines, lines[1:]):
        if line.endswith(HYPHEN) and following.split():
            head = line.split()[-1][:-1]
            yield head + following.split()[0], line


class ManualPageLines(unittest.TestCase):
    def test_groff_warns_of_nothing(self):
        for language in languages():
            for name in PAGES:
                with self.subTest(page=name, language=language):
                    result = subprocess.run(['groff', '-ww', '-k', '-man', '-Tutf8', str(BUILD / 'man' / language / name)],
                                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                            env=dict(os.environ, LC_ALL=LOCALES[language]), timeout=60)
                    self.assertEqual((result.returncode, result.stderr.decode()), (0, ''))

    def test_no_command_option_or_file_name_is_broken(self):
        english = {name: ' '.join(man(BUILD / 'man' / 'C' / name, 'C', 1000)[0]) for name in PAGES}
        whole = set(COMMANDS)
        for text in english.values():
            whole |= set(OPTION.findall(text)) | set(FILE_NAME.findall(text))
        for language in languages():
            for name in PAGES:
                for width in (40, 60, 80):
                    with self.subTest(page=name, language=language, width=width):
                        lines, warnings = man(BUILD / 'man' / language / name, language, width)
                        if width == 80:  # narrower, a long word may not fit a line, and groff says so
                            self.assertEqual(warnings, '')
                        self.assertGreater(len(lines), 20)
                        for word, line in broken_words(lines):
                            bare = word.strip('.,;:()«»"\'`')
                            self.assertNotIn(bare, whole, line)
                            self.assertFalse(bare.startswith('-') or '.nmp' in bare, line)
                        # Where groff has no rules for the language, no word
                        # is broken at all, and no line is stretched to the
                        # right margin with wide gaps.
                        if language not in HYPHENATED:
                            self.assertEqual([line for line in lines if line.endswith(HYPHEN)], [])
                            # Justified, a line has its gaps widened all along
                            # (two spaces after a sentence are groff's, and a
                            # label stands apart from its paragraph).
                            self.assertEqual([line for line in lines
                                              if len(re.findall(r'[^\s.!?] {2,}\S', line.strip())) > 1
                                              and 'NUMORRA' not in line], [])


if __name__ == '__main__':
    unittest.main()
