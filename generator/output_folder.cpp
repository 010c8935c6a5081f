// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/output_folder.h"

#include <cstdio>

#include "core/text.h"
#include "core/translation.h"
#include "puzzlemaker/puzzlemaker.h"
#include "puzzle_file/puzzle_lookup.h"
#include "safe_files/atomic_file_writer.h"
#include "safe_files/file_paths.h"

std::string PrepareOutputFolder(const std::string& dir, const OutputFolderNeeds& needs, PuzzleDirectoryLock& lock)
{
    if (needs.makeWhenMissing) {
        bool made = false;
        if (std::string error = MakeMissingDirectory(dir, made); !error.empty())
            return error;
        if (made)
            std::printf(_("Created the directory %s\n"), ShownPath(dir).c_str());
    }
    if (std::string error = CheckDirectoryWritable(dir); !error.empty())
        return error;
    // Held to the end of the command, so that no other run adds to a file
    // that this one is about to replace, nor writes back an older one over it.
    if (!needs.lockHolder.empty())
        if (std::string error = lock.Acquire(dir, needs.waitForLock); !error.empty())
            return error;
    RemoveStaleTemporaries(dir, needs.names, needs.start);
    return {};
}

std::vector<std::string> LevelFileNames()
{
    std::vector<std::string> names;
    for (int level = 1; level <= LevelCount; ++level)
        names.push_back(PuzzleFileName(level));
    return names;
}
