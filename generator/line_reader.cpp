// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "generator/puzzle_lines.h"

LineReader::LineReader(int fd) : fd_(fd), buffer_(65536) { line_.reserve(MaxLineBytes); }

LineReader::LineReader(std::string_view bytes) : memory_(bytes), buffer_(MemoryPieceBytes)
{
    line_.reserve(MaxLineBytes);
}

bool LineReader::LooksBinary(std::string_view bytes)
{
    size_t odd = 0;
    for (size_t at = 0; at < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[at]);
        const size_t length = CharacterLength(bytes, at);
        if (c < 0x80) {
            if ((c < 0x20 && !std::strchr("\t\n\v\f\r\x1b", c)) || c == 0x7f)
                ++odd;
        } else if (length == 1 && bytes.size() - at >= 4) { // no character, and not one cut off at the end
            ++odd;
        }
        at += length;
    }
    return odd * 16 > bytes.size();
}

bool LineReader::Fill()
{
    position_ = filled_ = 0;
    if (ended_)
        return false;
    if (fd_ < 0) {
        filled_ = std::min(buffer_.size(), memory_.size());
        std::memcpy(buffer_.data(), memory_.data(), filled_);
        memory_.remove_prefix(filled_);
    } else {
        ssize_t got;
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
    // A UTF-8 byte-order mark (some editors on other systems start a text
    // with one) is no part of the first line.
    const bool first = !started_;
    started_ = true;
    if (first && filled_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) {
        position_ = 3;
        if (position_ == filled_)
            return Fill(); // nothing after it yet
    }
    if (first)
        binaryStart_ = LooksBinary(std::string_view(buffer_.data() + position_, filled_ - position_));
    return filled_ > 0;
}

namespace {

// The first LF or CR in [begin, end), or end.
const char* FindLineEnd(const char* begin, const char* end)
{
    for (const char* at = begin; at < end; ++at)
        if (*at == '\n' || *at == '\r')
            return at;
    return end;
}

} // namespace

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
        // The LF of a CR LF whose CR ended the line before.
        if (afterCarriageReturn_) {
            afterCarriageReturn_ = false;
            if (buffer_[position_] == '\n' && ++position_ == filled_)
                continue;
        }
        started = true;
        const char* begin = buffer_.data() + position_;
        const char* end = buffer_.data() + filled_;
        const char* found = FindLineEnd(begin, end);
        const char* newline = found == end ? nullptr : found;
        const size_t piece = size_t(found - begin);
        position_ += newline ? piece + 1 : piece;
        if (newline && *newline == '\r')
            afterCarriageReturn_ = true;
        if (binaryStart_ || std::memchr(begin, '\0', piece)) {
            binaryStart_ = false;
            ended_ = true;
            position_ = filled_;
            ++number_;
            return Result::Binary;
        }
        if (!tooLong && line_.size() + piece > MaxLineBytes) {
            tooLong = true;
            line_.append(begin, MaxLineBytes - line_.size()); // its start, to tell a comment
        } else if (!tooLong) {
            line_.append(begin, piece);
        }
        if (newline)
            break;
    }
    ++number_;
    line = line_;
    return tooLong ? Result::TooLong : Result::Line;
}
