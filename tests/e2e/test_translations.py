# SPDX-License-Identifier: GPL-3.0-or-later
"""The game in the player's language: the Dutch, German, Spanish, French,
Italian, Japanese and Brazilian Portuguese windows as a screen reader meets
them through AT-SPI (levels, buttons and their tooltips, the puzzle's
information, the board's cells, Check's answer), the window title, and the
missing-file warning; the catalogues are those of the build tree, found from
the program's own folder."""

import contextlib
import unittest

from harness import SAMPLE_GIVENS, module_session, puzzle_file, puzzle_record

session, setUpModule, tearDownModule = module_session(atspi=True)

# What each language shows for the sample puzzle (30 clues, X-Wing at its hardest).
LANGUAGES = {
    'nl_NL.UTF-8': {
        'levels': ['Makkelijk', 'Gemiddeld', 'Moeilijk', 'Expert'],
        'buttons': ['Nieuwe puzzel', 'Controleren', 'Hint', 'Oplossing tonen', 'Over Numorra'],
        'new puzzle tooltip': 'Een andere puzzel van het gekozen niveau beginnen (Ctrl+N)',
        'info': '30 gegeven cijfers\nMoeilijkste techniek:\nX-Wing',
        'board': 'Sudokurooster',
        'title': 'Numorra - Makkelijk #1',
        'first cell': 'Rij 1, kolom 1: %s, gegeven',
        'no mistakes': 'Geen fouten gevonden.',
        'missing': 'Puzzelbestand gemiddeld.nmp niet gevonden.\nVoer eerst numorragenerator uit.',
    },
    'de_DE.UTF-8': {
        'levels': ['Leicht', 'Mittel', 'Schwer', 'Experte'],
        'buttons': ['Neues Rätsel', 'Prüfen', 'Tipp', 'Lösung anzeigen', 'Info zu Numorra'],
        'new puzzle tooltip': 'Ein anderes Rätsel der gewählten Stufe beginnen (Strg+N)',
        'info': '30 Vorgaben\nSchwerste Technik:\nX-Wing',
        'board': 'Sudoku-Spielfeld',
        'title': 'Numorra - Leicht #1',
        'first cell': 'Zeile 1, Spalte 1: %s, vorgegeben',
        'no mistakes': 'Keine Fehler gefunden.',
        'missing': 'Rätseldatei gemiddeld.nmp nicht gefunden.\nBitte zuerst numorragenerator ausführen.',
    },
    'es_ES.UTF-8': {
        'levels': ['Fácil', 'Medio', 'Difícil', 'Experto'],
        'buttons': ['Nuevo sudoku', 'Comprobar', 'Pista', 'Ver solución', 'Acerca de'],
        'new puzzle tooltip': 'Empezar otro sudoku del nivel elegido (Ctrl+N)',
        'info': '30 números dados\nTécnica más difícil:\nX-Wing',
        'board': 'Tablero de sudoku',
        'title': 'Numorra - Fácil n.º 1',
        'first cell': 'Fila 1, columna 1: %s, número dado',
        'no mistakes': 'No se han encontrado errores.',
        'missing': 'No se ha encontrado el archivo de sudokus gemiddeld.nmp.\nEjecute antes numorragenerator.',
    },
    'fr_FR.UTF-8': {
        'levels': ['Facile', 'Moyen', 'Difficile', 'Expert'],
        'buttons': ['Nouvelle grille', 'Vérifier', 'Indice', 'Voir la solution', 'À propos'],
        'new puzzle tooltip': 'Commencer une autre grille du niveau choisi (Ctrl+N)',
        'info': '30 chiffres donnés\nTechnique requise\u00a0:\nX-Wing',
        'board': 'Grille de sudoku',
        'title': 'Numorra - Facile nº\u00a01',
        'first cell': 'Ligne 1, colonne 1\u00a0: %s, donné',
        'no mistakes': 'Aucune erreur trouvée.',
        'missing': 'Fichier de grilles gemiddeld.nmp introuvable.\nLancez d\'abord numorragenerator.',
    },
    'it_IT.UTF-8': {
        'levels': ['Facile', 'Medio', 'Difficile', 'Esperto'],
        'buttons': ['Nuovo schema', 'Verifica', 'Suggerimento', 'Vedi soluzione', 'Informazioni'],
        'new puzzle tooltip': 'Inizia un altro schema del livello scelto (Ctrl+N)',
        'info': '30 cifre date\nTecnica più difficile:\nX-Wing',
        'board': 'Griglia del sudoku',
        'title': 'Numorra - Facile n. 1',
        'first cell': 'Riga 1, colonna 1: %s, cifra data',
        'no mistakes': 'Nessun errore trovato.',
        'missing': 'File di schemi gemiddeld.nmp non trovato.\nEsegui prima numorragenerator.',
    },
    'ja_JP.UTF-8': {
        'levels': ['初級', '中級', '上級', '超上級'],
        'buttons': ['新しい問題', 'チェック', 'ヒント', '解答を表示', 'バージョン情報'],
        'new puzzle tooltip': '選んだ難易度の別の問題を始めます (Ctrl+N)',
        'info': '初期数字 30 個\n最も難しい解法:\nX-Wing',
        'board': '数独の盤面',
        'title': 'Numorra - 初級 #1',
        'first cell': '1 行目 1 列目: %s、初期数字',
        'no mistakes': '間違いはありません。',
        'missing': '問題ファイル gemiddeld.nmp が見つかりません。\n先に numorragenerator を実行してください。',
    },
    'pt_BR.UTF-8': {
        'levels': ['Fácil', 'Médio', 'Difícil', 'Mestre'],
        'buttons': ['Novo sudoku', 'Verificar', 'Dica', 'Ver solução', 'Sobre'],
        'new puzzle tooltip': 'Começar outro sudoku do nível escolhido (Ctrl+N)',
        'info': '30 números dados\nTécnica mais difícil:\nX-Wing',
        'board': 'Tabuleiro de sudoku',
        'title': 'Numorra - Fácil nº 1',
        'first cell': 'Linha 1, coluna 1: %s, número dado',
        'no mistakes': 'Nenhum erro encontrado.',
        'missing': 'Arquivo de sudokus gemiddeld.nmp não encontrado.\nExecute o numorragenerator primeiro.',
    },
}


class PlayersLanguage(unittest.TestCase):
    @contextlib.contextmanager
    def playing(self, locale):
        """The game in the locale, its window gone at the end of the block
        however the block ends: a locale that fails leaves none open to
        mislead the next."""
        # LANGUAGE would choose before the locale: a player's own is left out.
        game = session.game_in_play({'makkelijk.nmp': puzzle_file(1, [puzzle_record(technique=8)])},
                                    {'LC_ALL': locale, 'LANGUAGE': ''})
        try:
            yield game
        finally:
            game.stop()

    def test_the_window_speaks_the_players_language(self):
        for locale, texts in LANGUAGES.items():
            with self.subTest(locale=locale), self.playing(locale) as game:
                easy = texts['levels'][0]
                # The puzzle's number with the sign the language writes (French "nº").
                self.assertEqual(game.title(), texts['title'])
                self.assertEqual(game.radio_states(), {name: name == easy for name in texts['levels']})
                for label in texts['buttons']:
                    game.find_accessible('push button', label)
                self.assertEqual(game.find_accessible('push button', texts['buttons'][0]).description,
                                 texts['new puzzle tooltip'])
                self.assertEqual(game.label_texts(), [texts['info']])
                board = game.find_accessible('table', texts['board'])
                self.assertEqual(board.queryTable().getAccessibleAt(0, 0).name,
                                 texts['first cell'] % SAMPLE_GIVENS[0])

                game.press_button(texts['buttons'][1])  # Check
                self.assertEqual(game.message_text(), texts['no mistakes'])
                game.dismiss_message()
                # Medium has no file: the warning names it.
                game.click_centre(game.find_accessible('radio button', texts['levels'][1]))  # opens a message box
                self.assertEqual(game.message_text(), texts['missing'])
                game.dismiss_message()
                game.close_window()
                self.assertEqual(game.wait_exit(), 0)


if __name__ == '__main__':
    unittest.main()
