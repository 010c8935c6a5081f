# SPDX-License-Identifier: GPL-3.0-or-later
"""The puzzle file format for the Python tests and scripts, written once: a
16-byte header (magic "NMRA", version 1, level, record size 164, count, four
reserved bytes), then the records of 164 bytes (81 givens, 81 solution
digits, the clue count, the hardest technique), little-endian. The levels
(names, files, clue counts, techniques) are read from the game's own table,
puzzle_file/levels.h."""

import pathlib
import re
import struct

HEADER = struct.Struct("<4sBBhi4s")
HEADER_SIZE = HEADER.size
RECORD_SIZE = 164
MAGIC = b"NMRA"
VERSION = 1

_LEVEL_LINE = re.compile(r'^\s*\{N_\("([^"]+)"\),\s*"([^"]+)",\s*\{(\d+),\s*(\d+)\},\s*\{(\d+),\s*(\d+)\}\},', re.M)


def _levels():
    table = (pathlib.Path(__file__).resolve().parents[2] / "puzzle_file" / "levels.h").read_text()
    levels = [(name, file, (int(low), int(high)), (int(first), int(last)))
              for name, file, low, high, first, last in _LEVEL_LINE.findall(table)]
    assert len(levels) == 4, "puzzle_file/levels.h holds a level a line"
    return levels


# The levels 1-4 in order: (name, file name, (fewest, most clues), (first, last technique id)).
LEVELS = _levels()
FILES = [file for _, file, _, _ in LEVELS]
LEVEL_NAMES = [name for name, _, _, _ in LEVELS]
# The level that first allows each technique id.
TECHNIQUE_LEVEL = {technique: level for level, (_, _, _, (first, last)) in enumerate(LEVELS, start=1)
                   for technique in range(first, last + 1)}


def header(level, count, magic=MAGIC, version=VERSION, record_size=RECORD_SIZE, reserved=bytes(4)):
    """The 16 header bytes of a file of the level holding count records."""
    return HEADER.pack(magic, version, level, record_size, count, reserved)


def record(givens, solution, given_count=None, technique=1):
    """One record's bytes; the clue count is that of the givens unless given."""
    givens, solution = bytes(givens), bytes(solution)
    if given_count is None:
        given_count = sum(1 for digit in givens if digit)
    return givens + solution + bytes([given_count, technique])


def encode(level, records, count=None):
    """A whole file; records are (givens, solution, clue count, technique) tuples or record bytes."""
    parts = [header(level, len(records) if count is None else count)]
    for each in records:
        parts.append(each if isinstance(each, (bytes, bytearray)) else record(each[0], each[1], each[2], each[3]))
    return b"".join(parts)


def offset(index):
    """Where record index (from 0) starts."""
    return HEADER_SIZE + RECORD_SIZE * index


def count_of(data):
    """The header's count of a file's bytes (at least its first 12)."""
    return struct.unpack_from("<i", data, 8)[0]


def raw_records(data):
    """The counted records that the bytes hold, each as its 164 bytes."""
    return [data[offset(i):offset(i + 1)] for i in range(count_of(data)) if len(data) >= offset(i + 1)]


def parse(data):
    """(header fields, list of records); a record is (givens, solution, count, technique)."""
    fields = HEADER.unpack_from(data, 0)
    records = [(bytes(raw[:81]), bytes(raw[81:162]), raw[162], raw[163])
               for raw in (data[offset(i):offset(i + 1)] for i in range(fields[4]))]
    return fields, records


def read_file(path):
    with open(path, "rb") as f:
        return f.read()
