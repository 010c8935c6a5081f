// SPDX-License-Identifier: GPL-3.0-or-later
// The folder that generate, import and print write into, readied the one way
// for all three: made when missing (where the command makes it, saying so on
// standard output), opened once and from then on reached through that
// opening alone, checked for a file to be made in it, locked while the
// command reads and replaces the level files, and rid of what runs of the
// tool killed on their way left there (never a file of the user's).
#pragma once

#include <string>
#include <vector>

#include "safe_files/atomic_file_writer.h"
#include "safe_files/directory_lock.h"
#include "safe_files/open_folder.h"

struct OutputFolderNeeds {
    bool makeWhenMissing = false;
    std::string lockHolder; // "import", "generate"; empty: no lock
    bool waitForLock = true;
    std::vector<std::string> names; // the files the command writes there
    const char* start = PuzzleFileStart; // what those files start with
};

class OutputFolder {
public:
    OutputFolder() = default;
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    // The folders this run made are removed while empty, unless the run
    // succeeded (Succeeded): a failed run leaves none behind.
    ~OutputFolder();

    // An empty text, or the error naming the folder. With a lockHolder, the
    // folder's lock is held from then on.
    std::string Prepare(const std::string& dir, const OutputFolderNeeds& needs);
    const OpenFolder& folder() const { return folder_; }
    // Keeps the folders made, even empty ones: what a successful run said
    // it created stays.
    void Succeeded() { made_.clear(); }

private:
    OpenFolder folder_;
    PuzzleDirectoryLock lock_;
    std::vector<std::string> made_; // the topmost first
};

// The four level files' names, Easy first.
std::vector<std::string> LevelFileNames();
