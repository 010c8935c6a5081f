# SPDX-License-Identifier: GPL-3.0-or-later
"""numorragenerator inspect: how many different solution grids the records of
a file, and of all the files given, stand on, on hand-made files with a known
family (one grid shown several times in disguise)."""

import os
import tempfile
import unittest

from puzzle_file_tools import encode, run

SOLVED = [int(c) for c in "534678912672195348198342567859761423426853791713924856961537284287419635345286179"]
OTHER = [int(c) for c in "621943758783615492594728361142879635357461289869532174238197546916354827475286913"]


def relabelled(grid, digits="381295746"):
    return [int(digits[d - 1]) for d in grid]


def transposed(grid):
    return [grid[c * 9 + r] for r in range(9) for c in range(9)]


def bands_swapped(grid):
    return grid[27:54] + grid[:27] + grid[54:]


def rectangle_swapped(grid):
    """The grid with its first swappable rectangle (two rows, two columns, two
    boxes, two digits crosswise) swapped: another grid, not a disguise."""
    for r1 in range(9):
        for r2 in range(r1 + 1, 9):
            for c1 in range(9):
                for c2 in range(c1 + 1, 9):
                    a, b, c, d = r1 * 9 + c1, r1 * 9 + c2, r2 * 9 + c1, r2 * 9 + c2
                    if ((r1 // 3 == r2 // 3) != (c1 // 3 == c2 // 3)) and grid[a] == grid[d] and grid[b] == grid[c]:
                        other = list(grid)
                        other[a], other[b], other[c], other[d] = grid[b], grid[a], grid[d], grid[c]
                        return other
    raise AssertionError("no swappable rectangle")


def record(solution, empty=(40,)):
    givens = [0 if cell in empty else d for cell, d in enumerate(solution)]
    return (bytes(givens), bytes(solution), sum(1 for d in givens if d), 1)


class InspectGrids(unittest.TestCase):
    def test_families_per_file_and_across_files(self):
        first = [
            record(SOLVED),
            record(relabelled(transposed(SOLVED)), empty=(0, 80)),  # SOLVED in disguise
            record(bands_swapped(relabelled(SOLVED)), empty=(10,)),  # and again
            record(OTHER),
            record(rectangle_swapped(SOLVED)),  # four cells apart: a grid of its own
        ]
        second = [record(transposed(OTHER)), record(relabelled(SOLVED, "987654321"))]
        with tempfile.TemporaryDirectory() as tmp:
            paths = [os.path.join(tmp, "first.nmp"), os.path.join(tmp, "second.nmp")]
            for path, records in zip(paths, (first, second)):
                with open(path, "wb") as f:
                    f.write(encode(1, records))
            result = run("inspect", *paths)
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertIn("  grids: 3 distinct among 5 records, largest family 3\n", result.stdout)
        self.assertIn("  grids: 2 distinct among 2 records, largest family 1\n", result.stdout)
        self.assertIn("all files: grids: 3 distinct among 7 records, largest family 4\n", result.stdout)


if __name__ == "__main__":
    unittest.main()
