// SPDX-License-Identifier: GPL-3.0-or-later
// `import LIST`: brings puzzles from elsewhere into the level files. A list
// holds one puzzle a line, 81 cells row by row: 1-9 a clue, 0 or . an empty
// cell; anything after the first blank is ignored, and blank lines and lines
// starting with # are skipped. Each puzzle must have exactly one solution and
// be solvable by the game's techniques; it goes into the file of its level.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "puzzlemaker/puzzle_digest.h"
#include "puzzlemaker/puzzlemaker.h"
#include "puzzle_file/level_names.h"
#include "puzzle_file/puzzle_lookup.h"
#include "safe_files/safe_files.h"
#include "solver/solver.h"
#include "generator/commands.h"
#include "core/text.h"
#include "core/translation.h"
#include "generator/line_reader.h"
#include "generator/list_file.h"
#include "generator/output_check.h"
#include "generator/output_folder.h"
#include "generator/puzzle_lines.h"
#include "generator/tool_messages.h"

namespace {

// Where a puzzle was met first: in a level file, or on a line of the list.
struct Where {
    int level; // 0: the list
    long line;
};

// Every puzzle met so far, by its fingerprint.
using KnownPuzzles = std::unordered_map<PuzzleDigest, Where, PuzzleDigestHash>;

std::string WhereText(const Where& where)
{
    return where.level ? std::string(PuzzleFileName(where.level)) : FormatString(_("line %ld"), where.line);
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
        std::string problem;
        fd_ = OpenList(path, problem);
        return problem;
    }
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

// The level files as they are. Only a fingerprint of each puzzle is kept;
// the records themselves are copied from the old file into the new one when
// it is written. An empty text, or the error: none is rewritten if any
// cannot be read.
std::string ReadLevelFiles(const OpenFolder& folder, ExistingPuzzleFile (&existing)[LevelCount + 1],
                           KnownPuzzles& known)
{
    std::vector<PuzzleRecord> piece(4096);
    for (int level = 1; level <= LevelCount; ++level) {
        const std::string path = folder.PathOf(PuzzleFileName(level));
        existing[level] = OpenPuzzleFileForUpdate(folder, PuzzleFileName(level), level);
        if (!existing[level].error.empty())
            return existing[level].error;
        for (int64_t first = 0; first < existing[level].count; first += int64_t(piece.size())) {
            const size_t n = size_t(std::min<int64_t>(int64_t(piece.size()), existing[level].count - first));
            if (!existing[level].Read(first, n, piece.data()))
                return LevelReadFailure(path);
            for (size_t i = 0; i < n; ++i)
                known.emplace(DigestOfGivens(piece[i].Givens), Where{level, 0});
        }
    }
    return {};
}

// What the list brings: the new puzzles by level, and the lines passed by.
struct ListHarvest {
    std::vector<PuzzleRecord> added[LevelCount + 1];
    int rejected = 0, duplicates = 0;
};

// Grades each puzzle once: a list that repeats one, rejected or not, costs
// a lookup a line. Each reason is kept once, however many puzzles share it.
class Grader {
public:
    // An empty text, with record filled, or why the puzzle is refused.
    std::string Grade(const PuzzleDigest& digest, const uint8_t givens[81], PuzzleRecord& record)
    {
        if (const auto refusal = refused_.find(digest); refusal != refused_.end())
            return reasons_[refusal->second];
        std::string reason = GradeImportedPuzzle(givens, record);
        if (!reason.empty()) {
            const auto [id, fresh] = reasonIds_.emplace(reason, reasons_.size());
            if (fresh)
                reasons_.push_back(reason);
            refused_.emplace(digest, id->second);
        }
        return reason;
    }

private:
    std::unordered_map<PuzzleDigest, size_t, PuzzleDigestHash> refused_;
    std::vector<std::string> reasons_;
    std::unordered_map<std::string, size_t> reasonIds_;
};

// Reads the list line by line, reporting each line passed by. A report that
// cannot be written (its reader gone) stops the reading. An empty text, or
// why the list cannot be read.
std::string ReadList(int fd, KnownPuzzles& known, ListHarvest& harvest)
{
    Grader grader;
    LineReader reader(fd);
    while (!OutputFailed()) {
        std::string_view raw;
        const LineReader::Result result = reader.Next(raw);
        if (result == LineReader::Result::End)
            break;
        if (result == LineReader::Result::Error)
            return std::strerror(reader.Error());
        if (result == LineReader::Result::Binary)
            return FormatString(_("line %ld holds binary data, not text; this is no list of puzzles"),
                                long(reader.Number()));
        const long lineNumber = reader.Number();
        const size_t start = raw.find_first_not_of(" \t\r");
        if (start == std::string_view::npos || raw[start] == '#')
            continue; // a comment, however long
        if (result == LineReader::Result::TooLong) {
            std::printf(ngettext("line %ld: rejected: longer than %zu byte\n", "line %ld: rejected: longer than %zu bytes\n",
                                 LineReader::MaxLineBytes),
                        lineNumber, LineReader::MaxLineBytes);
            ++harvest.rejected;
            continue;
        }
        uint8_t givens[81];
        PuzzleRecord record{};
        std::string reason = ParseImportLine(raw.substr(start), givens);
        PuzzleDigest digest{};
        if (reason.empty()) {
            digest = DigestOfGivens(givens);
            if (const auto where = known.find(digest); where != known.end()) {
                // TRANSLATORS: %s is a puzzle file's name or "line 12".
                std::printf(_("line %ld: skipped: already in %s\n"), lineNumber, WhereText(where->second).c_str());
                ++harvest.duplicates;
                continue;
            }
            reason = grader.Grade(digest, givens, record);
        }
        if (!reason.empty()) {
            std::printf(_("line %ld: rejected: %s\n"), lineNumber, reason.c_str());
            ++harvest.rejected;
            continue;
        }
        known.emplace(digest, Where{0, lineNumber});
        harvest.added[TechniqueLevel(record.HardestTechnique)].push_back(record);
    }
    return {};
}

// What each level gains: "Easy 2"; empty for a level that gains nothing.
std::array<std::string, LevelCount + 1> LevelGains(const ListHarvest& harvest)
{
    std::array<std::string, LevelCount + 1> gained;
    for (int level = 1; level <= LevelCount; ++level)
        if (!harvest.added[level].empty())
            gained[size_t(level)] = std::string(LevelName(level)) + " " + std::to_string(harvest.added[level].size());
    return gained;
}

// "Easy 2, Hard 1": what every level gains, when each file is written.
std::string JoinedGains(const ListHarvest& harvest)
{
    std::string joined;
    for (const std::string& gain : LevelGains(harvest))
        if (!gain.empty())
            joined += (joined.empty() ? "" : ListSeparator()) + gain;
    return joined;
}

// The summary's line: "Imported 3 puzzles: Easy 2, Hard 1; 0 already present, 1 rejected."
std::string ImportedLine(size_t total, const std::string& summary, const ListHarvest& harvest)
{
    const std::string imported = Counted(int64_t(total), "%lld puzzle", "%lld puzzles");
    // TRANSLATORS: the counts of the line "Imported 3 puzzles: Easy 2, Hard 1;
    // 0 already present, 1 rejected."
    const std::string present = Counted(harvest.duplicates, "%lld already present", "%lld already present");
    const std::string rejected = Counted(harvest.rejected, "%lld rejected", "%lld rejected");
    // TRANSLATORS: "Imported 3 puzzles: Easy 2, Hard 1; 0 already present, 1
    // rejected.": the puzzles imported, by level, and the two counts above.
    if (summary.empty())
        return FormatString(_("Imported %s; %s, %s.\n"), imported.c_str(), present.c_str(), rejected.c_str());
    return FormatString(_("Imported %s: %s; %s, %s.\n"), imported.c_str(), summary.c_str(), present.c_str(),
                        rejected.c_str());
}

// Replaces each level file that gains puzzles; the result is the exit
// status so far, summary and total what was added, notAdded the puzzles
// whose file could not be written (each such file's error is said). What a
// file gained is counted without allocating: the summary's words are made
// before any file is replaced, so that no failure after a file's rename
// leaves its puzzles uncounted.
int WriteLevelFiles(const OpenFolder& folder, const ExistingPuzzleFile (&existing)[LevelCount + 1],
                    const ListHarvest& harvest, std::string& summary, size_t& total, size_t& notAdded)
{
    const std::array<std::string, LevelCount + 1> gained = LevelGains(harvest);
    summary.reserve(JoinedGains(harvest).size());
    int status = 0;
    for (int level = 1; level <= LevelCount; ++level) {
        const std::vector<PuzzleRecord>& added = harvest.added[level];
        if (added.empty())
            continue;
        const std::string path = folder.PathOf(PuzzleFileName(level));
        if (existing[level].count + int64_t(added.size()) > int64_t(INT32_MAX / PuzzleRecordSize)) {
            status = Fail(FormatString(_("%s would grow too large; its puzzles were not added"), path.c_str()));
            notAdded += added.size();
            continue;
        }
        std::string error;
        try {
            error = WriteExtendedPuzzleFile(folder, PuzzleFileName(level), level, existing[level], added);
        } catch (const std::bad_alloc&) { // the writer's temporary is gone with it
            error = PathFailure(_("cannot write %s: %s"), path, ENOMEM);
        }
        if (!error.empty()) {
            // TRANSLATORS: "cannot replace ./expert.nmp: Operation not
            // permitted; its 5 new puzzles were not imported".
            status = Fail(FormatString(ngettext("%s; its %lld new puzzle was not imported",
                                                "%s; its %lld new puzzles were not imported", added.size()),
                                       error.c_str(), static_cast<long long>(added.size())));
            notAdded += added.size();
            continue;
        }
        try { // said should the report that follows fail; its words are no part of the work
            NoteWritten(path);
        } catch (const std::bad_alloc&) {
        }
        total += added.size();
        if (!summary.empty())
            summary += ListSeparator();
        summary += gained[level];
    }
    return status;
}

} // namespace

int RunImport(const ImportOptions& options)
{
    InstallInterruptCleanup();
    ListFile list;
    if (const std::string error = list.Open(options.list); !error.empty())
        return Fail(FormatString(_("cannot read %s: %s"), options.list.c_str(), error.c_str()));
    OutputFolder output;
    const OutputFolderNeeds needs{true, "import", !options.noWait, LevelFileNames()};
    if (const std::string error = output.Prepare(options.dir, needs); !error.empty())
        return Fail(error + "\n" + _("Nothing was imported."));

    ExistingPuzzleFile existing[LevelCount + 1];
    KnownPuzzles known;
    if (const std::string error = ReadLevelFiles(output.folder(), existing, known); !error.empty())
        return Fail(error + "\n" + _("Nothing was imported."));
    ListHarvest harvest;
    if (const std::string error = ReadList(list.fd(), known, harvest); !error.empty())
        return Fail(FormatString(_("cannot read %s: %s"), options.list.c_str(), error.c_str()) + "\n" +
                    _("Nothing was imported."));
    // Nothing is changed when the report of what would change cannot be read.
    std::fflush(stdout);
    if (OutputFailed())
        return Fail(_("the report cannot be written; nothing was imported"));

    // The line said when every file is written, made before any is: once
    // the files have gained the puzzles, saying so takes no memory.
    size_t offered = 0;
    for (const std::vector<PuzzleRecord>& added : harvest.added)
        offered += added.size();
    const std::string allImported = ImportedLine(offered, JoinedGains(harvest), harvest);
    std::string summary;
    size_t total = 0, notAdded = 0;
    int status = WriteLevelFiles(output.folder(), existing, harvest, summary, total, notAdded);
    if (harvest.rejected)
        status = 1;
    if (status == 0)
        output.Succeeded();
    std::fputs(total == offered ? allImported.c_str() : ImportedLine(total, summary, harvest).c_str(), stdout);
    if (notAdded > 0)
        // TRANSLATORS: follows the line "Imported ...", when some files could not be replaced.
        std::printf(_("Not imported: %s, whose level files could not be written (the reasons are given above).\n"),
                    Counted(int64_t(notAdded), "%lld puzzle", "%lld puzzles").c_str());
    return status;
}

