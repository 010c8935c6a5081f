# SPDX-License-Identifier: GPL-3.0-or-later
"""The Debian package made by cpack from the build under test: its name,
control fields and contents, lintian's verdict, and the package unpacked
into a temporary folder (dpkg-deb -x) as a player's tree: its game starts
under Xvfb and plays a puzzle from the package's own files, its tool answers
--version and finds those files clean, its manual pages (English and each
translation, as man finds them for the reader's locale) and help read."""

import os
import re
import shutil
import subprocess
import unittest

from harness import module_session
from installed_tree import TreeFiles, TreeGame, about_version, run

SIZE_BUDGET = 1024 * 1024  # bytes: a game of four puzzle files has no need of more


deb = root = None


def build_and_unpack(session):
    global deb, root
    build = os.environ.get('NUMORRA_BUILD_DIR')
    tools = [shutil.which(name) for name in ('cpack', 'dpkg-deb', 'dpkg-shlibdeps', 'lintian')]
    if not build or not all(tools):
        raise unittest.SkipTest('needs the build under test (NUMORRA_BUILD_DIR), cpack, dpkg-dev and lintian')
    tmp = session.folder('package-')
    output = os.path.join(tmp, 'out')
    status, log = run([tools[0], '--config', os.path.join(build, 'CPackConfig.cmake'), '-B', output],
                      timeout=240)
    debs = [name for name in os.listdir(output) if name.endswith('.deb')] if os.path.isdir(output) else []
    if status != 0 or len(debs) != 1:
        raise RuntimeError('cpack made no single package:\n' + log[-3000:])
    deb = os.path.join(output, debs[0])
    unpacked = os.path.join(tmp, 'unpacked')
    subprocess.run(['dpkg-deb', '-x', deb, unpacked], check=True, timeout=60)
    root = os.path.join(unpacked, 'usr')


session, setUpModule, tearDownModule = module_session(prepare=build_and_unpack)


def control_field(name):
    return subprocess.run(['dpkg-deb', '--field', deb, name], stdout=subprocess.PIPE, check=True,
                          timeout=30).stdout.decode().strip()


class Package(unittest.TestCase):
    def test_name_version_and_fields(self):
        version = about_version()
        self.assertEqual(os.path.basename(deb), 'numorra_%s_amd64.deb' % version)
        self.assertEqual(control_field('Version'), version)
        self.assertEqual(control_field('Architecture'), 'amd64')
        self.assertEqual(control_field('Section'), 'games')
        # Worked out from the libraries the programs link.
        depends = control_field('Depends')
        for library in ('libc6', 'libgtk-3-0', 'libcairo2', 'libpng16-16', 'libmimalloc2.0'):
            self.assertRegex(depends, r'(^|, )%s( \(|,|$)' % re.escape(library), depends)
        # A CJK font for Japanese, only suggested: a Japanese desktop has one.
        self.assertEqual(control_field('Suggests'), 'fonts-noto-cjk | fonts-japanese-gothic')
        self.assertNotIn('fonts-', depends + control_field('Recommends'))
        # F1's help viewer; the HTML help serves without it.
        self.assertEqual(control_field('Recommends'), 'yelp')

    def test_lintian_finds_no_error_and_no_warning(self):
        status, output = run(['lintian', '--fail-on', 'error,warning', '--display-info', deb], timeout=240)
        complaints = [line for line in output.splitlines() if re.match(r'^[EW]: ', line)]
        self.assertEqual(complaints, [], output)
        self.assertEqual(status, 0, output)

    def test_size(self):
        size = os.path.getsize(deb)
        print('\npackage %s: %d bytes' % (os.path.basename(deb), size))
        self.assertLess(size, SIZE_BUDGET)

    def test_contents(self):
        listing = subprocess.run(['dpkg-deb', '--contents', deb], stdout=subprocess.PIPE, check=True,
                                 timeout=30).stdout.decode()
        paths = {line.split()[-1].lstrip('.') for line in listing.splitlines()}
        expected = ['/usr/games/numorra', '/usr/games/numorragenerator',
                    '/usr/share/applications/org.numorra.Numorra.desktop',
                    '/usr/share/metainfo/org.numorra.numorra.metainfo.xml',
                    '/usr/share/icons/hicolor/16x16/apps/numorra.png',
                    '/usr/share/icons/hicolor/scalable/apps/numorra.svg',
                    '/usr/share/man/man6/numorra.6.gz', '/usr/share/man/man6/numorragenerator.6.gz',
                    '/usr/share/man/nl/man6/numorra.6.gz', '/usr/share/man/nl/man6/numorragenerator.6.gz',
                    '/usr/share/man/de/man6/numorra.6.gz', '/usr/share/man/de/man6/numorragenerator.6.gz',
                    '/usr/share/man/fr/man6/numorra.6.gz', '/usr/share/man/fr/man6/numorragenerator.6.gz',
                    '/usr/share/man/it/man6/numorra.6.gz', '/usr/share/man/it/man6/numorragenerator.6.gz',
                    '/usr/share/help/C/numorra/index.page', '/usr/share/help/nl/numorra/index.page',
                    '/usr/share/help/de/numorra/index.page', '/usr/share/help/fr/numorra/index.page',
                    '/usr/share/help/it/numorra/index.page', '/usr/share/help/C/numorra/swordfish.page',
                    '/usr/share/help/ja/numorra/swordfish.page', '/usr/share/help/C/numorra/figures/swordfish.svg',
                    '/usr/share/numorra/help/C/index.html', '/usr/share/numorra/help/C/figures/swordfish.svg',
                    '/usr/share/numorra/help/de/swordfish.html',
                    '/usr/share/doc/numorra/copyright', '/usr/share/doc/numorra/changelog.gz',
                    '/usr/share/locale/nl/LC_MESSAGES/numorra.mo', '/usr/share/locale/de/LC_MESSAGES/numorra.mo',
                    '/usr/share/locale/fr/LC_MESSAGES/numorra.mo', '/usr/share/locale/it/LC_MESSAGES/numorra.mo',
                    '/usr/share/bash-completion/completions/numorragenerator']
        expected += ['/usr/share/numorra/' + name
                     for name in ('makkelijk.nmp', 'gemiddeld.nmp', 'moeilijk.nmp', 'expert.nmp')]
        self.assertEqual([path for path in expected if path not in paths], [])
        # Nothing of the build's own: no tests, no benchmarks, no headers.
        self.assertEqual(sorted(p for p in paths if p.startswith('/usr/games/') and not p.endswith('/')),
                         ['/usr/games/numorra', '/usr/games/numorragenerator'])
        self.assertEqual([p for p in paths if p.startswith('/usr/include') or p.startswith('/usr/lib')], [])


class UnpackedFiles(TreeFiles, unittest.TestCase):
    def setUp(self):
        self.root, self.session = root, session

    def test_the_tool_answers_its_version(self):
        status, output = run([self.path('games', 'numorragenerator'), '--version'])
        self.assertEqual(status, 0, output)
        self.assertIn(about_version(), output)

    def test_manual_pages_read_cleanly_with_options_files_and_exit_statuses(self):
        # man finds the page of the reader's language in the package's tree
        # (through MANPATH: with -M man looks in no language's folder).
        cases = [('C.UTF-8', ('OPTIONS', 'FILES', 'EXIT STATUS')),
                 ('nl_NL.UTF-8', ('OPTIES', 'BESTANDEN', 'AFSLUITWAARDE')),
                 ('de_DE.UTF-8', ('OPTIONEN', 'DATEIEN', 'EXIT-STATUS')),
                 ('es_ES.UTF-8', ('OPCIONES', 'ARCHIVOS', 'ESTADO DE SALIDA')),
                 ('fr_FR.UTF-8', ('OPTIONS', 'FICHIERS', 'CODE DE RETOUR')),
                 ('it_IT.UTF-8', ('OPZIONI', 'FILE', 'STATO DI USCITA')),
                 ('pt_BR.UTF-8', ('OPÇÕES', 'ARQUIVOS', 'STATUS DE SAÍDA')),
                 ('ja_JP.UTF-8', ('オプション', 'ファイル', '終了ステータス'))]
        for locale, headings in cases:
            for name in ('numorra', 'numorragenerator'):
                with self.subTest(locale=locale, name=name):
                    result = subprocess.run(['man', '--warnings', '6', name], stdout=subprocess.PIPE,
                                            stderr=subprocess.PIPE, timeout=60,
                                            env=dict(os.environ, MANPATH=self.path('share', 'man'), MANWIDTH='80',
                                                     LC_ALL=locale, LANGUAGE=''))
                    self.assertEqual(result.stderr.decode(), '')
                    text = result.stdout.decode()
                    for heading in headings:
                        self.assertIn('\n%s\n' % heading, text)
                    self.assertIn('--version' if name == 'numorra' else '--help', text.replace('\u2010', '-'))

    def test_help_pages_validate_and_show_their_pictures(self):
        # Every language has every page of the English help; each page is
        # valid Mallard, and each picture it shows is there (the pictures
        # are the English ones, linked to); the HTML pages' links and
        # pictures lead to files of the package too.
        english = sorted(os.listdir(self.path('share', 'help', 'C', 'numorra')))
        self.assertIn('swordfish.page', english)
        for language in ('C', 'nl', 'de', 'es', 'fr', 'it', 'ja', 'pt_BR'):
            with self.subTest(language=language):
                folder = self.path('share', 'help', language, 'numorra')
                self.assertEqual(sorted(os.listdir(folder)), english)
                pages = sorted(os.path.join(folder, name) for name in english if name.endswith('.page'))
                self.assertEqual(run(['yelp-check', 'validate'] + pages), (0, ''))
                pictures = set()
                for page in pages:
                    with open(page, encoding='utf-8') as f:
                        pictures.update(re.findall(r'<media [^>]*src="([^"]+)"', f.read()))
                self.assertEqual(len(pictures), 11)
                for picture in pictures:
                    self.assertTrue(os.path.isfile(os.path.join(folder, picture)), picture)
                html = self.path('share', 'numorra', 'help', language)
                for page in (name[:-len('.page')] + '.html' for name in english if name.endswith('.page')):
                    with open(os.path.join(html, page), encoding='utf-8') as f:
                        text = f.read()
                    for target in re.findall(r'(?:href|src)="([^":#]+)', text):
                        self.assertTrue(os.path.exists(os.path.join(html, target)), '%s: %s' % (page, target))


class UnpackedGame(TreeGame, unittest.TestCase):
    def setUp(self):
        self.root, self.session = root, session


if __name__ == '__main__':
    unittest.main()
