# SPDX-License-Identifier: GPL-3.0-or-later
"""numorragenerator inspect: the quality figures of a file (own-level steps,
non-single steps, singles at the start, symmetry), on a hand-made file whose
figures are worked out here."""

import os
import tempfile
import unittest

from puzzle_file_tools import encode, run

SOLVED = bytes(int(c) for c in "534678912672195348198342567859761423426853791713924856961537284287419635345286179")
# One the game's techniques cannot finish, with its solution.
BEYOND = (bytes(int(c) for c in "000000008003000400090020060000079000000061200060502070008000500010000020405000003"),
          bytes(int(c) for c in "621943758783615492594728361142879635357461289869532174238197546916354827475286913"))


def without(cells, solution=SOLVED):
    givens = bytes(0 if cell in cells else d for cell, d in enumerate(solution))
    return (givens, solution, sum(1 for d in givens if d), 1)


class InspectFigures(unittest.TestCase):
    def test_figures_of_a_hand_made_file(self):
        records = [
            # The centre alone empty: one naked single; symmetric every way.
            without({40}),
            # The top row empty: nine naked singles, one sweep; a mirror image.
            without(set(range(9))),
            # The top row and r2c1 empty: ten singles at the start (r1c1 a
            # hidden one); the first sweep stops short of r1c1, so two steps.
            without(set(range(10))),
            # The ladder stalls: counted apart, but its pattern counts.
            (BEYOND[0], BEYOND[1], 21, 1),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "figures.nmp")
            with open(path, "wb") as f:
                f.write(encode(1, records))
            result = run("inspect", path)
        # Two steps of singles in one of the three finished puzzles; medians
        # of (0, 0, 0) non-single steps and (1, 9, 10) singles; symmetric
        # patterns out of four: half turn 1, mirror 2, diagonal 1, none 2.
        self.assertIn("  quality: 2+ own-level steps 33.3%, median non-single steps 0, median singles at start 9, "
                      "symmetry rotate180 25.0% mirror 50.0% diagonal 25.0% none 50.0%; the ladder cannot finish "
                      "1 of 4\n", result.stdout)
        self.assertEqual(result.returncode, 1, "the stalled puzzle is a problem of the file")


if __name__ == "__main__":
    unittest.main()
