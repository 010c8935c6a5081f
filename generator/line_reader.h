// SPDX-License-Identifier: GPL-3.0-or-later
// Reads text one line at a time in pieces of fixed size, so that no input,
// however long its lines or endless (a device, a pipe), makes memory grow: a
// line longer than MaxLineBytes is not kept but reported by its number, and
// the rest of it is passed over. A line ends at LF, CR LF or a lone CR (old
// Mac files, some spreadsheets). A UTF-8 byte-order mark at the start of the
// input is skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class LineReader {
public:
    static constexpr size_t MaxLineBytes = 4096;

    explicit LineReader(int fd); // reads with read(2); the descriptor stays open
    explicit LineReader(std::string_view bytes); // reads from memory

    enum class Result {
        Line,    // line holds the line, without its end of line
        TooLong, // the line was longer than MaxLineBytes and has been passed over
        Binary,  // an overlong line holds NUL bytes: this is no text; stop reading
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
};
