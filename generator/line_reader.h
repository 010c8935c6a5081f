// SPDX-License-Identifier: GPL-3.0-or-later
// Reads text one line at a time in pieces of fixed size, so that no input,
// however long its lines or endless (a device, a pipe), makes memory grow: of
// a line longer than MaxLineBytes only the start is kept, reported with its
// number, and the rest of it is passed over. A line ends at LF, CR LF or a
// lone CR (old Mac files, some spreadsheets). A UTF-8 byte-order mark at the
// start of the input is skipped. Input that is no text ends the reading at
// once: a NUL byte on any line, or a first piece that does not look like
// text (random bytes, a program, a picture).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class LineReader {
public:
    static constexpr size_t MaxLineBytes = 4096;
    // The pieces read from memory (a descriptor is read 64 KiB at a time).
    static constexpr size_t MemoryPieceBytes = 4096;
    // Whether bytes, the start of an input, are no text: more than one in
    // sixteen of them are control characters (NUL among them; other than
    // tab, the ends of line, form feed and escape) or bytes of no
    // well-formed UTF-8 character. A character cut off at the end counts as
    // whole. A text in another encoding (Latin-1) has few such bytes.
    static bool LooksBinary(std::string_view bytes);

    explicit LineReader(int fd); // reads with read(2); the descriptor stays open
    explicit LineReader(std::string_view bytes); // reads from memory

    enum class Result {
        Line,    // line holds the line, without its end of line
        TooLong, // the line was longer than MaxLineBytes: line holds its first
                 // MaxLineBytes bytes, and the rest has been passed over
        Binary,  // the line holds a NUL byte, or the input starts with no
                 // text (Number() is then 1): stop reading
        End,     // no more lines
        Error,   // a read failed; Error() tells why
    };
    Result Next(std::string_view& line);
    // The number of the line Next returned last, counting from 1.
    long Number() const { return number_; }
    int Error() const { return error_; }

private:
    bool Fill(); // false at the end of the input or on an error

    int fd_ = -1;
    std::string_view memory_;
    std::vector<char> buffer_;
    size_t position_ = 0, filled_ = 0;
    std::string line_;
    long number_ = 0;
    int error_ = 0;
    bool ended_ = false;
    bool started_ = false; // the first piece has been read
    bool afterCarriageReturn_ = false;
    bool binaryStart_ = false; // the first piece is no text
};
