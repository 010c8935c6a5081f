// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_files/file_paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "core/text.h"
#include "core/translation.h"

namespace {

// The length of the control character at text[i]: 1 for a C0 control (but a
// kept newline) or DEL, 2 for U+0080 to U+009F, the C1 controls (CSI among
// them), in UTF-8; 0 for anything else.
size_t ControlAt(std::string_view text, size_t i, bool keepNewlines)
{
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && !(keepNewlines && c == '\n')) || c == 0x7F)
        return 1;
    const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    return c1 ? 2 : 0;
}

} // namespace

bool HoldsControlCharacters(std::string_view text, bool keepNewlines)
{
    for (size_t i = 0; i < text.size(); ++i)
        if (ControlAt(text, i, keepNewlines) != 0)
            return true;
    return false;
}

std::string ShownText(const std::string& text, bool keepNewlines)
{
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t control = ControlAt(text, i, keepNewlines);
        if (control == 1) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", c);
            shown += code;
        } else if (control == 2) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned char>(text[++i]));
            shown += code;
        } else {
            shown += char(c);
        }
    }
    return shown;
}

std::string ShownPath(const std::string& path) { return ShownText(path, false); }

std::string DirectoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string JoinPath(const std::string& dir, const std::string& name)
{
    if (dir.empty())
        return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string BaseNameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string MakeMissingDirectory(const std::string& dir, std::vector<std::string>& made)
{
    made.clear();
    struct stat info {};
    if (dir.empty() || stat(dir.c_str(), &info) == 0 || errno != ENOENT)
        return {}; // what is wrong with it is for its first use to say
    // Each missing part from the top down, as mkdir -p does.
    for (size_t end = dir.find('/', 1);; end = dir.find('/', end + 1)) {
        const std::string part = dir.substr(0, end);
        if (mkdir(part.c_str(), 0777) == 0)
            made.push_back(part);
        else if (errno != EEXIST)
            return PathFailure(_("cannot make the directory %s: %s"), part, errno);
        if (end == std::string::npos)
            break;
    }
    return {};
}

std::string PathFailure(const char* format, const std::string& path, int error)
{
    return FormatString(format, path.c_str(), std::strerror(error));
}
