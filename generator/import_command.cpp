// SPDX-License-Identifier: GPL-3.0-or-later
// `import LIST`: brings puzzles from elsewhere into the level files. A list
// holds one puzzle a line, 81 cells row by row: 1-9 a clue, 0 or . an empty
// cell; anything after the first blank is ignored, and blank lines and lines
// starting with # are skipped. Each puzzle must have exactly one solution and
// be solvable by the game's techniques; it goes into the file of its level.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "puzzlemaker/puzzle_digest.h"
#include "puzzlemaker/puzzlemaker.h"
#include "safe_files/safe_files.h"
#include "solver/solver.h"
#include "generator/commands.h"
#include "generator/counted.h"
#include "generator/line_reader.h"
#include "generator/list_file.h"
#include "generator/output_check.h"
#include "generator/puzzle_lines.h"

namespace {

struct ImportOptions {
    std::string list;
    std::string dir = ".";
    bool noWait = false;
};

// Where a puzzle was met first: in a level file, or on a line of the list.
struct Where {
    int level; // 0: the list
    long line;
};

std::string WhereText(const Where& where)
{
    return where.level ? std::string(LevelFileName(where.level)) : "line " + std::to_string(where.line);
}

class ListFile {
public:
    ~ListFile()
    {
        if (fd_ > 0)
            close(fd_);
    }
    // "-" is standard input. An empty text, or why it cannot be read.
    std::string Open(const std::string& path)
    {
        if (path == "-") {
            fd_ = STDIN_FILENO;
            return {};
        }
        struct stat info {};
        fd_ = OpenToRead(path, info);
        const std::string problem = ListProblem(fd_, info);
        if (!problem.empty() && fd_ >= 0) {
            close(fd_);
            fd_ = -1;
        }
        return problem;
    }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

int RunImport(const ImportOptions& options)
{
    InstallInterruptCleanup();
    ListFile list;
    if (const std::string error = list.Open(options.list); !error.empty()) {
        std::fprintf(stderr, "numorragenerator: cannot read %s: %s\n", options.list.c_str(), error.c_str());
        return 1;
    }

    bool dirMade = false;
    if (const std::string error = MakeMissingDirectory(options.dir, dirMade); !error.empty()) {
        std::fprintf(stderr, "numorragenerator: %s\nNothing was imported.\n", error.c_str());
        return 1;
    }
    if (dirMade)
        std::printf("Created the directory %s\n", options.dir.c_str());
    PuzzleDirectoryLock lock;
    if (const std::string error = lock.Acquire(options.dir, "import", !options.noWait); !error.empty()) {
        std::fprintf(stderr, "numorragenerator: %s\nNothing was imported.\n", error.c_str());
        return 1;
    }
    std::vector<std::string> names;
    for (int level = 1; level <= LevelCount; ++level)
        names.push_back(LevelFileName(level));
    RemoveStaleTemporaries(options.dir, names);

    // The four files as they are; none is rewritten if any cannot be read.
    // Only a fingerprint of each puzzle is kept; the records themselves are
    // copied from the old file into the new one when it is written.
    ExistingPuzzleFile existing[LevelCount + 1];
    std::unordered_map<PuzzleDigest, Where, PuzzleDigestHash> known;
    std::vector<PuzzleRecord> piece(4096);
    for (int level = 1; level <= LevelCount; ++level) {
        const std::string path = JoinPath(options.dir, LevelFileName(level));
        existing[level] = OpenPuzzleFileForUpdate(path, level);
        std::string error = existing[level].error;
        for (int64_t first = 0; error.empty() && first < existing[level].count; first += int64_t(piece.size())) {
            const size_t n = size_t(std::min<int64_t>(int64_t(piece.size()), existing[level].count - first));
            if (!existing[level].Read(first, n, piece.data())) {
                error = "cannot read " + path + ": " + std::strerror(errno);
                break;
            }
            for (size_t i = 0; i < n; ++i)
                known.emplace(DigestOfGivens(piece[i].Givens), Where{level, 0});
        }
        if (!error.empty()) {
            std::fprintf(stderr, "numorragenerator: %s\nNothing was imported.\n", error.c_str());
            return 1;
        }
    }

    std::vector<PuzzleRecord> added[LevelCount + 1];
    int rejected = 0, duplicates = 0;
    // Puzzles already rejected by grading, with the reason (one text each).
    std::unordered_map<PuzzleDigest, size_t, PuzzleDigestHash> refused;
    std::vector<std::string> refusals;
    std::unordered_map<std::string, size_t> refusalIds;
    LineReader reader(list.fd());
    // A report that cannot be written (its reader gone) stops the run
    // before anything is changed.
    while (!OutputFailed()) {
        std::string_view raw;
        const LineReader::Result result = reader.Next(raw);
        if (result == LineReader::Result::End)
            break;
        if (result == LineReader::Result::Error || result == LineReader::Result::Binary) {
            const std::string why = result == LineReader::Result::Error
                                        ? std::string(std::strerror(reader.Error()))
                                        : "line " + std::to_string(reader.Number()) +
                                              " holds binary data (NUL bytes); this is no list of puzzles";
            std::fprintf(stderr, "numorragenerator: cannot read %s: %s\nNothing was imported.\n",
                         options.list.c_str(), why.c_str());
            return 1;
        }
        const long lineNumber = reader.Number();
        if (result == LineReader::Result::TooLong) {
            std::printf("line %ld: rejected: longer than %zu bytes\n", lineNumber, LineReader::MaxLineBytes);
            ++rejected;
            continue;
        }
        const size_t start = raw.find_first_not_of(" \t\r");
        if (start == std::string_view::npos || raw[start] == '#')
            continue;
        uint8_t givens[81];
        PuzzleRecord record{};
        std::string reason = ParseImportLine(raw.substr(start), givens);
        if (!reason.empty()) {
            std::printf("line %ld: rejected: %s\n", lineNumber, reason.c_str());
            ++rejected;
            continue;
        }
        // The same puzzle is graded once: a list that repeats it costs a
        // lookup a line.
        const PuzzleDigest digest = DigestOfGivens(givens);
        if (const auto where = known.find(digest); where != known.end()) {
            std::printf("line %ld: skipped: already in %s\n", lineNumber, WhereText(where->second).c_str());
            ++duplicates;
            continue;
        }
        if (const auto refusal = refused.find(digest); refusal != refused.end()) {
            reason = refusals[refusal->second];
        } else if (reason = GradeImportedPuzzle(givens, record); !reason.empty()) {
            const auto [text, fresh] = refusalIds.emplace(reason, refusals.size());
            if (fresh)
                refusals.push_back(reason);
            refused.emplace(digest, text->second);
        }
        if (!reason.empty()) {
            std::printf("line %ld: rejected: %s\n", lineNumber, reason.c_str());
            ++rejected;
            continue;
        }
        known.emplace(digest, Where{0, lineNumber});
        added[TechniqueLevel(record.HardestTechnique)].push_back(record);
    }

    if (OutputFailed())
        return Fail("the report cannot be written; nothing was imported");

    int status = rejected ? 1 : 0;
    size_t total = 0;
    std::string summary;
    for (int level = 1; level <= LevelCount; ++level) {
        if (added[level].empty())
            continue;
        const std::string path = JoinPath(options.dir, LevelFileName(level));
        if (existing[level].count + int64_t(added[level].size()) > int64_t(INT32_MAX / PuzzleRecordSize)) {
            std::fprintf(stderr, "numorragenerator: %s would grow too large; its puzzles were not added\n", path.c_str());
            status = 1;
            continue;
        }
        const std::string error = WriteExtendedPuzzleFile(path, level, existing[level], added[level]);
        if (!error.empty()) {
            std::fprintf(stderr, "numorragenerator: %s\n", error.c_str());
            status = 1;
            continue;
        }
        total += added[level].size();
        summary += std::string(summary.empty() ? "" : ", ") + LevelDisplayName(level) + " " +
                   std::to_string(added[level].size());
    }
    std::printf("Imported %s%s%s; %d already present, %d rejected.\n", Counted(int64_t(total), "puzzle").c_str(),
                summary.empty() ? "" : ": ",
                summary.c_str(), duplicates, rejected);
    return status;
}

} // namespace

CommandRunner AddImportCommand(CLI::App& app)
{
    auto options = std::make_shared<ImportOptions>();
    CLI::App* command = app.add_subcommand("import", "Add puzzles from a list to the puzzle files");
    command->add_option("list", options->list, "File of puzzles, one a line (- for standard input)")
        ->required()
        ->type_name("LIST");
    command->add_option("--dir", options->dir, "Directory of the puzzle files (made when missing)")->capture_default_str();
    command->add_flag("--no-wait", options->noWait,
                      "Fail at once when another run is changing the puzzle files, instead of waiting for it");
    command->footer("Each line: 81 cells row by row, 1-9 a clue, 0 or . an empty cell. Puzzles with exactly one "
                    "solution that the game's techniques solve are graded and added to the file of their level; "
                    "puzzles already present are skipped.\nExit status: 0 all added or present, 1 some lines "
                    "rejected (the others were added) or an error, 2 wrong usage. Each file is either rewritten whole "
                    "or left as it was; runs that change the same directory take turns.");
    return [options] { return RunImport(*options); };
}
