// SPDX-License-Identifier: GPL-3.0-or-later
// A replacement file takes over the extended attributes of the file it
// replaces: its access control list (system.posix_acl_access), the user's
// own attributes (user.*), and the security labels the process may set.
#pragma once

#include <string>
#include <vector>

// The mark that only the tool's writer sets, on a temporary file of its own
// from the moment it is locked: a file under the temporaries' names without
// it is never taken for a dead writer's (a file system without extended
// attributes marks nothing; see RemoveStaleTemporaries).
inline constexpr const char* TemporaryMark = "user.numorragenerator.temporary";

// Gives the open file fd exactly the extended attributes of the old file,
// read through source (a name that leads to it, such as /proc/self/fd/N of
// a descriptor open on it; path names it to the user): those fd got on its
// own (a directory's default ACL) and the old file lacks are taken off, the
// old file's are copied; the temporary's mark stays as it is. A security or
// trusted attribute that the process may not set is a note; anything else
// that cannot be kept is the error returned, so that the old file is never
// replaced by one of other access.
std::string CopyExtendedAttributes(const std::string& path, const std::string& source, int fd,
                                   std::vector<std::string>& notes);
