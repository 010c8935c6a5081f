# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DPAGE=FILE -DLANGUAGE=LL -P hyphenation.cmake: gives a manual page
# its language's hyphenation, right after its .TH line: groff's own patterns
# where it has them (English, German, French; Japanese breaks between its
# characters, by ja.tmac's rules); elsewhere none at all, the
# text left-aligned, so that no word is broken by English rules and no line
# is stretched with wide gaps. Then the words that are never broken, in any
# language: the commands, the options' words and the puzzle files' names
# and the names of values (.hw without a hyphen: no place to break).
if(LANGUAGE STREQUAL "C")
  set(setup "")
elseif(LANGUAGE STREQUAL "de")
  set(setup ".mso den.tmac\n")
elseif(LANGUAGE STREQUAL "fr")
  set(setup ".mso fr.tmac\n")
elseif(LANGUAGE STREQUAL "ja")
  # Japanese has no spaces to break a line at: groff's ja.tmac lets it break
  # between characters, and not before a closing mark or after an opening one.
  set(setup ".mso ja.tmac\n.nh\n.ad l\n")
else()
  set(setup ".nh\n.ad l\n")
endif()
file(READ ${PAGE} text)
string(FIND "\n${text}" "\n.TH " th)
if(th LESS 0)
  message(FATAL_ERROR "${PAGE} has no .TH line")
endif()
string(SUBSTRING "${text}" ${th} -1 from_th)
string(FIND "${from_th}" "\n" end)
math(EXPR end "${th} + ${end}")
string(SUBSTRING "${text}" 0 ${end} head)
math(EXPR rest "${end} + 1")
string(SUBSTRING "${text}" ${rest} -1 tail)
string(CONCAT whole ".hw numorra numorragenerator generate solve inspect import print display\n"
          ".hw makkelijk gemiddeld moeilijk expert nmp pdf index page share locale messages\n"
          ".hw symmetry rotate180 mirror diagonal solution solutions numbers count level levels paper seed jobs\n"
          ".hw steps version help wait")
# The names of values, in capitals in every language (--display=AFFICHAGE).
string(REGEX REPLACE "\\\\f[BIRP]" " " plain "${tail}") # font changes: \fI, \fB, \fR, \fP
string(REGEX MATCHALL "[A-Z][A-Z][A-Z]+" names "${plain}")
list(REMOVE_DUPLICATES names)
foreach(name ${names})
  string(TOLOWER ${name} name)
  string(APPEND whole "\n.hw ${name}")
endforeach()
string(CONCAT text "${head}\n.\\\" Hyphenation of the page's language; commands, options, values and file\n"
       ".\\\" names are never broken.\n" "${setup}" "${whole}\n${tail}")
file(WRITE ${PAGE} "${text}")
