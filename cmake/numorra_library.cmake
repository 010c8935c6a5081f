# SPDX-License-Identifier: GPL-3.0-or-later
# Every library of the project is made here, with the layer it stands in:
#
#   numorra_library(NAME LAYER n [INTERFACE] [SOURCES file...] [HEADERS file...] [LINKS target...])
#
# A library links (PUBLIC) only libraries of lower layers and foreign ones;
# its headers are those of its folder, or the HEADERS it names (where a folder
# holds more than the library's headers). tests/layers reads what this records, in the build
# folder's numorra_layers.txt, against CMake's own link graph and the
# sources' includes.
define_property(GLOBAL PROPERTY NUMORRA_LAYERS BRIEF_DOCS "library layer folder type [header...], one a library")

function(numorra_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "INTERFACE" "LAYER" "SOURCES;HEADERS;LINKS")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_LAYER MATCHES "^[0-9]+$")
    message(FATAL_ERROR "numorra_library(${name}): give LAYER n, SOURCES, HEADERS and LINKS only")
  endif()
  if(arg_INTERFACE)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${arg_LINKS})
  else()
    add_library(${name} STATIC ${arg_SOURCES})
    target_link_libraries(${name} PUBLIC ${arg_LINKS})
  endif()
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(headers)
  foreach(header ${arg_HEADERS})
    list(APPEND headers ${folder}/${header})
  endforeach()
  get_target_property(kind ${name} TYPE)
  string(JOIN " " entry ${name} ${arg_LAYER} ${folder} ${kind} ${headers})
  set_property(GLOBAL APPEND PROPERTY NUMORRA_LAYERS "${entry}")
endfunction()

# Called once every library is made.
function(numorra_write_layers)
  get_property(entries GLOBAL PROPERTY NUMORRA_LAYERS)
  list(JOIN entries "\n" text)
  file(WRITE ${CMAKE_BINARY_DIR}/numorra_layers.txt "${text}\n")
endfunction()
