// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: numorragenerator's inspect on arbitrary files. The bytes
// are given to the command twice over (two files, so that puzzles met in
// both are reported too), its report thrown away; it must never crash, read
// outside what it holds, or answer anything but 0 (clean) or 1 (problems).
#include <cstdio>

#include "core/board_tables.h"
#include "fuzz/fuzz_support.h"
#include "generator/commands.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    BuildBoardTables();
    Require(std::freopen("/dev/null", "w", stdout) != nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const MemoryFile whole(data, size);
    const MemoryFile half(data, size / 2);
    const int status = RunInspect({whole.Path(), half.Path()});
    Require(status == 0 || status == 1);
    return 0;
}
