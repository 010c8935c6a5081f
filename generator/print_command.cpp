// SPDX-License-Identifier: GPL-3.0-or-later
// `print`: a PDF booklet of puzzles from the level files, each board painted
// by the game's own board painter. Puzzles are numbered from 1, as the game's
// title shows them ("Hard #37" is the 37th record of the Hard file).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "puzzlemaker/puzzlemaker.h"
#include "safe_files/safe_files.h"
#include "puzzle_file/level_names.h"
#include "puzzle_file/program_folders.h"
#include "puzzle_file/puzzle_lookup.h"
#include "solver/solver.h"
#include "booklet/booklet.h"
#include "generator/commands.h"
#include "generator/drawing_process.h"
#include "core/random.h"
#include "core/text.h"
#include "core/translation.h"
#include "generator/level_option.h"
#include "generator/output_check.h"
#include "generator/output_folder.h"
#include "generator/tool_messages.h"

namespace {

// Its messages name the command: "numorragenerator print: ...".
constexpr const char* Command = "print";

// A level's puzzle file, open and with a sound header, and its count.
struct LevelFile {
    std::string path;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, std::fclose};
    int64_t count = 0;
};

std::string OpenLevel(const PrintOptions& options, int level, LevelFile& opened)
{
    opened.path = options.dir.empty() ? ChoosePuzzleFilePath(RunningProgramDirectory(), InstalledDataDirectory(), level)
                                      : JoinPath(options.dir, PuzzleFileName(level));
    // TRANSLATORS: the messages of print about a level's file begin "the Easy
    // puzzle file ./makkelijk.nmp"; 'generate' and 'inspect' are commands.
    const char* name = LevelName(level);
    const char* path = opened.path.c_str();
    // Opened first, then looked at: what is read is what was looked at.
    struct stat info {};
    const int fd = OpenToRead(opened.path, info);
    if (fd < 0 && errno == ENOENT && options.dir.empty())
        return FormatString(_("the %s puzzle file %s is neither beside the program (in %s) nor in %s (make it with "
                              "'generate', or name its directory)"),
                            name, PuzzleFileName(level), RunningProgramDirectory().c_str(), InstalledDataDirectory());
    if (fd < 0 && errno == ENOENT)
        return FormatString(_("the %s puzzle file %s is missing (make it with 'generate')"), name, path);
    if (fd >= 0 && !S_ISREG(info.st_mode)) {
        close(fd);
        // TRANSLATORS: the last %s is a kind of file ("a directory").
        return S_ISDIR(info.st_mode)
                   ? FormatString(_("the %s puzzle file %s is %s"), name, path, KindOfFile(info))
                   : FormatString(_("the %s puzzle file %s is not a regular file but %s"), name, path, KindOfFile(info));
    }
    if (fd >= 0)
        opened.file.reset(fdopen(fd, "rb"));
    if (fd >= 0 && !opened.file)
        close(fd);
    if (!opened.file || !CheckPuzzleHeader(opened.file.get(), 0))
        return FormatString(_("the %s puzzle file %s cannot be read as a puzzle file (check it with 'inspect')"), name,
                            path);
    // Sized by the records the file holds, never by its header's count alone.
    opened.count = MeasurePuzzleFile(int64_t(info.st_size), ReadPuzzleCount(opened.file.get())).usable;
    if (opened.count <= 0)
        return FormatString(_("the %s puzzle file %s holds no puzzles"), name, path);
    return {};
}

// The numbers (from 1) to print of one level: the ones asked for, or a
// random choice of distinct ones.
std::string ChooseNumbers(const PrintOptions& options, int level, const LevelFile& file, std::mt19937_64& random,
                          std::vector<int64_t>& chosen)
{
    if (!options.numbers.empty()) {
        for (const long long number : options.numbers) {
            if (number < 1 || number > file.count)
                // TRANSLATORS: "there is no Hard #90: ./moeilijk.nmp holds puzzles #1 to #50".
                return FormatString(_("there is no %s: %s holds puzzles #1 to #%lld"), PuzzleName(level, number).c_str(),
                                    file.path.c_str(), (long long)file.count);
            chosen.push_back(number);
        }
        return {};
    }
    if (options.count > file.count)
        return FormatString(ngettext("cannot choose %d %s puzzle: %s holds only %lld",
                                     "cannot choose %d %s puzzles: %s holds only %lld",
                                     static_cast<unsigned long>(options.count)),
                            options.count, LevelName(level), file.path.c_str(), (long long)file.count);
    // A partial shuffle: the first count places get distinct numbers. Only
    // the places it moves are kept, so memory goes with count, not the file.
    std::unordered_map<int64_t, int64_t> moved;
    auto at = [&](int64_t place) {
        const auto found = moved.find(place);
        return found == moved.end() ? place + 1 : found->second;
    };
    for (int i = 0; i < options.count; ++i) {
        std::uniform_int_distribution<int64_t> pick(i, file.count - 1);
        const int64_t other = pick(random);
        const int64_t mine = at(i), theirs = at(other);
        moved[i] = theirs;
        moved[other] = mine;
        chosen.push_back(theirs);
    }
    return {};
}

// A level file read for the booklet, as its descriptor saw it.
struct Input {
    dev_t device;
    ino_t inode;
    int level;
};

// Why the booklet may not replace the file name in the folder (--out, path
// to the user): a booklet replaces only an earlier booklet. An empty text
// when it is missing, empty or a PDF (it starts with "%PDF-") that is none of
// the level files read; otherwise the reason and how to proceed. A puzzle
// file is never replaced, whatever it is called.
std::string OutputContentProblem(const OpenFolder& folder, const std::string& name, const std::string& out,
                                 const std::vector<Input>& inputs)
{
    const char* path = out.c_str();
    const auto unreadable = [path](int error) {
        // TRANSLATORS: the second %s is the system's reason ("Permission denied").
        return FormatString(_("cannot write %s: cannot tell whether it is a PDF (%s), and print replaces only a PDF; "
                              "name another file with --out"),
                            path, std::strerror(error));
    };
    const int fd = openat(folder.fd(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
        return {};
    if (fd < 0)
        return unreadable(errno);
    struct stat info {};
    char start[5] = {};
    ssize_t got = -1;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        got = pread(fd, start, sizeof start, 0);
    const int error = errno;
    close(fd);
    if (got < 0 && S_ISREG(info.st_mode))
        return unreadable(error);
    if (!S_ISREG(info.st_mode))
        return FormatString(_("cannot write %s: %s"), path, ReplacementProblemOf(out, info).c_str());
    for (const Input& input : inputs)
        if (input.device == info.st_dev && input.inode == info.st_ino)
            // TRANSLATORS: the second %s is a level ("Hard").
            return FormatString(_("cannot write %s: it is the %s puzzle file the booklet is printed from; name "
                                  "another file with --out, such as booklet.pdf"),
                                path, LevelName(input.level));
    const auto startsWith = [&](const char* text) {
        const size_t length = std::strlen(text);
        return got >= ssize_t(length) && std::memcmp(start, text, length) == 0;
    };
    if (startsWith(PuzzleFileStart))
        return FormatString(_("cannot write %s: it is a puzzle file, which print never replaces; name another file "
                              "with --out, such as booklet.pdf"),
                            path);
    if (got > 0 && !startsWith(PdfStart))
        return FormatString(_("cannot write %s: it is not a PDF, and print replaces only a PDF; name another file "
                              "with --out, or move this one away first"),
                            path);
    return {};
}

// Whether a thread can start and allocate here, as the font library's must:
// an empty text, or why not. A limit on processes or memory is met here,
// before the library meets it where it cannot say so.
std::string ThreadProblem()
{
    bool allocated = false;
    try {
        std::thread([&] {
            void* memory = std::malloc(4096);
            allocated = memory != nullptr;
            std::free(memory);
        }).join();
    } catch (const std::system_error& error) {
        return error.code().message();
    }
    return allocated ? std::string() : std::string(std::strerror(ENOMEM));
}

// The font library's fatal error, met while drawing (in the drawing's own
// process): the drawing ends with it as its error, which print says.
[[noreturn]] void EndOnFontLibraryError(const char* message)
{
    try {
        EndDrawing(FormatString(_("the font library failed: %s; nothing was written"), message).c_str());
    } catch (...) {
        EndDrawing(message);
    }
}

// What the booklet is made of: the puzzles, and the level files read.
struct Gathered {
    std::vector<BookletPuzzle> puzzles;
    std::vector<Input> inputs;
};

// The output's folder, opened once, before anything is read: a wrong --out
// costs no work, and a limit on the threads the font library needs ends the
// run with a message.
std::string PrepareOutput(const PrintOptions& options, OutputFolder& output)
{
    // Not made when missing, and not locked: a booklet changes no level file.
    const OutputFolderNeeds needs{false, "", true, {BaseNameOf(options.out)}, PdfStart};
    if (std::string error = output.Prepare(DirectoryOf(options.out), needs); !error.empty())
        return error;
    // The booklet replaces the file by a rename: never a link, a device or a pipe.
    if (const std::string problem = ReplacementProblem(output.folder(), BaseNameOf(options.out)); !problem.empty())
        return FormatString(_("cannot write %s: %s"), options.out.c_str(), problem.c_str());
    if (const std::string problem = ThreadProblem(); !problem.empty())
        return FormatString(_("cannot start the font library: %s; nothing was written"), problem.c_str());
    return {};
}

// The puzzles of each chosen level, in the order asked for or at random.
std::string GatherPuzzles(const PrintOptions& options, uint64_t seed, Gathered& gathered)
{
    std::mt19937_64 random(seed);
    for (const int level : ChosenLevels(options.levels)) {
        LevelFile file;
        if (std::string error = OpenLevel(options, level, file); !error.empty())
            return error;
        struct stat info {};
        if (fstat(fileno(file.file.get()), &info) == 0)
            gathered.inputs.push_back({info.st_dev, info.st_ino, level});
        std::vector<int64_t> numbers;
        if (std::string error = ChooseNumbers(options, level, file, random, numbers); !error.empty())
            return error;
        for (const int64_t number : numbers) {
            BookletPuzzle puzzle{};
            if (!ReadPuzzleRecord(file.file.get(), number - 1, puzzle.record))
                return FormatString(_("%s in %s cannot be read (check the file with 'inspect')"),
                                    PuzzleName(level, number).c_str(), file.path.c_str());
            puzzle.caption = PuzzleCaption(level, number, TechniqueName(puzzle.record.HardestTechnique));
            gathered.puzzles.push_back(std::move(puzzle));
        }
    }
    return {};
}

BookletOptions BookletOptionsOf(const PrintOptions& options)
{
    BookletOptions booklet;
    booklet.perPage = options.perPage;
    booklet.paper = options.paper == "letter" ? Paper::Letter : Paper::A4;
    booklet.solutions = options.solutions;
    return booklet;
}

// The whole booklet, drawn and checked, or the error. All that touches the
// drawing libraries, their start included, runs in a child process, which
// they may end (drawing_process.h).
std::string DrawBooklet(const PrintOptions& options, const Gathered& gathered, Booklet& made)
{
    made = DrawInChildProcess([&] {
        StartFontLibrary(EndOnFontLibraryError);
        DrawingGoesOn();
        BookletOptions booklet = BookletOptionsOf(options);
        booklet.pageDone = DrawingGoesOn;
        Booklet drawn = MakeCheckedBooklet(gathered.puzzles, booklet);
        ReleaseBoardFont();
        return drawn;
    });
    return made.error;
}

// Puts the booklet in --out's place: what is there is looked at when the two
// are exchanged, and put back unless it may be replaced.
std::string ReplaceOutput(const PrintOptions& options, const OpenFolder& folder, const Gathered& gathered,
                          const Booklet& made)
{
    AtomicFileWriter writer(folder, BaseNameOf(options.out));
    if (std::string error = writer.Open(); !error.empty())
        return error;
    writer.Write(made.pdf.data(), made.pdf.size());
    return writer.Commit([&](const OpenFolder& in, const std::string& replaced) {
        return OutputContentProblem(in, replaced, options.out, gathered.inputs);
    });
}

// What is said of the booklet written, made before it is written: once the
// booklet is in place, saying so takes no memory.
std::string BookletReport(const PrintOptions& options, const Gathered& gathered, const Booklet& made, uint64_t seed)
{
    const BookletOptions booklet = BookletOptionsOf(options);
    // TRANSLATORS: "hard.pdf: 6 puzzles and their solutions on 2 pages, A4, 6
    // a page, 48213 bytes"; the paper's name stays.
    const unsigned long bytes = made.pdf.size();
    std::string report = FormatString(
        options.solutions ? ngettext("%s: %s and their solutions on %s, %s, %d a page, %zu byte\n",
                                     "%s: %s and their solutions on %s, %s, %d a page, %zu bytes\n", bytes)
                          : ngettext("%s: %s on %s, %s, %d a page, %zu byte\n", "%s: %s on %s, %s, %d a page, %zu bytes\n",
                                     bytes),
        ShownPath(options.out).c_str(), Counted(int64_t(gathered.puzzles.size()), "%lld puzzle", "%lld puzzles").c_str(),
        Counted(made.pages, "%lld page", "%lld pages").c_str(), booklet.paper == Paper::Letter ? "Letter" : "A4",
        options.perPage, made.pdf.size());
    if (options.numbers.empty())
        report += FormatString(_("Seed %llu (use --seed %llu to print the same puzzles again)\n"),
                               (unsigned long long)seed, (unsigned long long)seed);
    return report;
}

} // namespace

int RunPrint(const PrintOptions& options)
{
    InstallInterruptCleanup();
    OutputFolder output;
    if (const std::string error = PrepareOutput(options, output); !error.empty())
        return Fail(error, Command);
    const uint64_t seed = options.seeded ? options.seed : FreshSeed();
    Gathered gathered;
    if (const std::string error = GatherPuzzles(options, seed, gathered); !error.empty())
        return Fail(error, Command);
    // What --out holds now is looked at before anything is drawn, and again
    // as it is replaced.
    const std::string name = BaseNameOf(options.out);
    if (const std::string problem = OutputContentProblem(output.folder(), name, options.out, gathered.inputs);
        !problem.empty())
        return Fail(problem, Command);
    Booklet made;
    if (const std::string error = DrawBooklet(options, gathered, made); !error.empty())
        return Fail(error, Command);
    const std::string report = BookletReport(options, gathered, made, seed);
    if (const std::string error = ReplaceOutput(options, output.folder(), gathered, made); !error.empty())
        return Fail(error, Command);
    NoteWritten(options.out);
    std::fputs(report.c_str(), stdout);
    return 0; // standard output is flushed and checked for every command alike
}
