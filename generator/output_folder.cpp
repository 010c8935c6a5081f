// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/output_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "core/text.h"
#include "core/translation.h"
#include "puzzlemaker/puzzlemaker.h"
#include "puzzle_file/puzzle_lookup.h"
#include "safe_files/file_paths.h"

OutputFolder::~OutputFolder()
{
    lock_.Release();
    // Only an empty folder goes (rmdir removes nothing else), and the
    // deepest only while its path still names the folder this run made.
    struct stat opened {}, named {};
    if (folder_.IsOpen() && (fstat(folder_.fd(), &opened) != 0 || stat(folder_.path().c_str(), &named) != 0 ||
                             opened.st_dev != named.st_dev || opened.st_ino != named.st_ino))
        return;
    for (auto part = made_.rbegin(); part != made_.rend(); ++part)
        if (rmdir(part->c_str()) != 0)
            break;
}

std::string OutputFolder::Prepare(const std::string& dir, const OutputFolderNeeds& needs)
{
    if (needs.makeWhenMissing) {
        std::string error = MakeMissingDirectory(dir, made_);
        if (!error.empty())
            return error;
        if (!made_.empty())
            std::printf(_("Created the directory %s\n"), ShownPath(dir).c_str());
    }
    if (std::string error = folder_.Open(dir); !error.empty())
        return error;
    if (std::string error = CheckDirectoryWritable(folder_); !error.empty())
        return error;
    // Held to the end of the command, so that no other run adds to a file
    // that this one is about to replace, nor writes back an older one over it.
    if (!needs.lockHolder.empty())
        if (std::string error = lock_.Acquire(folder_, needs.waitForLock); !error.empty())
            return error;
    RemoveStaleTemporaries(folder_, needs.names, needs.start);
    return {};
}

std::vector<std::string> LevelFileNames()
{
    std::vector<std::string> names;
    for (int level = 1; level <= LevelCount; ++level)
        names.push_back(PuzzleFileName(level));
    return names;
}
