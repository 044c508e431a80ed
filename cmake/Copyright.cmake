# The terms every part of Veska comes under, gathered from where each part is
# added to the build, and written once as a machine-readable copyright file
# (Debian's copyright format 1.0). The .deb installs it as
# /usr/share/doc/veska/copyright, the RPM as its licence, the Windows zip and
# installer as COPYRIGHT.txt; the SPDX expression of all of them goes into the
# packages' and the metainfo's licence fields.
#
# A part with terms of its own adds one line where its files are added:
#   veska_copyright(FILES pattern... COPYRIGHT line... LICENSE debian-name
#                   SPDX spdx-id TEXT file [FROM start] [COMMENT text])
# TEXT is the own text of the last licence LICENSE names (from the first
# line that begins with FROM, when given); a licence named twice is written once.

function(veska_copyright)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "LICENSE;SPDX;TEXT;FROM;COMMENT" "FILES;COPYRIGHT")
  foreach(required FILES COPYRIGHT LICENSE SPDX TEXT)
    if(NOT arg_${required})
      message(FATAL_ERROR "veska_copyright: ${required} is missing")
    endif()
  endforeach()
  get_filename_component(text "${arg_TEXT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  if(NOT EXISTS "${text}")
    message(FATAL_ERROR "veska_copyright: no licence text ${text}")
  endif()
  get_property(count GLOBAL PROPERTY VESKA_COPYRIGHT_COUNT)
  if(NOT count)
    set(count 0)
  endif()
  math(EXPR count "${count} + 1")
  set_property(GLOBAL PROPERTY VESKA_COPYRIGHT_COUNT ${count})
  foreach(field FILES COPYRIGHT LICENSE SPDX FROM COMMENT)
    set_property(GLOBAL PROPERTY VESKA_COPYRIGHT_${count}_${field} "${arg_${field}}")
  endforeach()
  set_property(GLOBAL PROPERTY VESKA_COPYRIGHT_${count}_TEXT "${text}")
  set_property(GLOBAL APPEND PROPERTY VESKA_COPYRIGHT_TEXTS "${text}")
endfunction()

# The value of a multi-line field: each further line indented by one space,
# an empty line as " .".
function(veska_copyright_lines out)
  set(body "")
  foreach(line IN LISTS ARGN)
    if(line STREQUAL "")
      string(APPEND body "\n .")
    else()
      string(APPEND body "\n ${line}")
    endif()
  endforeach()
  set(${out} "${body}" PARENT_SCOPE)
endfunction()

# A licence's text as the value of its field: every line indented by one
# space, an empty line as " .", tabs as spaces (a tab would read as part of
# the field's folding).
function(veska_copyright_text out text)
  string(REPLACE "\t" "    " text "${text}")
  string(REPLACE "\r" "" text "${text}")
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REGEX REPLACE "\n[ ]*\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "\n[ ]*\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  set(${out} "\n ${text}" PARENT_SCOPE)
endfunction()

# Writes the copyright file to `out` and sets VESKA_LICENSE_SPDX (the SPDX
# expression of every part) and VESKA_COPYRIGHT_FILE in the caller's scope.
function(veska_write_copyright out)
  get_property(count GLOBAL PROPERTY VESKA_COPYRIGHT_COUNT)
  set(doc "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")
  string(APPEND doc "Upstream-Name: veska\n")
  string(APPEND doc "Upstream-Contact: ${VESKA_MAINTAINER}\n")
  string(APPEND doc "Source: ${VESKA_WEB_PAGE}\n")
  set(licences "")
  set(spdx "")
  set(done "")
  foreach(i RANGE 1 ${count})
    foreach(field FILES COPYRIGHT LICENSE SPDX TEXT FROM COMMENT)
      get_property(${field} GLOBAL PROPERTY VESKA_COPYRIGHT_${i}_${field})
    endforeach()
    list(JOIN FILES " " files)
    string(APPEND doc "\nFiles: ${files}\n")
    list(POP_FRONT COPYRIGHT first)
    veska_copyright_lines(more ${COPYRIGHT})
    string(APPEND doc "Copyright: ${first}${more}\n")
    string(APPEND doc "License: ${LICENSE}\n")
    if(COMMENT)
      string(REPLACE "\n" ";" comment "${COMMENT}")
      list(POP_FRONT comment first)
      veska_copyright_lines(more ${comment})
      string(APPEND doc "Comment: ${first}${more}\n")
    endif()
    # "Expat and hershey-license": each licence on its own.
    string(REPLACE " and " ";" names "${LICENSE}")
    string(REPLACE " AND " ";" ids "${SPDX}")
    list(APPEND spdx ${ids})
    list(GET names -1 name)
    if(NOT name IN_LIST done)
      list(APPEND done "${name}")
      file(READ "${TEXT}" whole)
      if(FROM)
        string(FIND "\n${whole}" "\n${FROM}" at)
        if(at LESS 0)
          message(FATAL_ERROR "veska_copyright: no line of ${TEXT} begins with ${FROM}")
        endif()
        string(SUBSTRING "${whole}" ${at} -1 whole)
      endif()
      veska_copyright_text(body "${whole}")
      string(APPEND licences "\nLicense: ${name}${body}\n")
    endif()
  endforeach()
  string(APPEND doc "${licences}")
  list(REMOVE_DUPLICATES spdx)
  list(JOIN spdx " AND " spdx)
  file(WRITE "${out}.new" "${doc}")
  file(COPY_FILE "${out}.new" "${out}" ONLY_IF_DIFFERENT)
  file(REMOVE "${out}.new")
  set(VESKA_LICENSE_SPDX "${spdx}" PARENT_SCOPE)
  set(VESKA_COPYRIGHT_FILE "${out}" PARENT_SCOPE)
endfunction()
