# Compiles one include against a layer's include view per case: what the layer
# may use must compile, a wrong-way include must not.
# cmake -DCXX=compiler -DVIEWS=folder-of-views -DWORK=scratch-folder -P check_layers.cmake
set(cases
  "LOGIC_VIEW|platform/system/os_info.h|compiles"
  "LOGIC_VIEW|platform/gui/widget_set.h|compiles"
  "LOGIC_VIEW|platform/system/linux/os_release.h|refused"
  "LOGIC_VIEW|platform/system/windows/ansi_text.h|refused"
  "LOGIC_VIEW|platform/gui/qt/qt_widget_set.h|refused"
  "LOGIC_VIEW|platform/gui/headless/headless_widget_set.h|refused"
  "LOGIC_VIEW|windows.h|refused"
  "SYSTEM_BACKEND_VIEW|platform/system/process_table.h|compiles"
  "SYSTEM_BACKEND_VIEW|report/sections.h|refused"
  "SYSTEM_BACKEND_VIEW|platform/gui/components.h|refused"
  "GUI_BACKEND_VIEW|platform/gui/components.h|compiles"
  "GUI_BACKEND_VIEW|platform/system/facility.h|refused"
  "GUI_BACKEND_VIEW|app/main_window.h|refused")

file(MAKE_DIRECTORY ${WORK})
set(failures 0)
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 view)
  list(GET parts 1 header)
  list(GET parts 2 expected)
  math(EXPR index "${index} + 1")
  set(source ${WORK}/case${index}.cpp)
  file(WRITE ${source} "#include \"${header}\"\nint main() {}\n")
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I ${VIEWS}/${view} ${source}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(status EQUAL 0)
    set(got compiles)
  else()
    set(got refused)
  endif()
  if(got STREQUAL expected)
    message(STATUS "ok: ${view} + ${header}: ${got}")
  else()
    math(EXPR failures "${failures} + 1")
    message(STATUS "WRONG: ${view} + ${header}: ${got}, expected ${expected}\n${output}")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include cases went the wrong way")
endif()
