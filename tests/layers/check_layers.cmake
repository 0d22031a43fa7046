# The layers' rules at work: each case puts one include into a small tree of its
# own and runs the build's check over it with the build's own table; an include
# the table allows passes, any other fails with the rule it breaks.
# cmake -DCHECK=cmake/check_layers.cmake -DRULES=cmake/layer_rules.cmake -DWORK=scratch -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
set(cases
  "app/window.cpp|#include \"platform/system/os_info.h\"|"
  "app/window.cpp|#include \"report/report.h\"|"
  "report/section.cpp|#include \"app/main_window.h\"|report/section.cpp includes app/main_window.h: report/ may not include app/"
  "tools/save.cpp|#include \"app/main_window.h\"|tools/save.cpp includes app/main_window.h: tools/ may not include app/"
  "appearance/theme.cpp|#include \"app/main_window.h\"|appearance/theme.cpp includes app/main_window.h: appearance/ may not include app/"
  "report/section.cpp|#include \"platform/gui/controls.h\"|report/section.cpp includes platform/gui/controls.h: report/ may not include platform/gui/"
  "app/window.cpp|#include \"platform/gui/qt/qt_widget_set.h\"|app/window.cpp includes platform/gui/qt/qt_widget_set.h: app/ may not include platform/gui/qt/"
  "app/window.cpp|#include \"platform/system/linux/os_release.h\"|app/window.cpp includes platform/system/linux/os_release.h: app/ may not include platform/system/linux/"
  "app/window.cpp|#include <windows.h>|app/window.cpp includes <windows.h>: app/ may include only the C++ standard library"
  "app/window.cpp|#include <QWidget>|app/window.cpp includes <QWidget>: app/ may include only the C++ standard library"
  "app/window.cpp|#include <string_view>|"
  "tools/line_search.cpp|#include <emmintrin.h>|"
  "report/section.cpp|#include <unistd.h>|report/section.cpp includes <unistd.h>: report/ may include only the C++ standard library"
  "platform/system/linux/new_part.cpp|#include \"platform/system/linux/new_part.h\"|"
  "platform/system/linux/new_part.cpp|#include \"report/sections.h\"|platform/system/linux/new_part.cpp includes report/sections.h: platform/system/linux/ may not include report/"
  "platform/system/linux/new_part.cpp|#include \"platform/gui/controls.h\"|platform/system/linux/new_part.cpp includes platform/gui/controls.h: platform/system/linux/ may not include platform/gui/"
  "platform/gui/qt/widgets.cpp|#include \"platform/system/facilities.h\"|platform/gui/qt/widgets.cpp includes platform/system/facilities.h: platform/gui/qt/ may not include platform/system/"
  "platform/gui/qt/widgets.cpp|#include \"platform/windows/wide_text.h\"|platform/gui/qt/widgets.cpp includes platform/windows/wide_text.h: platform/gui/qt/ may not include platform/windows/"
  "platform/gui/win32/form.cpp|#include \"platform/windows/wide_text.h\"|"
  "platform/gui/controls.h|#include \"platform/gui/widget_set.h\"|include loop: platform/gui/controls.h -> platform/gui/widget_set.h -> platform/gui/controls.h"
  "report/section.cpp|#include \"missing.h\"|report/section.cpp includes \"missing.h\", which is no file of the tree")

# Every file a case may name; platform/gui/widget_set.h includes controls.h, so
# an include back makes a loop.
set(tree_files app/main_window.h report/report.h report/sections.h platform/gui/controls.h
    platform/gui/qt/qt_widget_set.h platform/system/os_info.h platform/system/facilities.h
    platform/system/linux/os_release.h platform/system/linux/new_part.h platform/windows/wide_text.h)

set(failures 0)
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  list(GET parts 2 expected)
  math(EXPR index "${index} + 1")
  set(tree ${WORK}/case${index})
  file(REMOVE_RECURSE ${tree})
  foreach(name IN LISTS tree_files)
    file(WRITE ${tree}/${name} "#pragma once\n")
  endforeach()
  file(WRITE ${tree}/platform/gui/widget_set.h "#pragma once\n#include \"platform/gui/controls.h\"\n")
  file(APPEND ${tree}/${file} "${line}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -DRULES=${RULES} -P ${CHECK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "")
    set(passed FALSE)
    if(status EQUAL 0)
      set(passed TRUE)
    endif()
  else()
    string(FIND "${output}" "${expected}\n" at)
    set(passed FALSE)
    if(NOT status EQUAL 0 AND at GREATER_EQUAL 0)
      set(passed TRUE)
    endif()
  endif()
  if(passed)
    message(STATUS "ok: ${file}: ${line}")
  else()
    math(EXPR failures "${failures} + 1")
    message(STATUS "WRONG: ${file}: ${line}: expected ${expected}\n${output}")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include cases went the wrong way")
endif()
