# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a C++ source that holds the bytes of INPUT, reached through the two
# functions BEGIN_FN and END_FN. A missing input gives an empty block.
if(EXISTS "${INPUT}")
  file(READ "${INPUT}" hex HEX)
else()
  set(hex "")
endif()
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from ${INPUT}; do not edit.\n#include <cstdint>\n\n"
"namespace {\nalignas(8) const uint8_t data[${size} + 1] = {\n    ${bytes}0};\n}\n\n"
"const uint8_t* ${BEGIN_FN}() { return data; }\n"
"const uint8_t* ${END_FN}() { return data + ${size}; }\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
