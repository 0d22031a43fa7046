# Include views: each layer's files are compiled against a folder of their own
# that shows only the parts of the tree the layer may use, at their usual paths.
# A wrong-way include (logic including a back end, the system layer including
# the report) then names a file that is not there, and the build fails.

set(QUORVANE_VIEWS_DIR ${CMAKE_BINARY_DIR}/include-views)

# quorvane_include_view(NAME PATH...): a view named NAME showing each PATH (a
# folder, a single file, or a glob of files) of the source tree.
function(quorvane_include_view name)
  set(view ${QUORVANE_VIEWS_DIR}/${name})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view})
  foreach(pattern IN LISTS ARGN)
    file(GLOB paths LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${pattern})
    if(NOT paths)
      message(FATAL_ERROR "include view ${name}: nothing at ${pattern}")
    endif()
    foreach(path IN LISTS paths)
      get_filename_component(parent ${view}/${path} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${view}/${path} SYMBOLIC)
    endforeach()
  endforeach()
  set(${name} ${view} PARENT_SCOPE)
endfunction()

# A header of the operating system that a view must not reach: the view gets a
# file of that name that stops the compile with a message.
function(quorvane_forbid_header view header why)
  file(WRITE ${view}/${header} "#error \"${why}\"\n")
endfunction()
