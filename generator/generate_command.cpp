// SPDX-License-Identifier: GPL-3.0-or-later
// `generate`: makes the four level files (or some of them), showing progress
// on a terminal. The puzzles themselves come from the puzzle maker's batch.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "puzzlemaker/grid_form.h"
#include "puzzlemaker/puzzlemaker.h"
#include "safe_files/safe_files.h"
#include "solver/solver.h"
#include "generator/commands.h"
#include "generator/counted.h"
#include "generator/level_option.h"
#include "generator/number_checks.h"

namespace {

using Clock = std::chrono::steady_clock;

struct GenerateOptions {
    std::string dir = ".";
    int count = 500;
    uint64_t seed = 0;
    bool seeded = false;
    int jobs = 0;
    bool noWait = false;
    std::vector<std::string> levels;
    Symmetry symmetry = Symmetry::Rotate180;
};

class ProgressDisplay {
public:
    explicit ProgressDisplay(const std::vector<int>& levels) : levels_(levels), active_(isatty(STDERR_FILENO)) {}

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
            char line[160];
            if (done == count)
                std::snprintf(line, sizeof line, "\r\x1b[K%-7s %6d/%-6d %8.1f puzzles/s   done\n", LevelDisplayName(level),
                              done, count, rate);
            else if (rate > 0)
                std::snprintf(line, sizeof line, "\r\x1b[K%-7s %6d/%-6d %8.1f puzzles/s   about %.0f s left\n",
                              LevelDisplayName(level), done, count, rate, (count - done) / rate);
            else
                std::snprintf(line, sizeof line, "\r\x1b[K%-7s %6d/%-6d\n", LevelDisplayName(level), done, count);
            text += line;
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
};

std::string ClueRangesText()
{
    std::string text;
    for (int level = 1; level <= LevelCount; ++level) {
        const ClueRange range = LevelClueRange(level);
        text += std::string(level > 1 ? ", " : "") + LevelDisplayName(level) + " " + std::to_string(range.low) + "-" +
                std::to_string(range.high);
    }
    return text;
}

std::string SymmetryNamesText()
{
    std::string text;
    for (const Symmetry symmetry : {Symmetry::Rotate180, Symmetry::Mirror, Symmetry::Diagonal, Symmetry::None})
        text += std::string(text.empty() ? "" : ", ") + SymmetryName(symmetry);
    return text;
}

std::string TechniqueHistogram(const LevelBatch& p)
{
    std::string text;
    for (int id = 1; id <= TechniqueCount; ++id)
        if (p.techniques[id])
            text += std::string(text.empty() ? "" : ", ") + TechniqueName(id) + " " + std::to_string(p.techniques[id]);
    return text;
}

int RunGenerate(const GenerateOptions& options)
{
    const std::vector<int> levels = ChosenLevels(options.levels);

    InstallInterruptCleanup();
    bool dirMade = false;
    if (const std::string error = MakeMissingDirectory(options.dir, dirMade); !error.empty()) {
        std::fprintf(stderr, "numorragenerator: %s\n", error.c_str());
        return 1;
    }
    if (dirMade)
        std::printf("Created the directory %s\n", options.dir.c_str());
    if (const std::string error = CheckDirectoryWritable(options.dir); !error.empty()) {
        std::fprintf(stderr, "numorragenerator: %s\n", error.c_str());
        return 1;
    }
    // Held to the end, so that an import never adds to a file that this run
    // is about to replace, nor writes back an older file over a new one.
    PuzzleDirectoryLock lock;
    if (const std::string error = lock.Acquire(options.dir, "generate", !options.noWait); !error.empty()) {
        std::fprintf(stderr, "numorragenerator: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::string> ownFiles{"probe"};
    for (int level = 1; level <= LevelCount; ++level)
        ownFiles.push_back(LevelFileName(level));
    RemoveStaleTemporaries(options.dir, ownFiles);
    // A file that cannot be replaced is found before the work, not after.
    for (const int level : levels) {
        const std::string path = JoinPath(options.dir, LevelFileName(level));
        if (const std::string problem = ReplacementProblem(path); !problem.empty()) {
            std::fprintf(stderr, "numorragenerator: cannot write %s: %s; it is left as it is%s\n", path.c_str(),
                         problem.c_str(),
                         problem == "it is a symbolic link" ? " (name the directory it leads to with --dir)" : "");
            return 1;
        }
    }
    const uint64_t seed = options.seeded ? options.seed : (uint64_t(std::random_device{}()) << 32) ^
                                                              uint64_t(Clock::now().time_since_epoch().count());
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    int jobs = options.jobs > 0 ? options.jobs : cores;
    if (jobs > cores) {
        // More threads than cores only share them out, at a cost.
        std::fprintf(stderr, "numorragenerator: note: --jobs %d is more than the %s here; using %d\n", jobs,
                     Counted(cores, "core").c_str(), cores);
        jobs = cores;
    }

    ProgressDisplay display(levels);
    std::map<int, LevelBatch> made;
    try {
        made = MakePuzzleBatch(
            levels, options.count, seed, jobs,
            [&](const std::map<int, LevelBatch>& so_far, double seconds) { display.Show(so_far, options.count, seconds); },
            options.symmetry, [&](int started) {
                // The puzzles depend on the seed alone, so fewer threads
                // only take longer.
                Note("only " + std::to_string(started) + " of " + Counted(jobs, "worker thread") +
                     " could be started; going on with " + std::to_string(started) + ", for the same puzzles");
            });
    } catch (const std::system_error& error) {
        return Fail(std::string("cannot start a thread to make puzzles: ") + error.code().message() +
                    "; nothing was written");
    }
    display.Clear();

    int status = 0;
    GridFamilies written; // the solution grids of every file written
    for (const int level : levels) {
        const LevelBatch& p = made[level];
        const std::string path = JoinPath(options.dir, LevelFileName(level));
        const std::string error = WriteFileAtomically(path, EncodePuzzleFile(level, p.records));
        if (!error.empty()) {
            std::fprintf(stderr, "numorragenerator: %s\n", error.c_str());
            status = 1;
            continue;
        }
        std::string clues = p.records.empty() ? std::string("none")
                                              : std::to_string(p.lowClues) + "-" + std::to_string(p.highClues);
        std::printf("%s: %s in %.1f s, clues %s; %s -> %s\n", LevelDisplayName(level),
                    Counted(int64_t(p.records.size()), "puzzle").c_str(),
                    p.seconds, clues.c_str(), TechniqueHistogram(p).c_str(), path.c_str());
        GridFamilies grids;
        for (const PuzzleRecord& record : p.records) {
            grids.Add(record.Solution);
            written.Add(record.Solution);
        }
        std::printf("  quality: %s\n  grids: %s\n", p.quality.Summary().c_str(), grids.Summary().c_str());
    }
    if (written.Records() > 0)
        std::printf("All files: grids: %s\n", written.Summary().c_str());
    std::printf("Seed %llu (use --seed %llu to make the same files again)\n", (unsigned long long)seed,
                (unsigned long long)seed);
    return status;
}

} // namespace

CommandRunner AddGenerateCommand(CLI::App& app)
{
    auto options = std::make_shared<GenerateOptions>();
    CLI::App* command = app.add_subcommand("generate", "Make the four puzzle files (what runs without a subcommand)");
    command->add_option("--dir", options->dir, "Directory to write the files into (made when missing)")->capture_default_str();
    command->add_option("--count", options->count, "Puzzles per level")
        ->capture_default_str()
        ->check(WholeNumber)
        ->check(CLI::Range(1, 100000));
    command
        ->add_option_function<std::string>(
            "--seed",
            [options](const std::string& text) {
                std::from_chars(text.data(), text.data() + text.size(), options->seed);
                options->seeded = true;
            },
            "Make the same files for the same seed and count, whatever --jobs; without it every run differs")
        ->type_name("S")
        ->check(SeedNumber);
    command->add_option("--jobs", options->jobs, "Worker threads (default: all cores; more than the cores are capped)")
        ->check(WholeNumber)
        ->check(CLI::Range(0, 1024));
    command->add_flag("--no-wait", options->noWait,
                      "Fail at once when another run is changing the puzzle files, instead of waiting for it");
    AddLevelOption(command, options->levels, "Make only these levels (easy, medium, hard, expert; or 1-4)");
    command
        ->add_option_function<std::string>(
            "--symmetry",
            [options](const std::string& name) {
                if (!ParseSymmetry(name, options->symmetry))
                    throw CLI::ValidationError("--symmetry", "'" + name + "' is not one of " + SymmetryNamesText());
            },
            "Symmetry of the clue pattern: " + SymmetryNamesText() +
                " (default rotate180: cell r,c is a clue exactly when cell 8-r,8-c is)")
        ->type_name("NAME");
    const std::string footer =
        "Files: makkelijk.nmp (Easy), gemiddeld.nmp (Medium), moeilijk.nmp (Hard), expert.nmp (Expert).\n"
        "Every puzzle has exactly one solution and is graded by the game's own technique ladder: Easy needs "
        "only singles, Medium a locked candidate or a pair, Hard a triple, an X-Wing or a Swordfish, Expert an "
        "XY-Wing or an XYZ-Wing; a Medium, Hard or Expert puzzle needs at least two steps of its own level's "
        "techniques.\nClues per puzzle: " +
        ClueRangesText() + ".\nExit status: 0 success, 1 the work failed, 2 wrong usage.";
    command->footer(footer);
    app.footer("Without a subcommand, 'generate' runs, and its options may be given alone: 'numorragenerator "
               "--count 10'. " + std::string("Clues per puzzle: ") +
               ClueRangesText() + ".");
    return [options] { return RunGenerate(*options); };
}
