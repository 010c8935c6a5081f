/*
 * Reads lines through one fixed buffer, either from a file descriptor or from an in-memory byte
 * string. Fill refills the buffer as Next consumes it. Next hands back each line without its
 * newline and counts lines. A line longer than MaxLineBytes is read past its end and returned as
 * TooLong, or as Binary when a zero byte turns up once it is already too long. A read error ends
 * the stream and is returned once the bytes already buffered are used up. The line view points
 * into the reader's own storage, so it holds only until the next call.
 */
#include "tools/generator/line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

// File reads use a 64 KiB buffer and in-memory input is copied through in 4 KiB chunks. Fill
// treats a negative fd_ as memory mode.
LineReader::LineReader(int fd) : fd_(fd), buffer_(65536) { line_.reserve(MaxLineBytes); }

LineReader::LineReader(std::string_view bytes) : memory_(bytes), buffer_(4096) { line_.reserve(MaxLineBytes); }

bool LineReader::Fill()
{
    // Resets the buffer window before loading. After end or error, Fill keeps returning false.
    position_ = filled_ = 0;
    if (ended_)
        return false;
    if (fd_ < 0) {
        filled_ = std::min(buffer_.size(), memory_.size());
        std::memcpy(buffer_.data(), memory_.data(), filled_);
        memory_.remove_prefix(filled_);
    } else {
        ssize_t got;
        // A read interrupted by a signal is retried rather than taken as an error.
        while ((got = read(fd_, buffer_.data(), buffer_.size())) < 0 && errno == EINTR) {
        }
        if (got < 0) {
            error_ = errno;
            ended_ = true;
            return false;
        }
        filled_ = size_t(got);
    }
    if (filled_ == 0)
        ended_ = true;
    return filled_ > 0;
}

LineReader::Result LineReader::Next(std::string_view& line)
{
    line_.clear();
    bool tooLong = false, started = false;
    for (;;) {
        if (position_ == filled_ && !Fill()) {
            if (error_ != 0)
                return Result::Error;
            if (!started)
                return Result::End;
            break; // a last line without an end of line
        }
        started = true;
        const char* begin = buffer_.data() + position_;
        const size_t available = filled_ - position_;
        const char* newline = static_cast<const char*>(std::memchr(begin, '\n', available));
        const size_t piece = newline ? size_t(newline - begin) : available;
        position_ += newline ? piece + 1 : piece;
        // When this piece would push the line over MaxLineBytes, the reader switches to discard
        // mode. It first scans what it has gathered for a zero byte, then scans each later piece
        // only for zeros, until the newline. For example, with a limit of 100 and 80 bytes
        // gathered, a 30-byte piece trips it.
        if (!tooLong && line_.size() + piece > MaxLineBytes) {
            tooLong = true;
            if (std::memchr(line_.data(), '\0', line_.size())) {
                ++number_;
                return Result::Binary;
            }
            line_.clear();
        }
        if (tooLong) {
            if (std::memchr(begin, '\0', piece)) {
                ++number_;
                return Result::Binary;
            }
        } else {
            line_.append(begin, piece);
        }
        if (newline)
            break;
    }
    ++number_;
    if (tooLong)
        return Result::TooLong;
    line = line_;
    return Result::Line;
}
