// SPDX-License-Identifier: GPL-3.0-or-later
// `generate`: makes the four level files (or some of them), showing progress
// on a terminal. The puzzles themselves come from the puzzle maker's batch.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "core/random.h"
#include "core/text.h"
#include "core/translation.h"
#include "puzzlemaker/grid_form.h"
#include "puzzlemaker/puzzlemaker.h"
#include "puzzle_file/level_names.h"
#include "puzzle_file/puzzle_lookup.h"
#include "safe_files/safe_files.h"
#include "solver/solver.h"
#include "generator/commands.h"
#include "generator/level_option.h"
#include "generator/output_check.h"
#include "generator/output_folder.h"
#include "generator/puzzle_lines.h"
#include "generator/tool_messages.h"

namespace {

using Clock = std::chrono::steady_clock;

class ProgressDisplay {
public:
    explicit ProgressDisplay(const std::vector<int>& levels) : levels_(levels), active_(isatty(STDERR_FILENO))
    {
        // The level names are padded to the widest in the reader's language
        // (at least seven characters), counted in characters, not bytes, so
        // that the numbers line up in any language.
        for (int level = 1; level <= LevelCount; ++level)
            nameWidth_ = std::max(nameWidth_, CharacterCount(LevelName(level)));
    }

    void Show(const std::map<int, LevelBatch>& progress, int count, double seconds)
    {
        if (!active_)
            return;
        std::string text;
        if (shown_)
            text += "\x1b[" + std::to_string(levels_.size()) + "A";
        for (const int level : levels_) {
            const LevelBatch& p = progress.at(level);
            const int done = int(p.records.size());
            const double elapsed = done == count ? p.seconds : seconds;
            const double rate = elapsed > 0 ? done / elapsed : 0;
            const std::string name = LevelName(level);
            text += "\r\x1b[K" + name + std::string(nameWidth_ - CharacterCount(name), ' ') +
                    FormatString(" %6d/%-6d", done, count);
            // TRANSLATORS: the progress of generate on a terminal, a line a
            // level: "Easy       120/500       85.3 puzzles/s   about 4 s left".
            if (done == count)
                text += FormatString(_(" %8s puzzles/s   done"), Decimal(rate, 1).c_str());
            else if (rate > 0)
                text += FormatString(_(" %8s puzzles/s   about %.0f s left"), Decimal(rate, 1).c_str(),
                                     (count - done) / rate);
            text += "\n";
        }
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
        shown_ = true;
    }

    void Clear()
    {
        if (active_ && shown_)
            std::fprintf(stderr, "\x1b[%zuA\x1b[J", levels_.size());
        shown_ = false;
    }

private:
    std::vector<int> levels_;
    bool active_;
    bool shown_ = false;
    size_t nameWidth_ = 7;
};

} // namespace

namespace {

std::string TechniqueHistogram(const LevelBatch& p)
{
    std::vector<std::string> counts;
    for (int id = 1; id <= TechniqueCount; ++id)
        if (p.techniques[id])
            counts.push_back(std::string(ShownTechniqueName(id)) + " " + std::to_string(p.techniques[id]));
    return JoinedList(counts);
}

// A level file that cannot be replaced is found before the work, not after:
// anything but a sound puzzle file of its level (or none) is the user's.
std::string ReplacementProblems(const OpenFolder& folder, const std::vector<int>& levels)
{
    for (const int level : levels) {
        const std::string name = PuzzleFileName(level), path = folder.PathOf(name);
        struct stat info {};
        if (fstatat(folder.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // missing: made anew
        if (const std::string problem = ReplacementProblemOf(path, info); !problem.empty())
            return S_ISLNK(info.st_mode) ? FormatString(_("cannot write %s: %s; it is left as it is (name the directory it leads to "
                                        "with --dir)"),
                                      path.c_str(), problem.c_str())
                       : FormatString(_("cannot write %s: %s; it is left as it is"), path.c_str(), problem.c_str());
        if (const ExistingPuzzleFile old = OpenPuzzleFileForUpdate(folder, name, level); !old.error.empty())
            // TRANSLATORS: the %s names the file and says why it is no
            // puzzle file of its level.
            return FormatString(_("%s\nNothing was written: generate replaces only a puzzle file of its level; move "
                                  "this file away, or name another folder with --dir."),
                                old.error.c_str());
    }
    return {};
}

// More threads than cores only share them out, at a cost.
int WorkerCount(int asked)
{
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    if (asked <= 0)
        return cores;
    if (asked > cores)
        // TRANSLATORS: the %s is a count of cores ("4 cores"); the form is
        // chosen by the last number, the threads used.
        Note(FormatString(ngettext("--jobs %d is more than the %s here; using %d", "--jobs %d is more than the %s here; using %d",
                                   static_cast<unsigned long>(cores)),
                          asked, Counted(cores, "%lld core", "%lld cores").c_str(), cores));
    return std::min(asked, cores);
}

// The puzzles of the run, with its progress on a terminal. Throws
// std::system_error when not one worker thread can start.
std::map<int, LevelBatch> MakePuzzles(const GenerateOptions& options, const std::vector<int>& levels, uint64_t seed,
                                      int jobs)
{
    ProgressDisplay display(levels);
    auto show = [&](const std::map<int, LevelBatch>& so_far, double seconds) {
        display.Show(so_far, options.count, seconds);
    };
    // The puzzles depend on the seed alone, so fewer threads only take longer.
    auto fewer = [&](int started) {
        // TRANSLATORS: %s is a count of threads ("8 worker threads").
        // The form is chosen by the threads started.
        Note(FormatString(ngettext("only %d of %s could be started; going on with %d, for the same puzzles",
                                   "only %d of %s could be started; going on with %d, for the same puzzles",
                                   static_cast<unsigned long>(started)),
                          started, Counted(jobs, "%lld worker thread", "%lld worker threads").c_str(), started));
    };
    std::map<int, LevelBatch> made = MakePuzzleBatch(levels, options.count, seed, jobs, show, options.symmetry, fewer);
    display.Clear();
    return made;
}

void ReportLevel(int level, const LevelBatch& p, const std::string& path, GridFamilies& written)
{
    std::string clues = p.records.empty() ? std::string(_("none"))
                                          : std::to_string(p.lowClues) + "-" + std::to_string(p.highClues);
    // TRANSLATORS: "Easy: 500 puzzles in 3.2 s, clues 36-42; Naked single
    // 120, Hidden single 380 -> ./makkelijk.nmp".
    std::printf(_("%s: %s in %s s, clues %s; %s -> %s\n"), LevelName(level),
                Counted(int64_t(p.records.size()), "%lld puzzle", "%lld puzzles").c_str(), Decimal(p.seconds, 1).c_str(),
                clues.c_str(),
                TechniqueHistogram(p).c_str(), ShownPath(path).c_str());
    GridFamilies grids;
    for (const PuzzleRecord& record : p.records) {
        const GridForm form = CanonicalGridForm(record.Solution);
        grids.Add(form);
        written.Add(form);
    }
    std::printf(_("  quality: %s\n"), p.quality.Summary().c_str());
    std::printf(_("  grids: %s\n"), grids.Summary().c_str());
}

// Replaces a level file: never a file that is not a puzzle file of its
// level, even one put there while the puzzles were made.
std::string WriteLevelFile(const OpenFolder& folder, int level, const LevelBatch& p)
{
    const std::string name = PuzzleFileName(level);
    AtomicFileWriter writer(folder, name);
    if (std::string error = writer.Open(); !error.empty())
        return error;
    const std::string bytes = EncodePuzzleFile(level, p.records);
    writer.Write(bytes.data(), bytes.size());
    return writer.Commit(OnlyPuzzleFileOf(level, folder.PathOf(name)));
}

// Replaces each level file and reports it; the result is the exit status.
int WriteLevelFiles(const OpenFolder& folder, const std::vector<int>& levels, const std::map<int, LevelBatch>& made)
{
    int status = 0;
    GridFamilies written; // the solution grids of every file written
    for (const int level : levels) {
        const LevelBatch& p = made.at(level);
        const std::string path = folder.PathOf(PuzzleFileName(level));
        if (const std::string error = WriteLevelFile(folder, level, p); !error.empty()) {
            status = Fail(error);
            continue;
        }
        NoteWritten(path);
        ReportLevel(level, p, path, written);
    }
    if (written.Records() > 0)
        std::printf(_("All files: grids: %s\n"), written.Summary().c_str());
    return status;
}

} // namespace

int RunGenerate(const GenerateOptions& options)
{
    const std::vector<int> levels = ChosenLevels(options.levels);
    InstallInterruptCleanup();
    OutputFolder output; // a folder made for a run that fails goes with it
    const OutputFolderNeeds needs{true, "generate", !options.noWait, LevelFileNames()};
    if (const std::string error = output.Prepare(options.dir, needs); !error.empty())
        return Fail(error);
    if (const std::string error = ReplacementProblems(output.folder(), levels); !error.empty())
        return Fail(error);

    const uint64_t seed = options.seeded ? options.seed : FreshSeed();
    const int jobs = WorkerCount(options.jobs);
    std::map<int, LevelBatch> made;
    try {
        made = MakePuzzles(options, levels, seed, jobs);
    } catch (const std::system_error& error) {
        return Fail(FormatString(_("cannot start a thread to make puzzles: %s; nothing was written"),
                                 error.code().message().c_str()));
    } catch (const std::bad_alloc&) {
        // A worker's or this thread's: the workers are stopped and joined,
        // the lock goes with this function.
        return Fail(_("not enough memory to make the puzzles; nothing was written"));
    }
    const int status = WriteLevelFiles(output.folder(), levels, made);
    if (status == 0)
        output.Succeeded();
    std::printf(_("Seed %llu (use --seed %llu to make the same files again)\n"), (unsigned long long)seed,
                (unsigned long long)seed);
    return status;
}

