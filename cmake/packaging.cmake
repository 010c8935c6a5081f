# SPDX-License-Identifier: GPL-3.0-or-later
# What a Debian package of the game holds beyond the programs, the puzzle
# files, the icons, the desktop files and the help pages (docs/help/): the
# manual pages, the copyright and changelog, and how cpack makes the package
# from a build:
#
#   cpack --config BUILD/CPackConfig.cmake -B OUTPUT
#
# gives OUTPUT/numorra_<version>_amd64.deb, the version being the one About
# shows.

# Manual pages and the changelog go compressed as Debian wants them: gzip -9,
# without the time stamp, so that every build gives the same bytes. The
# translated manual pages (docs/man/) are compressed the same way, into
# man/<language>/ here.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(packaged_docs_dir ${CMAKE_BINARY_DIR}/packaged-docs)
set(packaged_docs)
function(add_gzipped source output)
  get_filename_component(folder ${packaged_docs_dir}/${output} DIRECTORY)
  add_custom_command(
    OUTPUT ${packaged_docs_dir}/${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${source} > ${packaged_docs_dir}/${output}
    DEPENDS ${source}
    VERBATIM)
  set(packaged_docs ${packaged_docs} ${packaged_docs_dir}/${output} PARENT_SCOPE)
endfunction()
set(docs ${PROJECT_SOURCE_DIR}/docs)
# The English manual pages are gzipped where they are made, with their
# hyphenation set (docs/man/).
add_gzipped(${docs}/changelog changelog.gz)
add_custom_target(packaged_docs ALL DEPENDS ${packaged_docs})

install(FILES ${packaged_docs_dir}/numorra.6.gz ${packaged_docs_dir}/numorragenerator.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${packaged_docs_dir}/changelog.gz ${docs}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # numorra_<version>_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_CONTACT "Numorra developers <numorra@numorra.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://numorra.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sudoku game with puzzles of four levels")
# The synopsis above is the description's first line; cpack indents the rest
# and marks the empty line as a paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Numorra is a Sudoku game: fill a 9x9 grid so that every row, column and
3x3 box holds the digits 1 to 9 once. Puzzles come in four levels, Easy,
Medium, Hard and Expert, each graded by the human-style solving technique
it needs. Check your entries, ask for a hint, or show the solution.

The package holds ${NUMORRA_PUZZLE_COUNT} puzzles of each level and numorragenerator,
the tool that makes new puzzle files, imports puzzles and prints PDF
booklets.")
# Dependencies from the shared libraries the programs link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Japanese needs a CJK font, which fontconfig finds for the window and the
# PDFs alike; a Japanese desktop has one already (GNOME's Noto Sans CJK, or
# the IPA and VL Gothic fonts of Debian's Japanese desktop task), and other
# players need none: suggested only.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fonts-noto-cjk | fonts-japanese-gothic")
# F1 opens the help in the help viewer; without it, in the desktop's web
# browser, as HTML the package carries.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "yelp")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Only the game: no test or benchmark programs, no headers.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
