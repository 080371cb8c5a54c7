# The web build (emscripten 3.1.6, the `web` preset). Included by the top CMakeLists.txt when
# EMSCRIPTEN is set, in place of the native find_package() calls: the emscripten sysroot does not
# see /usr/include, and adding /usr/include itself would put glibc's headers before its own libc.
# So the header-only libraries are reached through a folder of symbolic links to only their
# folders, under targets of the names the native packages give.

set(SKYLANCE_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${SKYLANCE_WEB_INCLUDE}")
foreach(entry glm:libglm-dev nlohmann:nlohmann-json3-dev CLI:libcli11-dev stb:libstb-dev)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 folder)
  list(GET parts 1 package)
  if(NOT IS_DIRECTORY "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing: install ${package} "
                        "(scripts/web.sh does)")
  endif()
  file(CREATE_LINK "/usr/include/${folder}" "${SKYLANCE_WEB_INCLUDE}/${folder}" SYMBOLIC)
endforeach()

foreach(target glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  # An imported target's include folders are system includes: no warnings from their headers.
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
                                             "${SKYLANCE_WEB_INCLUDE}")
endforeach()

# No save files: the runner refuses --save and prefs (the page keeps its save in the browser).
add_compile_definitions(SKYLANCE_NO_SAVE_FILES)

# The game reports errors by exceptions in a few places (the command line's parser, a failing
# scene preparation): emscripten's JavaScript-based catching, whose libraries ship prebuilt.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
