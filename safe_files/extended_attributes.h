// SPDX-License-Identifier: GPL-3.0-or-later
// A replacement file takes over the extended attributes of the file it
// replaces: its access control list (system.posix_acl_access), the user's
// own attributes (user.*), and the security labels the process may set.
#pragma once

#include <string>
#include <vector>

// Gives the open file fd exactly the extended attributes of the file at
// path (never through a link): those it got on its own (a directory's
// default ACL) and the old file lacks are taken off, the old file's are
// copied. A security or trusted attribute that the process may not set is a
// note; anything else that cannot be kept is the error returned, so that
// the old file is never replaced by one of other access.
std::string CopyExtendedAttributes(const std::string& path, int fd, std::vector<std::string>& notes);
