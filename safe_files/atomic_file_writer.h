// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file so that a reader never sees half of it: the bytes go to a
// temporary file ".numorragenerator-tmp.NAME.XXXXXX" beside it, reach the
// disk, and only then replace it by a rename. Nothing here follows a symbolic link or opens a
// device or a pipe: a file in the way that is not a regular file is refused,
// and left as it is.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// Why path cannot be replaced ("it is a symbolic link", "it is a directory",
// "it is not a regular file", "it has other names (hard links: ...)"), or an
// empty text when it is a regular file of one name or missing.
std::string ReplacementProblem(const std::string& path);
// The same for a path whose lstat is info, for a caller that looked already.
std::string ReplacementProblemOf(const std::string& path, const struct stat& info);
// The problem of a file of more than one name (info is its lstat): the
// other names found beside it, and how to proceed.
std::string HardLinksProblem(const std::string& path, const struct stat& info);

// The temporary file is created with O_EXCL, so never through a link, and
// holds an flock for as long as it is being written: a run that finds it
// unlocked knows that its writer is gone. It gets the mode and the extended
// attributes (the ACL among them) of the file it replaces, and, where the
// process may, its owner and group: once committed, a note on standard error
// says what could not be kept. A new file gets the umask's mode. Without a Commit (a failure, the object's end, Ctrl-C or
// SIGTERM when InstallInterruptCleanup was called) the temporary is removed.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string path) : path_(std::move(path)) {}
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter() { Abandon(); }
    std::string Open(); // an empty text, or the error
    // False after a failure; Commit then returns the error.
    bool Write(const void* data, size_t size);
    std::string Commit();
    void Abandon();

private:
    std::string path_, temporary_, error_;
    std::vector<std::string> notes_; // said once the file is replaced
    int fd_ = -1;
};

// Writes the bytes with an AtomicFileWriter. Returns an empty text, or the
// error naming the path.
std::string WriteFileAtomically(const std::string& path, const std::string& bytes);
// Checks that a file can be created in dir; an empty text or the error.
std::string CheckDirectoryWritable(const std::string& dir);
// What the files a command writes start with: "NMRA" for a puzzle file,
// "%PDF-" for a booklet.
inline constexpr const char* PuzzleFileStart = "NMRA";
inline constexpr const char* PdfStart = "%PDF-";
// Removes what a writer killed on its way left in dir: the unlocked
// temporary files ".numorragenerator-tmp.NAME.XXXXXX" of the given names
// that hold nothing yet or start as the files of those names do (start),
// and the empty ones of the writability probe; each only when it is a
// regular file of the running user's. A temporary that a running writer
// holds is left alone, so this is safe at any time; a file of the user's
// never carries the marker, whatever it is called, and another user's file
// is never removed, whatever its name and content. Returns the names removed.
std::vector<std::string> RemoveStaleTemporaries(const std::string& dir, std::vector<std::string> names,
                                                const char* start);
