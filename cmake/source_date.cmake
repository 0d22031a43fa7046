# The one time a build stamps into what it makes, so that two builds of one commit
# give the same files: SOURCE_DATE_EPOCH when set, else the time of the last
# commit, else the release date of the changelog (a tree without git history).
# Sets QUORVANE_SOURCE_DATE_EPOCH (seconds since 1970, UTC). Read when the build is
# configured: scripts/build.sh configures before each build, so a new commit's
# time is taken up.

set(quorvane_release_date 1797321600)  # 2026-12-15 08:00 UTC, packaging/linux/changelog

if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(QUORVANE_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
  set(quorvane_source_date_from "SOURCE_DATE_EPOCH")
else()
  set(QUORVANE_SOURCE_DATE_EPOCH "")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE QUORVANE_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE quorvane_git_status ERROR_QUIET)
    if(NOT quorvane_git_status EQUAL 0)
      set(QUORVANE_SOURCE_DATE_EPOCH "")
    endif()
  endif()
  set(quorvane_source_date_from "the last commit")
  if(QUORVANE_SOURCE_DATE_EPOCH STREQUAL "")
    set(QUORVANE_SOURCE_DATE_EPOCH ${quorvane_release_date})
    set(quorvane_source_date_from "the release date")
  endif()
endif()
if(NOT QUORVANE_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a number of seconds since 1970, not \"${QUORVANE_SOURCE_DATE_EPOCH}\"")
endif()
message(STATUS "Time stamped into the build: ${QUORVANE_SOURCE_DATE_EPOCH} (${quorvane_source_date_from})")

