// SPDX-License-Identifier: GPL-3.0-or-later
#include "safe_files/extended_attributes.h"

#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "core/text.h"
#include "core/translation.h"
#include "safe_files/file_paths.h"

namespace {

// The names of a list from listxattr, each ended by a NUL.
std::vector<std::string> SplitNames(const std::string& list)
{
    std::vector<std::string> names;
    for (size_t at = 0; at < list.size();) {
        const size_t end = list.find('\0', at);
        names.emplace_back(list.substr(at, end - at));
        at = end == std::string::npos ? list.size() : end + 1;
    }
    return names;
}

// The bytes of a list or a value, asked for again while it grows between
// asking its size and reading it (ERANGE). False with errno.
template <typename Read>
bool ReadSized(Read read, std::string& bytes)
{
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0)
            return false;
        bytes.assign(size_t(size), '\0');
        const ssize_t got = read(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(size_t(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

// Labels that only a privileged or a policy-allowed process sets; a new
// file gets its own from the system.
bool IsSecurityLabel(std::string_view name)
{
    return name.starts_with("security.") || name.starts_with("trusted.");
}

} // namespace

std::string CopyExtendedAttributes(const std::string& path, const std::string& source, int fd,
                                   std::vector<std::string>& notes)
{
    std::string oldList, newList;
    if (!ReadSized([&](char* to, size_t size) { return listxattr(source.c_str(), to, size); }, oldList))
        return errno == ENOTSUP ? std::string() : PathFailure(_("cannot read the extended attributes of %s: %s"), path, errno);
    if (!ReadSized([&](char* to, size_t size) { return flistxattr(fd, to, size); }, newList))
        return errno == ENOTSUP ? std::string() : PathFailure(_("cannot write into the folder of %s: %s"), path, errno);
    const std::vector<std::string> oldNames = SplitNames(oldList);
    for (const std::string& name : SplitNames(newList)) {
        if (std::find(oldNames.begin(), oldNames.end(), name) != oldNames.end() || IsSecurityLabel(name) ||
            name == TemporaryMark)
            continue;
        if (fremovexattr(fd, name.c_str()) != 0 && errno != ENODATA)
            return FormatString(_("cannot keep the attribute %s of %s: %s"), name.c_str(), path.c_str(),
                                std::strerror(errno));
    }
    for (const std::string& name : oldNames) {
        if (name == TemporaryMark)
            continue; // left on a file by a writer killed just after its rename
        std::string value;
        const bool read =
            ReadSized([&](char* to, size_t size) { return getxattr(source.c_str(), name.c_str(), to, size); }, value);
        if (!read && errno == ENODATA)
            continue; // taken off meanwhile
        if (read && fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) == 0)
            continue;
        if (IsSecurityLabel(name) && (errno == EPERM || errno == EACCES || errno == ENOTSUP)) {
            notes.push_back(FormatString(_("%s could not keep its %s (%s)"), path.c_str(), name.c_str(),
                                         std::strerror(errno)));
            continue;
        }
        return FormatString(_("cannot keep the attribute %s of %s: %s"), name.c_str(), path.c_str(),
                            std::strerror(errno));
    }
    return {};
}
