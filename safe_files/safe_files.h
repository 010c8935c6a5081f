// SPDX-License-Identifier: GPL-3.0-or-later
// Files written and read so that nothing of the user's is lost or followed:
// atomic replacement through marked temporaries, the directory lock that
// makes runs take turns, the clean-up on Ctrl-C, paths as text, and an
// existing puzzle file read for update. numorragenerator's commands stand on it.
#pragma once

#include "safe_files/atomic_file_writer.h"
#include "safe_files/directory_lock.h"
#include "safe_files/file_notes.h"
#include "safe_files/file_paths.h"
#include "safe_files/file_reading.h"
#include "safe_files/interrupt_cleanup.h"
#include "safe_files/open_folder.h"
#include "safe_files/puzzle_file_update.h"
