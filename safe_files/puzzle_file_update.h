// SPDX-License-Identifier: GPL-3.0-or-later
// Adding puzzles to an existing puzzle file: the old file opened without
// following a link or blocking on a pipe, judged by the puzzle file codec
// (header, then size against count) before anything else is read, its
// records streamed into the replacement after them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle_file/puzzle_file.h"
#include "safe_files/atomic_file_writer.h"
#include "safe_files/open_folder.h"

class ExistingPuzzleFile {
public:
    ExistingPuzzleFile() = default;
    ExistingPuzzleFile(const ExistingPuzzleFile&) = delete;
    ExistingPuzzleFile& operator=(const ExistingPuzzleFile&) = delete;
    ExistingPuzzleFile(ExistingPuzzleFile&& other) noexcept { *this = std::move(other); }
    ExistingPuzzleFile& operator=(ExistingPuzzleFile&& other) noexcept;
    ~ExistingPuzzleFile();

    bool exists = false;
    int64_t count = 0;
    std::string error; // a file that is not a sound puzzle file of its level
    // Reads records first .. first+n-1; false (with errno) on a read error,
    // false with errno 0 when the file has become shorter since it was
    // opened (another program cut it).
    bool Read(int64_t first, size_t n, PuzzleRecord* out) const;
    // Whether the file name in the folder is the one read (or, for a file
    // that did not exist, whether there is still none).
    bool IsAt(const OpenFolder& folder, const std::string& name) const;

private:
    friend ExistingPuzzleFile OpenPuzzleFileForUpdate(const OpenFolder& folder, const std::string& name, int level);
    int fd_ = -1;
};
// The file name in the folder. A missing file is empty; a file that is not a
// sound puzzle file, a link or anything but a regular file gives an error
// text naming it.
ExistingPuzzleFile OpenPuzzleFileForUpdate(const OpenFolder& folder, const std::string& name, int level);
ExistingPuzzleFile OpenPuzzleFileForUpdate(const std::string& path, int level);
// What a new level file may replace, checked as it is replaced: a sound
// puzzle file of its level, or nothing; any other file is put back.
ReplacedCheck OnlyPuzzleFileOf(int level, const std::string& path);
// Why records could not be read from the level file at path, after a failed
// Read: the system's error, or that the file has become shorter meanwhile.
std::string LevelReadFailure(const std::string& path);
// Replaces the file name in the folder with the records of old (copied in
// pieces) followed by added.
std::string WriteExtendedPuzzleFile(const OpenFolder& folder, const std::string& name, int level,
                                    const ExistingPuzzleFile& old, const std::vector<PuzzleRecord>& added);
