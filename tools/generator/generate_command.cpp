// `generate`: makes the four level files (or some of them). Candidates are
// numbered; candidate i aims at one requested level in turn and is made from
// a seed derived from the run's seed and i alone, and results are taken in
// candidate order. So the files depend on the seed and the count only, never
// on how many threads made them or how fast.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "solver/solver.h"
#include "tools/generator/commands.h"
#include "tools/generator/generator.h"

namespace {

using Clock = std::chrono::steady_clock;

// Options filled in by the `generate` subcommand. seeded records whether --seed was given, because
// 0 is itself a usable seed. A jobs value of 0 lets RunGenerate pick the job count from the
// hardware. levels holds the names as typed; they are parsed later.
struct GenerateOptions {
    std::string dir = ".";
    int count = 500;
    uint64_t seed = 0;
    bool seeded = false;
    int jobs = 0;
    std::vector<std::string> levels;
};

// Per-level tally, filled in only by PuzzleFactory::Take on the committing thread. lowClues starts
// at 99 and highClues at 0, so the first record sets both. If a level gets no records they keep
// these values, and RunGenerate prints "none" instead. techniques is indexed directly by
// HardestTechnique, which is why it has TechniqueCount + 1 slots.
struct LevelProgress {
    std::vector<PuzzleRecord> records;
    // Stays 0 until Complete sets it to the elapsed time. From then on ProgressDisplay uses it, so
    // a finished level's rate stops changing.
    double seconds = 0; // when the level was complete
    int lowClues = 99, highClues = 0;
    int techniques[TechniqueCount + 1] = {};
};

// The result depends only on the run seed and the index, never on which worker asks. The
// multiplication wraps modulo 2^64 and spreads neighbouring run seeds far apart; adding the index
// then gives consecutive seeds within one run. For example, run seed 0 yields candidate seeds 0,
// 1, 2 and so on.
uint64_t CandidateSeed(uint64_t runSeed, uint64_t index)
{
    // Each run seed gets its own stretch of candidate seeds.
    return runSeed * 0x9E3779B97F4A7C15ull + index;
}

// Seconds as a double on the steady clock, so changes to the wall clock do not distort the rates
// or the times left.
double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Keeps a block of one status line per level on stderr and redraws it in place. It does this only
// when stderr is a terminal; otherwise every call does nothing, so piped or logged runs get no
// escape codes.
class ProgressDisplay {
public:
    explicit ProgressDisplay(const std::vector<int>& levels) : levels_(levels), active_(isatty(STDERR_FILENO)) {}

    // Builds the whole block in one string and writes it in one go. After the first draw it starts
    // with a cursor-up by the number of levels, so the new block overwrites the old one. Each line
    // begins with a carriage return and an erase-line.
    void Show(const std::map<int, LevelProgress>& progress, int count, double seconds)
    {
        if (!active_)
            return;
        std::string text;
        if (shown_)
            text += "\x1b[" + std::to_string(levels_.size()) + "A";
        for (const int level : levels_) {
            const LevelProgress& p = progress.at(level);
            const int done = int(p.records.size());
            const double elapsed = done == count ? p.seconds : seconds;
            // Rate over the level's own elapsed time. For example, 300 of 500 after 15 s gives
            // 20.0 puzzles/s and "about 10 s left". While nothing has landed the rate is 0 and
            // only the counts are shown, so the time left is never divided by zero.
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

    // Moves up over the drawn block and erases to the end of the screen, so the summary printed
    // next starts where the block was. Resetting shown_ makes a later Show draw fresh without
    // moving up.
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

// Makes the puzzles of the requested levels, count of each.
class PuzzleFactory {
public:
    // progress_[level] creates an entry for each requested level up front, because Show reads them
    // with at(). full_ is an array of atomics with no initializer, so every flag is cleared here
    // before any worker can read it.
    PuzzleFactory(std::vector<int> levels, int count, uint64_t seed, int jobs)
        : levels_(std::move(levels)), count_(count), seed_(seed), jobs_(jobs), display_(levels_)
    {
        for (const int level : levels_)
            progress_[level];
        for (auto& flag : full_)
            flag = false;
    }

    // Records the start time and marks every level complete at once when count is 0. It starts
    // jobs workers only if something is left to make, then commits results on the calling thread
    // until every level is full. CommitInOrder sets stop_ before it returns, so the joins end. The
    // returned map belongs to the factory and must not outlive it.
    std::map<int, LevelProgress>& Run()
    {
        start_ = Clock::now();
        for (const int level : levels_)
            if (count_ == 0)
                Complete(level);
        std::vector<std::thread> workers;
        if (!AllComplete())
            for (int i = 0; i < jobs_; ++i)
                workers.emplace_back([this] { Work(); });
        CommitInOrder();
        for (auto& worker : workers)
            worker.join();
        display_.Clear();
        return progress_;
    }

private:
    // Candidates cycle through the requested levels by position. With levels {2, 4}, index 0 aims
    // at 2, index 1 at 4, index 2 at 2, and so on.
    int TargetOf(uint64_t index) const { return levels_[index % levels_.size()]; }

    // Worker loop. It claims each index exactly once through fetch_add and posts a result for
    // every index, even a skipped one. CommitInOrder takes indexes strictly in sequence, so a
    // missing index would hold back every later one.
    void Work()
    {
        for (;;) {
            if (stop_.load())
                return;
            const uint64_t index = next_.fetch_add(1);
            const int level = TargetOf(index);
            MadePuzzle made;
            // A level already complete takes nothing more: skipping it changes
            // no outcome, since every later result of that level is dropped.
            if (!full_[level].load())
                made = MakeCandidate(CandidateSeed(seed_, index), level);
            {
                std::lock_guard lock(mutex_);
                results_.emplace(index, made);
            }
            // Wakes the committing thread, which may be waiting for exactly this index.
            ready_.notify_one();
        }
    }

    // Takes results strictly by index, not by arrival. Which puzzle is kept, and which duplicate
    // loses, therefore depends only on the seed and the count. Each pass waits up to 200 ms for
    // the next index, takes it if present, and refreshes the display at most every 200 ms.
    void CommitInOrder()
    {
        uint64_t index = 0;
        // Backdated by a second so the first pass draws the display at once.
        auto lastShown = Clock::now() - std::chrono::seconds(1);
        while (!AllComplete()) {
            MadePuzzle made;
            {
                std::unique_lock lock(mutex_);
                ready_.wait_for(lock, std::chrono::milliseconds(200), [&] { return results_.count(index) > 0; });
                auto found = results_.find(index);
                if (found != results_.end()) {
                    made = found->second;
                    results_.erase(found);
                    ++index;
                } else {
                    made.level = -1; // nothing yet
                }
            }
            // Only results naming a level above 0 reach Take. The index of any other result has
            // still been consumed, so the sequence moves on.
            if (made.level > 0)
                Take(made);
            if (Clock::now() - lastShown > std::chrono::milliseconds(200)) {
                display_.Show(progress_, count_, Since(start_));
                lastShown = Clock::now();
            }
        }
        // Workers see this at the top of their loop and return. Results posted after this point
        // are never taken.
        stop_ = true;
        display_.Show(progress_, count_, Since(start_));
    }

    // Drops a result if its level is already full or its givens were taken before. seen_ covers
    // all levels, so the first candidate in index order with a given grid wins. After adding a
    // record it widens the clue range and counts the hardest technique. When the record count
    // reaches count, the level is complete.
    void Take(const MadePuzzle& made)
    {
        LevelProgress& p = progress_[made.level];
        if (full_[made.level].load() || !seen_.insert(GivensKey(made.record.Givens)).second)
            return;
        p.records.push_back(made.record);
        p.lowClues = std::min(p.lowClues, int(made.record.GivenCount));
        p.highClues = std::max(p.highClues, int(made.record.GivenCount));
        ++p.techniques[made.record.HardestTechnique];
        if (int(p.records.size()) == count_)
            Complete(made.level);
    }

    // Stores the completion time and raises the level's flag. Workers read the flag to skip
    // candidates of that level, and Take reads it to drop late results.
    void Complete(int level)
    {
        progress_[level].seconds = Since(start_);
        full_[level] = true;
    }

    // True when every requested level is full. When count is 0, Run has already completed all of
    // them, so no worker is ever started.
    bool AllComplete() const
    {
        return std::all_of(levels_.begin(), levels_.end(), [&](int level) { return full_[level].load(); });
    }

    std::vector<int> levels_;
    int count_;
    uint64_t seed_;
    int jobs_;
    ProgressDisplay display_;
    Clock::time_point start_;
    std::map<int, LevelProgress> progress_;
    // Keys of the givens taken so far across all levels. Only the committing thread touches it, so
    // it needs no lock.
    std::unordered_set<std::string> seen_;
    // Indexed directly by level number, hence LevelCount + 1 slots. Read by the workers and
    // written by the committing thread.
    std::atomic<bool> full_[LevelCount + 1];
    std::atomic<bool> stop_{false};
    std::atomic<uint64_t> next_{0};
    // Guards results_ only. The atomics are read without it.
    std::mutex mutex_;
    std::condition_variable ready_;
    // Finished candidates waiting to be committed, keyed by candidate index. Entries are removed
    // as they are taken.
    std::map<uint64_t, MadePuzzle> results_;
};

// Joins each level's display name with its clue range, written as "low-high" and separated by
// commas. Used in both help footers.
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

// Lists only the techniques used at least once, as "name count" pairs in id order. Empty when the
// level has no records.
std::string TechniqueHistogram(const LevelProgress& p)
{
    std::string text;
    for (int id = 1; id <= TechniqueCount; ++id)
        if (p.techniques[id])
            text += std::string(text.empty() ? "" : ", ") + TechniqueName(id) + " " + std::to_string(p.techniques[id]);
    return text;
}

// Parses the level names, dropping duplicates and failing with status 2 on an unknown name. Then
// it checks the directory, picks the seed and the job count, runs the factory and writes one file
// per level. A failed write sets status 1 but the remaining levels are still written. The seed is
// printed in every case.
int RunGenerate(const GenerateOptions& options)
{
    std::vector<int> levels;
    for (const std::string& name : options.levels) {
        const int level = ParseLevel(name);
        if (level == 0) {
            std::fprintf(stderr, "numorragenerator: unknown level '%s' (use easy, medium, hard or expert)\n",
                         name.c_str());
            return 2;
        }
        if (std::find(levels.begin(), levels.end(), level) == levels.end())
            levels.push_back(level);
    }
    if (levels.empty())
        levels = {1, 2, 3, 4};
    // TargetOf maps indexes to levels by position, so sorting makes "--level hard,easy" and
    // "--level easy,hard" give the same files.
    std::sort(levels.begin(), levels.end());

    InstallInterruptCleanup();
    if (const std::string error = CheckDirectoryWritable(options.dir); !error.empty()) {
        std::fprintf(stderr, "numorragenerator: %s\n", error.c_str());
        return 1;
    }
    // Without --seed, random_device bits are shifted up 32 and XORed with the steady clock's tick
    // count, so unseeded runs differ.
    const uint64_t seed = options.seeded ? options.seed : (uint64_t(std::random_device{}()) << 32) ^
                                                              uint64_t(Clock::now().time_since_epoch().count());
    // hardware_concurrency may report 0, so at least one worker is used.
    const int jobs = options.jobs > 0 ? options.jobs : int(std::max(1u, std::thread::hardware_concurrency()));

    PuzzleFactory factory(levels, options.count, seed, jobs);
    std::map<int, LevelProgress>& made = factory.Run();

    int status = 0;
    for (const int level : levels) {
        const LevelProgress& p = made[level];
        const std::string path = JoinPath(options.dir, LevelFileName(level));
        const std::string error = WriteFileAtomically(path, EncodePuzzleFile(level, p.records));
        if (!error.empty()) {
            std::fprintf(stderr, "numorragenerator: %s\n", error.c_str());
            status = 1;
            continue;
        }
        // "none" when a level kept no records, in which case lowClues and highClues still hold
        // their starting values of 99 and 0.
        std::string clues = p.records.empty() ? std::string("none")
                                              : std::to_string(p.lowClues) + "-" + std::to_string(p.highClues);
        std::printf("%s: %zu puzzles in %.1f s, clues %s; %s -> %s\n", LevelDisplayName(level), p.records.size(),
                    p.seconds, clues.c_str(), TechniqueHistogram(p).c_str(), path.c_str());
    }
    std::printf("Seed %llu (use --seed %llu to make the same files again)\n", (unsigned long long)seed,
                (unsigned long long)seed);
    return status;
}

} // namespace

// Registers `generate` with its options in a shared GenerateOptions. The option callbacks and the
// returned runner both hold that pointer, so the values parsed by CLI11 are what RunGenerate later
// reads.
CommandRunner AddGenerateCommand(CLI::App& app)
{
    auto options = std::make_shared<GenerateOptions>();
    CLI::App* command = app.add_subcommand("generate", "Make the four puzzle files (what runs without a subcommand)");
    command->add_option("--dir", options->dir, "Directory to write the files into")->capture_default_str();
    command->add_option("--count", options->count, "Puzzles per level")
        ->capture_default_str()
        ->check(CLI::Range(0, 100000));
    // --seed goes through a callback so that giving it also sets seeded, which tells an explicit 0
    // apart from no seed.
    command
        ->add_option_function<uint64_t>(
            "--seed",
            [options](const uint64_t& seed) {
                options->seed = seed;
                options->seeded = true;
            },
            "Make the same files for the same seed and count, whatever --jobs; without it every run differs")
        ->type_name("S");
    // 0 is accepted and means one worker per hardware thread.
    command->add_option("--jobs", options->jobs, "Worker threads (default: all cores)")->check(CLI::Range(0, 1024));
    // Comma-separated values and repeated --level options all collect into levels; RunGenerate
    // drops the duplicates.
    command->add_option("--level", options->levels, "Make only these levels (easy, medium, hard, expert; or 1-4)")
        ->delimiter(',')
        ->type_name("LEVEL");
    const std::string footer =
        "Files: makkelijk.nmp (Easy), gemiddeld.nmp (Medium), moeilijk.nmp (Hard), expert.nmp (Expert).\n"
        "Every puzzle has exactly one solution and is graded by the game's own technique ladder: Easy needs "
        "only singles, Medium a locked candidate or a pair, Hard a triple, an X-Wing or a Swordfish, Expert an "
        "XY-Wing or an XYZ-Wing.\nClues per puzzle: " +
        ClueRangesText() + ".";
    command->footer(footer);
    // The app-level footer repeats the clue ranges because generate is what runs when no
    // subcommand is given.
    app.footer("Without a subcommand, 'generate' runs with its defaults. " + std::string("Clues per puzzle: ") +
               ClueRangesText() + ".");
    return [options] { return RunGenerate(*options); };
}
