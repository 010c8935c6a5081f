# SPDX-License-Identifier: GPL-3.0-or-later
"""The translations: every catalogue of po/ passes msgfmt --check and
translates every text of the template the build made (nothing missing,
nothing fuzzy); every source file that marks a text for translation is one
xgettext reads; the desktop entry and the AppStream metadata the build made
carry every language; the help page's catalogues (docs/help/) are complete
too, and the pages the build translated are valid Mallard that name the
buttons, levels and print dialog's words as the translated window shows
them; so are the manual pages' catalogues (docs/man/po/), and the pages the
build translated render cleanly in their language, keep every option, file
name and number of the English page, and use the words of the game's and
the tool's own catalogues."""

import collections
import configparser
import gettext
import os
import pathlib
import pty
import re
import subprocess
import sys
import tempfile
import unicodedata
import unittest
from xml.etree import ElementTree

SOURCE = pathlib.Path(os.environ.get('NUMORRA_SOURCE_DIR', pathlib.Path(__file__).parents[2]))
BUILD = pathlib.Path(os.environ.get('NUMORRA_BUILD_DIR', SOURCE / 'build/release'))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / 'support'))
from puzzle_files import encode  # noqa: E402

XML_LANG = '{http://www.w3.org/XML/1998/namespace}lang'
MALLARD = '{http://projectmallard.org/1.0/}'

# A text marked for translation in C++: _("..."), N_("..."), gettext("..."),
# ngettext("...", and the forms of Counted(n, "...", "...").
MARKED = re.compile(r'(?<![\w])(?:_|N_|gettext|ngettext)\(\s*(?:R")?"|(?<![\w])Counted\([^;"]*,\s*"')


def listed(name, folder='po'):
    """The lines of a list of po/ (LINGUAS, POTFILES.in), docs/help/ or docs/man/po/ (LINGUAS) without comments."""
    lines = (SOURCE / folder / name).read_text().splitlines()
    return [line.strip() for line in lines if line.strip() and not line.startswith('#')]


def game_catalogue(language):
    """The game's compiled catalogue of a language, from the build."""
    with open(BUILD / 'locale' / language / 'LC_MESSAGES' / 'numorra.mo', 'rb') as mo:
        return gettext.GNUTranslations(mo)


def check_catalogue(test, catalogue, template, exact=True):
    """catalogue passes msgfmt --check and translates every text of template (fuzzy ones count as missing);
    when exact, it holds no text the template no longer has, unless marked obsolete ("#~")."""
    test.assertTrue(template.is_file(), 'the build made no template: %s' % template)
    status, output = run('msgfmt', '--check', '--statistics', '-o', os.devnull, str(catalogue))
    test.assertEqual(status, 0, output)
    test.assertNotIn('fuzzy', output)
    test.assertNotIn('untranslated', output)
    status, output = run('msgcmp', str(catalogue), str(template))
    test.assertEqual(status, 0, output)
    if exact:
        status, output = run('msgcmp', '--use-untranslated', str(template), str(catalogue))
        test.assertEqual(status, 0, 'texts the template no longer has (update-po marks them obsolete):\n' + output)


def without_mnemonic(label):
    """A control's label as the help and the manual pages name it: without the
    mnemonic's underline, nor the "(_M)" that Japanese labels end with."""
    return re.sub(r'\(_\w\)$', '', label).replace('_', '')


def columns(line):
    """The terminal columns a line takes, wide characters taking two."""
    return sum(2 if unicodedata.east_asian_width(c) in 'WF' else 1 for c in line)


def run(*command):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=60)
    return result.returncode, result.stdout.decode(errors='replace')


class Catalogues(unittest.TestCase):
    def test_every_catalogue_is_complete_and_checks(self):
        self.assertEqual(sorted(listed('LINGUAS')), ['de', 'es', 'fr', 'it', 'ja', 'nl', 'pt_BR'])
        for language in listed('LINGUAS'):
            with self.subTest(language=language):
                check_catalogue(self, SOURCE / 'po' / (language + '.po'), BUILD / 'po' / 'numorra.pot')

    def test_every_file_marking_texts_is_read_by_xgettext(self):
        sources = set(listed('POTFILES.in'))
        marking = set()
        for path in SOURCE.rglob('*.cpp'):
            relative = path.relative_to(SOURCE).as_posix()
            if relative.split('/')[0] in ('build', 'tests', 'fuzz', 'bench'):
                continue
            if MARKED.search(path.read_text(errors='replace')):
                marking.add(relative)
        self.assertEqual(sorted(marking - sources), [], 'missing from po/POTFILES.in')
        self.assertEqual([name for name in sorted(sources) if not (SOURCE / name).is_file()], [])

    def test_desktop_entry_and_metadata_carry_every_language(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(BUILD / 'assets' / 'org.numorra.Numorra.desktop', encoding='utf-8')
        group = entry['Desktop Entry']
        metainfo = ElementTree.parse(BUILD / 'assets' / 'org.numorra.numorra.metainfo.xml').getroot()
        summaries = {element.get(XML_LANG): element.text for element in metainfo.iter('summary')}
        paragraphs = [element.get(XML_LANG) for element in metainfo.find('description').iter('p')]
        for language in listed('LINGUAS'):
            with self.subTest(language=language):
                for key in ('Comment', 'Keywords', 'GenericName'):
                    self.assertIn('%s[%s]' % (key, language), group)
                self.assertNotEqual(group['Comment[%s]' % language], group['Comment'])
                self.assertIn(language, summaries)
                self.assertNotEqual(summaries[language], summaries[None])
                self.assertEqual(paragraphs.count(language), paragraphs.count(None))
        # The English stays as written.
        self.assertEqual(group['Comment'], 'Solve Sudoku puzzles of four levels, from Easy to Expert')
        self.assertEqual(summaries[None], 'Solve Sudoku puzzles of four levels')

    def test_dutch_texts_of_the_game(self):
        # A few texts read as a Dutch player reads them, plural forms included.
        status, output = run('locale', '-a')
        self.assertIn('nl_NL.utf8', output.split(), 'the nl_NL.UTF-8 locale is missing (scripts/setup.sh makes it)')
        catalogue = BUILD / 'locale' / 'nl' / 'LC_MESSAGES' / 'numorra.mo'
        self.assertTrue(catalogue.is_file(), catalogue)
        env = dict(os.environ, TEXTDOMAINDIR=str(BUILD / 'locale'), LANGUAGE='nl', LC_ALL='nl_NL.UTF-8')
        cases = [
            (['gettext', 'numorra', 'New puzzle'], 'Nieuwe puzzel'),
            (['gettext', 'numorra', 'Easy'], 'Makkelijk'),
            (['ngettext', 'numorra', '%d cell(s) wrong, marked red.', '%d cell(s) wrong, marked red.', '1'],
             '%d cel fout, rood gemarkeerd.'),
            (['ngettext', 'numorra', '%d cell(s) wrong, marked red.', '%d cell(s) wrong, marked red.', '3'],
             '%d cellen fout, rood gemarkeerd.'),
        ]
        for command, expected in cases:
            with self.subTest(command=command):
                result = subprocess.run(command, stdout=subprocess.PIPE, env=env, timeout=30)
                self.assertEqual(result.stdout.decode(), expected)


    def test_the_tool_speaks_the_readers_language(self):
        tool = os.environ.get('NUMORRAGENERATOR_BIN', str(BUILD / 'numorragenerator'))
        cases = [
            ('C', ['--help'], 0, 'Usage: numorragenerator [OPTIONS] [SUBCOMMAND]'),
            ('nl_NL.UTF-8', ['--help'], 0, 'Gebruik: numorragenerator [OPTIES] [OPDRACHT]'),
            ('de_DE.UTF-8', ['--help'], 0, 'Aufruf: numorragenerator [OPTIONEN] [BEFEHL]'),
            ('nl_NL.UTF-8', ['prnt'], 2, "numorragenerator: 'prnt' is geen opdracht; bedoelde je 'print'?"),
            ('de_DE.UTF-8', ['inspect', os.devnull], 1, 'keine reguläre Datei, sondern ein Gerät'),
            # The parser's own complaints, worded in English by CLI11.
            ('nl_NL.UTF-8', ['--count'], 2, '--count heeft een waarde nodig'),
            ('nl_NL.UTF-8', ['--count', '0'], 2, '--count: de waarde 0 ligt niet tussen 1 en 100000'),
            ('nl_NL.UTF-8', ['print', '--per-page', '7'], 2, '--per-page: 7 is geen geldige waarde; kies uit {1,2,4,6}'),
            # The arguments' names as the usage lines show them.
            ('nl_NL.UTF-8', ['inspect'], 2, 'geef minstens één BESTAND op om te controleren'),
            ('nl_NL.UTF-8', ['inspect', '--help'], 0, 'inspect [OPTIES] BESTAND...'),
            ('de_DE.UTF-8', ['generate', 'a', 'b'], 2, 'numorragenerator: Die folgenden Argumente wurden nicht erwartet: a b'),
            ('de_DE.UTF-8', ['solve', '--steps', '--print-solution'], 2, '--steps schließt --print-solution aus'),
            ('de_DE.UTF-8', ['--count', '1', '--count', '2'], 2, '--count: höchstens 1-mal erlaubt, aber 2-mal angegeben'),
            ('es_ES.UTF-8', ['--help'], 0, 'Uso: numorragenerator [OPCIONES] [SUBCOMANDO]'),
            ('es_ES.UTF-8', ['prnt'], 2, "numorragenerator: «prnt» no es un comando; ¿quiso decir «print»?"),
            ('es_ES.UTF-8', ['--count'], 2, '--count necesita un valor'),
            ('es_ES.UTF-8', ['print', '--per-page', '7'], 2, '--per-page: 7 no es ninguno de {1,2,4,6}'),
            ('es_ES.UTF-8', ['solve', '--steps', '--print-solution'], 2, '--steps no se puede usar con --print-solution'),
            ('es_ES.UTF-8', ['import', '--help'], 0, 'import [OPCIONES] LISTA'),
            ('pt_BR.UTF-8', ['--help'], 0, 'Uso: numorragenerator [OPÇÕES] [SUBCOMANDO]'),
            ('pt_BR.UTF-8', ['inspect', os.devnull], 1, 'não é um arquivo comum, e sim um dispositivo'),
            ('pt_BR.UTF-8', ['generate', 'a', 'b'], 2, 'numorragenerator: os seguintes argumentos não eram esperados: a b'),
            ('pt_BR.UTF-8', ['--count', '1', '--count', '2'], 2, '--count: permitido no máximo 1, mas recebido 2'),
            # French sets a no-break space before a colon, a narrow one before ; ? and !, and quotes in « »,
            # in the headings, the tool's name and an option before their message too.
            ('fr_FR.UTF-8', ['--help'], 0, 'Utilisation\u00a0: numorragenerator [OPTIONS] [SOUS-COMMANDE]\n'),
            ('fr_FR.UTF-8', ['--help'], 0, '\nOptions\u00a0:\n'),
            ('fr_FR.UTF-8', ['inspect'], 2, 'numorragenerator\u00a0: indiquez au moins un FICHIER à vérifier\n'),
            ('fr_FR.UTF-8', ['--count', '0'], 2, 'numorragenerator\u00a0: --count\u00a0: la valeur 0 n'),
            ('fr_FR.UTF-8', ['print', '--help'], 0, 'print [OPTIONS] [DOSSIER]'),
            ('fr_FR.UTF-8', ['prnt'], 2,
             'numorragenerator\u00a0: «\u00a0prnt\u00a0» n\'est pas une commande\u202f; vouliez-vous dire «\u00a0print\u00a0»\u202f?'),
            ('fr_FR.UTF-8', ['print', '--per-page', '7'], 2, '--per-page\u00a0: 7 ne fait pas partie de {1,2,4,6}'),
            ('fr_FR.UTF-8', ['inspect', os.devnull], 1, 'pas un fichier ordinaire, mais un périphérique'),
            ('it_IT.UTF-8', ['--help'], 0, 'Uso: numorragenerator [OPZIONI] [SOTTOCOMANDO]'),
            ('it_IT.UTF-8', ['prnt'], 2, "numorragenerator: «prnt» non è un comando; forse si intendeva «print»?"),
            ('it_IT.UTF-8', ['--count'], 2, '--count richiede un valore'),
            ('it_IT.UTF-8', ['generate', 'a', 'b'], 2, 'i seguenti argomenti non erano previsti: a b'),
            # Japanese: the words in Japanese order, the values and options as typed.
            ('ja_JP.UTF-8', ['--help'], 0, '使い方: numorragenerator [オプション] [サブコマンド]'),
            ('ja_JP.UTF-8', ['prnt'], 2, "numorragenerator: 「prnt」はコマンドではありません。「print」のことですか？"),
            # Japanese lists and sentences as Japanese joins them: "、" between the items, no space after "。".
            ('ja_JP.UTF-8', ['--help'], 0, '初級 36-42、中級 30-35、上級 28-33、超上級 25-29'),
            ('ja_JP.UTF-8', ['generate', '--help'], 0, 'rotate180、mirror、'),
            ('ja_JP.UTF-8', ['nonsense'], 2, 'generate、solve、inspect、import、print'),
            ('ja_JP.UTF-8', ['--count'], 2, '--count には値が必要です'),
            ('ja_JP.UTF-8', ['print', '--per-page', '7'], 2, '--per-page: 7 は {1,2,4,6} のどれでもありません'),
            ('ja_JP.UTF-8', ['solve', '--steps', '--print-solution'], 2,
             '--steps は --print-solution と同時に指定できません'),
            # One heading for a command's options, its help flag among them.
            ('nl_NL.UTF-8', ['print', '--help'], 0, 'Opties:\n  -h,--help                   Deze hulptekst'),
            ('nl_NL.UTF-8', ['print', '--help'], 0, '  --paper FORMAAT             Papierformaat: a4 of letter; standaard a4'),
        ]
        for locale, arguments, status, expected in cases:
            with self.subTest(locale=locale, arguments=arguments):
                env = dict(os.environ, LC_ALL=locale, LANGUAGE='')
                result = subprocess.run([tool] + arguments, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        env=env, timeout=30)
                output = result.stdout.decode()
                self.assertEqual(result.returncode, status, output)
                self.assertIn(expected, output)
                # The parser's English heading never shows, unless the language's word is the same (French).
                translation = gettext.translation('numorra', BUILD / 'locale', [locale.split('.')[0]], fallback=True)
                if locale != 'C' and translation.gettext('Options') != 'Options':
                    self.assertNotIn('Options:', output)

    def test_the_tool_writes_its_figures_and_timings_as_the_language_does(self):
        # Two puzzles of the solved grid: the centre alone empty (one single,
        # one step), the top row and r2c1 empty (ten singles, two steps): 2+
        # own-level steps in half of them, a median of 5.5 singles at the start.
        solved = bytes(int(c) for c in
                       '534678912672195348198342567859761423426853791713924856961537284287419635345286179')
        puzzles = [bytes(0 if cell in empty else d for cell, d in enumerate(solved)) for empty in ({40}, set(range(10)))]
        cases = [  # locale, the share, the median (its decimal sign is the timings')
            ('C', '50.0%', '5.5'),
            ('de_DE.UTF-8', '50,0\u00a0%', '5,5'),
            ('es_ES.UTF-8', '50,0\u00a0%', '5,5'),
            ('fr_FR.UTF-8', '50,0\u202f%', '5,5'),
            ('it_IT.UTF-8', '50,0%', '5,5'),
            ('ja_JP.UTF-8', '50.0%', '5.5'),
            ('nl_NL.UTF-8', '50,0%', '5,5'),
            ('pt_BR.UTF-8', '50,0%', '5,5'),
        ]
        tool = os.environ.get('NUMORRAGENERATOR_BIN', str(BUILD / 'numorragenerator'))
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder) / 'makkelijk.nmp'
            path.write_bytes(encode(1, [(givens, solved, sum(1 for d in givens if d), 1) for givens in puzzles]))
            made = pathlib.Path(folder) / 'made'
            made.mkdir()
            for locale, share, median in cases:
                with self.subTest(locale=locale):
                    env = dict(os.environ, LC_ALL=locale, LANGUAGE='')
                    # inspect's time and rate show on a terminal only.
                    status, output, terminal = run_with_terminal([tool, 'inspect', str(path)], env)
                    self.assertEqual(status, 0, output)
                    # The quality line: the fourth of the file's figures.
                    line = output.splitlines()[5]
                    self.assertIn(' %s' % share, line)
                    self.assertIn(' %s' % median, line)
                    self.assertIn(' none %s' % share, line)  # the symmetries' shares too
                    sign, other = median[1], '.' if ',' in median else ','
                    self.assertIsNone(re.search(r'\d\%s\d' % other, line), line)
                    # The time it took, on inspect's last line and on generate's report of a level.
                    generate = subprocess.run([tool, 'generate', '--level', 'easy', '--count', '1', '--seed', '1',
                                               '--dir', str(made)], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                              env=env, timeout=60)
                    self.assertEqual(generate.returncode, 0, generate.stdout.decode())
                    for line in terminal.splitlines()[-1], generate.stdout.decode().splitlines()[0]:
                        self.assertRegex(line, r'\d\%s\d (s|秒)' % sign)
                        self.assertIsNone(re.search(r'\d\%s\d' % other, line), line)


def run_with_terminal(command, env):
    """Runs the command with its standard error on a terminal of its own: its
    status, its standard output and what it wrote on the terminal."""
    primary, secondary = pty.openpty()
    try:
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=secondary, env=env, timeout=60)
        os.close(secondary)
        secondary = None
        written = b''
        while True:
            try:
                chunk = os.read(primary, 65536)
            except OSError:  # EIO: the terminal has no writer left
                break
            if not chunk:
                break
            written += chunk
    finally:
        os.close(primary)
        if secondary is not None:
            os.close(secondary)
    return result.returncode, result.stdout.decode(), written.decode()


def words_of(page, element='gui'):
    """The texts of a Mallard page's elements of one kind (gui, cmd, file), sorted."""
    return sorted(found.text for found in ElementTree.parse(page).getroot().iter(MALLARD + element))


def page_title(page):
    """A Mallard page's own title, its text as one line."""
    return ' '.join(''.join(ElementTree.parse(page).getroot().find(MALLARD + 'title').itertext()).split())


class HelpPages(unittest.TestCase):
    def test_every_help_catalogue_is_complete_and_checks(self):
        self.assertEqual(sorted(listed('LINGUAS', 'docs/help')), ['de', 'es', 'fr', 'it', 'ja', 'nl', 'pt_BR'])
        for language in listed('LINGUAS', 'docs/help'):
            with self.subTest(language=language):
                check_catalogue(self, SOURCE / 'docs' / 'help' / language / (language + '.po'),
                                BUILD / 'help' / 'numorra.pot', exact=False)

    def test_translated_pages_are_valid_and_name_the_controls_as_the_window_does(self):
        english_pages = sorted((SOURCE / 'docs' / 'help' / 'C').glob('*.page'))
        self.assertIn('swordfish.page', [english.name for english in english_pages])
        for language in listed('LINGUAS', 'docs/help'):
            # Each control in the words of the game's catalogue, or of GTK's
            # for its print dialog's own ("Print to File"), without the
            # mnemonic.
            game = game_catalogue(language)
            toolkit = gettext.translation('gtk30', languages=[language])
            words = {without_mnemonic(message): without_mnemonic(translation)
                     for catalogue in (toolkit, game) for message, translation in catalogue._catalog.items()
                     if isinstance(message, str) and message}
            for english in english_pages:
                with self.subTest(language=language, page=english.name):
                    page = BUILD / 'help' / language / 'numorra' / english.name
                    self.assertEqual(run('yelp-check', 'validate', str(page)), (0, ''))
                    english_root = ElementTree.parse(english).getroot()
                    root = ElementTree.parse(page).getroot()
                    self.assertEqual(root.get(XML_LANG), language)
                    desc = root.find(MALLARD + 'info/' + MALLARD + 'desc').text
                    self.assertNotEqual(desc, english_root.find(MALLARD + 'info/' + MALLARD + 'desc').text)
                    # Every control the English page names, as the window
                    # names it; texts that are no control's (a setting of
                    # the desktop's) are named in the language's own words.
                    translated = words_of(page)
                    self.assertEqual(len(translated), len(words_of(english)))
                    for text in words_of(english):
                        if text in words:
                            self.assertIn(words[text], translated, text)
                    # Commands and file names stay as they are.
                    for element in ('cmd', 'file'):
                        self.assertEqual(words_of(page, element), words_of(english, element))

    def test_dutch_pages_name_the_buttons_as_the_dutch_window(self):
        pages = {name: (BUILD / 'help' / 'nl' / 'numorra' / name).read_text()
                 for name in ('play.page', 'check-hint-solution.page', 'levels.page', 'print.page')}
        for name, words in (('play.page', ('<gui>Nieuwe puzzel</gui>', '<gui>Oplossing tonen</gui>')),
                            ('check-hint-solution.page', ('<gui>Controleren</gui>',)),
                            ('levels.page', ('<gui>Makkelijk</gui>',)),
                            ('print.page', ('<gui>Ook mijn cijfers afdrukken</gui>', '<gui>Puzzel</gui>'))):
            for word in words:
                self.assertIn(word, pages[name], name)

    def test_technique_pages_are_titled_with_the_names_the_programs_show(self):
        # The ladder's names as the solver lists them; the window's
        # information text and the tool's solve show them from the catalogue.
        ladder = re.findall(r'\{N_\("([^"]+)"\)', (SOURCE / 'solver' / 'ladder.cpp').read_text())
        self.assertEqual(ladder, [name for _, name, _ in techniques()])
        pages = {page_title(english): english.name for english in (SOURCE / 'docs' / 'help' / 'C').glob('*.page')}
        for language in listed('LINGUAS', 'docs/help'):
            game = game_catalogue(language)
            for name in ladder:
                with self.subTest(language=language, technique=name):
                    self.assertIn(name, pages)
                    self.assertEqual(page_title(BUILD / 'help' / language / 'numorra' / pages[name]),
                                     game.gettext(name))


def techniques():
    """(id, English name, lowest level) of every technique, in ladder order, as
    numorragenerator's solve --help lists them from the solver's own table."""
    tool = os.environ.get('NUMORRAGENERATOR_BIN', str(BUILD / 'numorragenerator'))
    result = subprocess.run([tool, 'solve', '--help'], stdout=subprocess.PIPE, check=True, timeout=60,
                            env=dict(os.environ, LC_ALL='C.UTF-8', LANGUAGE='', COLUMNS='80'))
    table = result.stdout.decode().split('Techniques (id, name, lowest level):', 1)[1].split('\n\n', 1)[0]
    found = [(int(i), name, int(level)) for i, name, level in re.findall(r'(\d+) ([^()]+?) \((\d+)\)', table)]
    assert [i for i, _, _ in found] == list(range(1, len(found) + 1)), table
    return found


NUMBER_WORDS = ('zero one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen '
                'sixteen seventeen eighteen nineteen twenty').split()


def level_links(page, tag, level_names):
    """The pages linked from each level's row (table) or item (terms) of a
    help page, by level: {'Easy': ['naked-single', ...], ...}."""
    links = {}
    for row in ElementTree.parse(page).getroot().iter(MALLARD + tag):
        named = [g.text for g in row.iter(MALLARD + 'gui') if g.text in level_names]
        if named:
            links[named[0]] = [link.get('xref') for link in row.iter(MALLARD + 'link') if link.get('xref')]
    return links


class TechniqueTexts(unittest.TestCase):
    """The texts that count or list the techniques agree with the solver's
    list: a technique added or removed there fails here, naming the text."""

    def test_every_count_of_the_techniques_is_the_ladders(self):
        count = len(techniques())
        sources = [SOURCE / 'README.md', SOURCE / 'HACKING.md', *(SOURCE / 'docs' / 'help' / 'C').glob('*.page'),
                   *(SOURCE / 'docs' / 'man').glob('*.6')]
        for folder in ('solver', 'puzzlemaker', 'generator', 'puzzles', 'bench'):
            sources += [p for p in (SOURCE / folder).iterdir() if p.suffix in ('.h', '.cpp', '.txt')]
        counted = re.compile(r'\b(%s|\d+)\s+techniques\b' % '|'.join(NUMBER_WORDS), re.IGNORECASE)
        seen = 0
        for path in sources:
            text = ' '.join(path.read_text(encoding='utf-8').split())
            for word in counted.findall(text):
                seen += 1
                number = int(word) if word.isdigit() else NUMBER_WORDS.index(word.lower())
                self.assertEqual(number, count, '%s counts "%s techniques"; the ladder has %d (%s)'
                                 % (path.relative_to(SOURCE), word, count, NUMBER_WORDS[count]))
        self.assertGreater(seen, 0, 'the README and the help count the techniques')

    def test_every_technique_has_its_help_page_in_the_index_and_its_levels_rows(self):
        level_names = [without_mnemonic(name) for name in
                       re.findall(r'\{N_\("([^"]+)"\),', (SOURCE / 'puzzle_file' / 'levels.h').read_text())]
        help_folder = SOURCE / 'docs' / 'help' / 'C'
        pages = {page_title(page): page for page in help_folder.glob('*.page')}
        ladder_rows = level_links(help_folder / 'ladder.page', 'tr', level_names)
        level_items = level_links(help_folder / 'levels.page', 'item', level_names)
        figure_puzzles = re.findall(r'^([a-z-]+) ', (help_folder.parent / 'figures' / 'puzzles.txt').read_text(), re.M)
        for technique, name, level in techniques():
            with self.subTest(technique=name):
                self.assertTrue(name in pages, 'no page of docs/help/C is titled %r' % name)
                page = pages[name]
                root = ElementTree.parse(page).getroot()
                info = root.find(MALLARD + 'info')
                guides = [link.get('xref') for link in info.iter(MALLARD + 'link') if link.get('type') == 'guide']
                self.assertIn('index#techniques', guides, '%s: no guide link into the index' % page.name)
                sort = info.find(MALLARD + "title[@type='sort']")
                self.assertEqual(sort.text if sort is not None else None, '%02d' % technique,
                                 '%s: its sort title places it in the index by its id' % page.name)
                level_name = level_names[level - 1]
                self.assertIn(page.stem, ladder_rows.get(level_name, []), 'ladder.page: not in the %s row' % level_name)
                self.assertIn(page.stem, level_items.get(level_name, []), 'levels.page: not under %s' % level_name)
                # Its picture: a real step of the solver's, drawn by the build
                # from the puzzle that docs/help/figures/puzzles.txt names.
                pictures = [m.get('src') for m in root.iter(MALLARD + 'media')]
                self.assertIn('figures/%s.svg' % page.stem, pictures, '%s: no picture of the technique' % page.name)
                self.assertIn(page.stem, figure_puzzles, 'docs/help/figures/puzzles.txt: no puzzle for %s' % page.name)
                for language in listed('LINGUAS', 'docs/help'):
                    self.assertTrue((BUILD / 'help' / language / 'numorra' / page.name).is_file(),
                                    '%s: the build made no %s page' % (page.name, language))


LOCALES = {'nl': 'nl_NL.UTF-8', 'de': 'de_DE.UTF-8', 'es': 'es_ES.UTF-8', 'fr': 'fr_FR.UTF-8', 'it': 'it_IT.UTF-8',
           'pt_BR': 'pt_BR.UTF-8', 'ja': 'ja_JP.UTF-8'}
# What must read the same in every language: options, the files named,
# and every number (exit statuses, ranges, defaults, sections).
OPTION = re.compile(r'(?<![\w-])--?[a-z][a-z-]*')
FILE_NAME = re.compile(r'(?<![\w.])[\w./*-]+\.(?:nmp|page|mo)\b|/usr/[^\s;,:)]*[^\s;,:).]')
NUMBER = re.compile(r'\b\d+\b')
# Numbers the English page writes in words, which a language may write in
# digits (Japanese writes the month and counts so: "2026 年 12 月", "12 問").
SPELLED = {word: str(value) for value, word in enumerate(
    'one two three four five six seven eight nine ten eleven twelve'.split(), 1)}
SPELLED.update({month: str(value) for value, month in enumerate(
    'january february march april may june july august september october november december'.split(), 1)})
del SPELLED['may']  # the pages' "may" is the verb


def numbers_beyond(english, text):
    """The numbers of a translated page that are neither numbers of the
    English page nor numbers it writes in words, each as often as it is."""
    allowed = collections.Counter(NUMBER.findall(english))
    allowed.update(SPELLED[word] for word in re.findall(r'[a-z]+', english.lower()) if word in SPELLED)
    return sorted((collections.Counter(NUMBER.findall(text)) - allowed).elements())


def rendered(page, locale):
    """The manual page as man shows it in locale, on lines too long to break or
    hyphenate, with groff's hyphens made plain; and what man said on stderr."""
    result = subprocess.run(['man', '--warnings', '-l', str(page)], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            env=dict(os.environ, LC_ALL=locale, MANWIDTH='1000'), timeout=60)
    return ' '.join(result.stdout.decode().replace('\u2010', '-').split()), result.stderr.decode()


class ManualPages(unittest.TestCase):
    def test_every_manual_page_catalogue_is_complete_and_checks(self):
        self.assertEqual(sorted(listed('LINGUAS', 'docs/man/po')), ['de', 'es', 'fr', 'it', 'ja', 'nl', 'pt_BR'])
        for language in listed('LINGUAS', 'docs/man/po'):
            with self.subTest(language=language):
                check_catalogue(self, SOURCE / 'docs' / 'man' / 'po' / (language + '.po'),
                                BUILD / 'man' / 'numorra-man.pot')

    def test_a_number_beyond_the_english_pages_is_one_it_spells_out(self):
        cases = [  # English, translation, the numbers told
            ('December 2026; twelve to a page', '2026 年 12 月、一ページに 12 問', []),
            ('December 2026', '2025 年 12 月', ['2025']),
            ('twelve to a page, exit status 2', '12 par page, code 2, ou 12', ['12']),
            ('may hold one of 9', 'kann eine von 9 enthalten, 5', ['5']),
        ]
        for english, text, told in cases:
            with self.subTest(text=text):
                self.assertEqual(numbers_beyond(english, text), told)

    def test_translated_pages_render_cleanly_and_keep_options_files_and_numbers(self):
        for page in ('numorra.6', 'numorragenerator.6'):
            english, _ = rendered(SOURCE / 'docs' / 'man' / page, 'C.UTF-8')
            for language in listed('LINGUAS', 'docs/man/po'):
                with self.subTest(page=page, language=language):
                    text, warnings = rendered(BUILD / 'man' / language / page, LOCALES[language])
                    self.assertEqual(warnings, '')
                    self.assertNotEqual(text, english)
                    self.assertEqual(sorted(set(OPTION.findall(text))), sorted(set(OPTION.findall(english))))
                    self.assertEqual(sorted(set(FILE_NAME.findall(text))), sorted(set(FILE_NAME.findall(english))))
                    self.assertEqual(numbers_beyond(english, text), [], 'numbers the English page does not have')
                    self.assertEqual(sorted(collections.Counter(NUMBER.findall(english)) -
                                            collections.Counter(NUMBER.findall(text))), [],
                                     'numbers of the English page missing')

    def test_pages_use_the_words_of_the_programs_catalogues(self):
        # The controls and levels as the window names them, the tool's
        # options as its --help describes them, the keys as the help page
        # names them.
        cases = [
            ('numorra.6', ['New puzzle', 'Check', 'Show solution', 'Print _my digits too', 'Puzzle',
                           'Easy', 'Medium', 'Hard', 'Expert'],
             {'nl': ['Ctrl+N', 'spatie', 'Backspace'], 'de': ['Strg+N', 'Strg+P', 'Tabulator', 'Leertaste'],
              'es': ['Ctrl+N', 'Espacio', 'Supr', 'Retroceso'],
              'fr': ['Ctrl+N', 'Espace', 'Suppr', 'Retour arrière'],
              'it': ['Ctrl+N', 'Spazio', 'Canc', 'Backspace'],
              'pt_BR': ['Ctrl+N', 'Espaço', 'Delete', 'Backspace'],
              'ja': ['Ctrl+N', 'Ctrl+P', 'Space', 'BackSpace']}),
            ('numorragenerator.6', ['Fail at once when another run is changing the puzzle files, instead of waiting for it',
                                    'Print every step of the solving path instead of one line a puzzle; not with '
                                    '--print-solution',
                                    'Directory to write the files into (made when missing); default the current '
                                    'directory',
                                    'Directory of the puzzle files (made when missing); default the current directory',
                                    "Print these puzzles of each level, numbered as the game's title, such as 3,17; "
                                    'not with --count',
                                    'Add the solutions on pages of their own, after the puzzles',
                                    'The PDF file to write (required)'],
             {'nl': ['AFSLUITWAARDE', 'Verkeerd gebruik'], 'de': ['EXIT-STATUS', 'Falscher Aufruf'],
              'es': ['ESTADO DE SALIDA', 'Uso incorrecto'],
              'fr': ['CODE DE RETOUR', 'Mauvaise utilisation', 'SOUS-COMMANDE'],
              'it': ['STATO DI USCITA', 'Uso errato', 'SOTTOCOMANDO'],
              'pt_BR': ['STATUS DE SAÍDA', 'Uso incorreto', 'SUBCOMANDO'],
              'ja': ['終了ステータス', '使い方の誤り', 'サブコマンド']}),
        ]
        for language in listed('LINGUAS', 'docs/man/po'):
            catalogue = game_catalogue(language)
            for page, messages, words in cases:
                with self.subTest(page=page, language=language):
                    text, _ = rendered(BUILD / 'man' / language / page, LOCALES[language])
                    for message in messages:
                        self.assertIn(message, catalogue._catalog)
                        # As rendered: white space (no-break spaces too) made single spaces.
                        self.assertIn(' '.join(without_mnemonic(catalogue.gettext(message)).split()), text)
                    for word in words[language]:
                        self.assertIn(word, text)

    def test_japanese_pages_break_between_characters_at_any_width(self):
        # Japanese has no spaces to break at: the pages load groff's ja.tmac,
        # and no line of Japanese runs past the terminal's width. groff loops
        # on Japanese punctuation followed by Latin text too long for a narrow
        # line unless the page allows a break after the punctuation.
        for page in ('numorra.6', 'numorragenerator.6'):
            for width in range(30, 101, 5):
                with self.subTest(page=page, width=width):
                    result = subprocess.run(['man', '-l', str(BUILD / 'man' / 'ja' / page)], stdout=subprocess.PIPE,
                                            stderr=subprocess.PIPE, timeout=30,
                                            env=dict(os.environ, LC_ALL='ja_JP.UTF-8', MANWIDTH=str(width)))
                    self.assertEqual(result.returncode, 0, result.stderr.decode())
                    japanese = [line for line in result.stdout.decode().splitlines()
                                if any(unicodedata.east_asian_width(c) == 'W' for c in line)]
                    self.assertGreater(len(japanese), 20)
                    if width >= 64:  # narrower, the English page's file paths no longer fit either
                        self.assertEqual([line for line in japanese if columns(line) > width], [])


if __name__ == '__main__':
    unittest.main()
