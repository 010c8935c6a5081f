// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file so that a reader never sees half of it: the bytes go to a
// temporary file ".numorragenerator-tmp.NAME.XXXXXX" beside it, reach the
// disk, and only then replace it by a rename, each step made in the folder
// opened once (OpenFolder). Nothing here follows a symbolic link or opens a
// device or a pipe: a file in the way that is not a regular file is refused,
// and left as it is.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "safe_files/open_folder.h"

// Why path cannot be replaced ("it is a symbolic link", "it is a directory",
// "it is not a regular file", "it has other names (hard links: ...)"), or an
// empty text when it is a regular file of one name or missing.
std::string ReplacementProblem(const std::string& path);
std::string ReplacementProblem(const OpenFolder& folder, const std::string& name);
// The same for a path whose lstat is info, for a caller that looked already.
std::string ReplacementProblemOf(const std::string& path, const struct stat& info);
// The problem of a file of more than one name (info is its lstat): the
// other names found beside it, and how to proceed.
std::string HardLinksProblem(const std::string& path, const struct stat& info);

// Says whether what a replaced name held may go: an empty text, or why not.
// It is handed the folder and the name it now has.
using ReplacedCheck = std::function<std::string(const OpenFolder& folder, const std::string& name)>;

// The temporary file is made in the folder with O_EXCL, so never through a
// link, holds an flock for as long as it is being written, and carries the
// writer's mark (TemporaryMark): a run that finds it marked and unlocked
// knows that its writer is gone. It gets the mode and the extended
// attributes (the ACL among them) of the file it replaces, and, where the
// process may, its owner and group: once committed, a note says what could
// not be kept. A new file gets the umask's mode. Without a Commit (a
// failure, the object's end, Ctrl-C or SIGTERM when InstallInterruptCleanup
// was called) the temporary is removed, whichever call failed.
class AtomicFileWriter {
public:
    // The file name in folder, which the writer keeps open for itself.
    AtomicFileWriter(const OpenFolder& folder, std::string name);
    // The file at path, in the folder its path names now.
    explicit AtomicFileWriter(const std::string& path);
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;
    ~AtomicFileWriter() { Abandon(); }
    std::string Open(); // an empty text, or the error
    // False after a failure; Commit then returns the error.
    bool Write(const void* data, size_t size);
    // Replaces the file. With check, the replacement is an exchange of the
    // two names: what the file's name held at that very moment comes back
    // under the temporary's and is checked; when check refuses it, it is put
    // back and the error is the check's. So a file swapped in after any
    // earlier look is never replaced unseen.
    std::string Commit(const ReplacedCheck& check = {});
    void Abandon();

private:
    std::string Replace(const ReplacedCheck& check);
    OpenFolder folder_;
    std::string name_, path_, temporary_, error_;
    std::vector<std::string> notes_; // said once the file is replaced
    int fd_ = -1;
};

// Writes the bytes with an AtomicFileWriter. Returns an empty text, or the
// error naming the path.
std::string WriteFileAtomically(const std::string& path, const std::string& bytes);
std::string WriteFileAtomically(const OpenFolder& folder, const std::string& name, const std::string& bytes);
// Checks that a file can be made in the folder; an empty text or the error.
std::string CheckDirectoryWritable(const std::string& dir);
std::string CheckDirectoryWritable(const OpenFolder& folder);
// What the files a command writes start with: "NMRA" for a puzzle file,
// "%PDF-" for a booklet.
inline constexpr const char* PuzzleFileStart = "NMRA";
inline constexpr const char* PdfStart = "%PDF-";
// Removes what a writer killed on its way left in the folder: the unlocked
// temporary files ".numorragenerator-tmp.NAME.XXXXXX" of the given names
// that carry the writer's mark and hold nothing yet or start as the files
// of those names do (start), and the empty ones of the writability probe;
// each only when it is a regular file of the running user's. A temporary
// that a running writer holds is left alone, so this is safe at any time.
// A file without the mark is the user's, whatever it is called and holds;
// another user's file is never removed. Where the file system keeps no
// extended attributes (and so no mark), only an empty one goes: a killed
// writer's that holds some bytes stays, for the user to remove. Returns the
// names removed.
std::vector<std::string> RemoveStaleTemporaries(const OpenFolder& folder, std::vector<std::string> names,
                                                const char* start);
