// SPDX-License-Identifier: GPL-3.0-or-later
// Making many puzzles at once. Candidates are numbered; candidate i aims at
// one requested level in turn and is made from a seed derived from the run's
// seed and i alone, and results are taken in candidate order. So the puzzles
// depend on the seed and the count only, never on how many threads made them
// or how fast. Each candidate fills a solution grid of its own, and a puzzle
// whose grid the run has met before in any disguise is not taken.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "puzzlemaker/grid_form.h"
#include "puzzlemaker/puzzlemaker.h"

namespace {

using Clock = std::chrono::steady_clock;

uint64_t CandidateSeed(uint64_t runSeed, uint64_t index)
{
    // Each run seed gets its own stretch of candidate seeds.
    return runSeed * 0x9E3779B97F4A7C15ull + index;
}

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

class PuzzleFactory {
public:
    PuzzleFactory(std::vector<int> levels, int count, uint64_t seed, int jobs, BatchProgress progress,
                  Symmetry symmetry, FewerWorkers fewerWorkers)
        : levels_(std::move(levels)), count_(count), seed_(seed), jobs_(std::max(1, jobs)),
          report_(std::move(progress)), symmetry_(symmetry), fewerWorkers_(std::move(fewerWorkers))
    {
        for (const int level : levels_)
            progress_[level];
        for (auto& flag : full_)
            flag = false;
    }

    std::map<int, LevelBatch> Run()
    {
        start_ = Clock::now();
        for (const int level : levels_)
            if (count_ == 0)
                Complete(level);
        std::vector<std::thread> workers;
        // However the run ends, its workers are stopped and joined first.
        struct StopAndJoin {
            std::atomic<bool>& stop;
            std::vector<std::thread>& workers;
            ~StopAndJoin()
            {
                stop = true;
                for (auto& worker : workers)
                    worker.join();
            }
        } stopAndJoin{stop_, workers};
        if (!AllComplete())
            StartWorkers(workers);
        CommitInOrder();
        stop_ = true;
        for (auto& worker : workers)
            worker.join();
        workers.clear();
        if (failure_)
            std::rethrow_exception(failure_);
        return std::move(progress_);
    }

private:
    int TargetOf(uint64_t index) const { return levels_[index % levels_.size()]; }

    // As many as the system lets start, at least one: a thread that cannot
    // start (a limit on processes or memory) leaves the work to the others.
    void StartWorkers(std::vector<std::thread>& workers)
    {
        for (int i = 0; i < jobs_; ++i) {
            try {
                workers.emplace_back([this] { Work(); });
            } catch (const std::system_error&) {
                if (workers.empty())
                    throw;
                break;
            }
        }
        if (int(workers.size()) < jobs_ && fewerWorkers_)
            fewerWorkers_(int(workers.size()));
    }

    // A worker's failure (no memory left) ends the run; Run passes it on.
    void Work()
    {
        try {
            MakeCandidates();
        } catch (...) {
            std::lock_guard lock(mutex_);
            if (!failure_)
                failure_ = std::current_exception();
            failed_ = true;
            ready_.notify_one();
        }
    }

    void MakeCandidates()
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
                made = MakeCandidate(CandidateSeed(seed_, index), level, symmetry_);
            {
                std::lock_guard lock(mutex_);
                results_.emplace(index, std::move(made));
            }
            ready_.notify_one();
        }
    }

    void CommitInOrder()
    {
        uint64_t index = 0;
        auto lastShown = Clock::now() - std::chrono::seconds(1);
        while (!AllComplete() && !failed_) {
            MadePuzzle made;
            bool got = false;
            {
                std::unique_lock lock(mutex_);
                ready_.wait_for(lock, std::chrono::milliseconds(200),
                                [&] { return results_.count(index) > 0 || failed_; });
                auto found = results_.find(index);
                if (found != results_.end()) {
                    made = std::move(found->second);
                    results_.erase(found);
                    ++index;
                    got = true;
                }
            }
            if (got && made.level > 0)
                Take(made);
            if (report_ && Clock::now() - lastShown > std::chrono::milliseconds(200)) {
                report_(progress_, Since(start_));
                lastShown = Clock::now();
            }
        }
        stop_ = true;
        if (report_)
            report_(progress_, Since(start_));
    }

    void Take(const MadePuzzle& made)
    {
        LevelBatch& p = progress_[made.level];
        // One puzzle a grid over the whole run: a grid met before, in any
        // disguise and at any level, is refused.
        if (full_[made.level].load() || !grids_.Add(made.record.Solution))
            return;
        p.records.push_back(made.record);
        p.lowClues = std::min(p.lowClues, int(made.record.GivenCount));
        p.highClues = std::max(p.highClues, int(made.record.GivenCount));
        ++p.techniques[made.record.HardestTechnique];
        p.quality.Add(made.figures);
        if (int(p.records.size()) == count_)
            Complete(made.level);
    }

    void Complete(int level)
    {
        progress_[level].seconds = Since(start_);
        full_[level] = true;
    }

    bool AllComplete() const
    {
        return std::all_of(levels_.begin(), levels_.end(), [&](int level) { return full_[level].load(); });
    }

    std::vector<int> levels_;
    int count_;
    uint64_t seed_;
    int jobs_;
    BatchProgress report_;
    Symmetry symmetry_;
    FewerWorkers fewerWorkers_;
    Clock::time_point start_;
    std::map<int, LevelBatch> progress_;
    GridFamilies grids_;
    std::atomic<bool> full_[LevelCount + 1];
    std::atomic<bool> stop_{false};
    std::atomic<bool> failed_{false};
    std::exception_ptr failure_; // under mutex_ until the workers are joined
    std::atomic<uint64_t> next_{0};
    std::mutex mutex_;
    std::condition_variable ready_;
    std::map<uint64_t, MadePuzzle> results_;
};

} // namespace

std::map<int, LevelBatch> MakePuzzleBatch(const std::vector<int>& levels, int count, uint64_t seed, int jobs,
                                          const BatchProgress& progress, Symmetry symmetry,
                                          const FewerWorkers& fewerWorkers)
{
    return PuzzleFactory(levels, count, seed, jobs, progress, symmetry, fewerWorkers).Run();
}
