# The web page (the `web` preset): the renderer on WebGL 2 and the page host of src/web, linked
# into build/web/site/ as index.html, skylance.js, skylance.wasm and skylance.data (content/ packed
# at /content, the interface's two DejaVu faces at /fonts). Included by CMakeLists.txt in the web
# build, after the libraries. No emscripten port is used: they download.

# The renderer: OpenGL ES 3.0 through emscripten's GLES3 headers, stb_truetype through the folder
# of links cmake/web.cmake makes (stb's headers are included by their bare names, as natively).
file(GLOB_RECURSE RENDER_SOURCES CONFIGURE_DEPENDS src/render/*.cpp)
add_library(skylance_render STATIC ${RENDER_SOURCES})
target_link_libraries(skylance_render PUBLIC skylance_game)
target_include_directories(skylance_render SYSTEM PUBLIC "${SKYLANCE_WEB_INCLUDE}/stb")
target_compile_definitions(skylance_render PUBLIC SKYLANCE_FONT_DIR="/fonts")
set_target_properties(skylance_render PROPERTIES UNITY_BUILD ${SKYLANCE_UNITY}
                                                 UNITY_BUILD_BATCH_SIZE ${SKYLANCE_UNITY_BATCH})

# The faces the interface draws in (the italic ones fall back to these: the content uses none).
set(SKYLANCE_PAGE_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                        /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
foreach(font ${SKYLANCE_PAGE_FONTS})
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "${font} is missing: install fonts-dejavu-core (scripts/web.sh does)")
  endif()
endforeach()

set(SKYLANCE_SITE "${CMAKE_BINARY_DIR}/site")
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/web/*.cpp)
add_executable(skylance_page ${WEB_SOURCES})
target_link_libraries(skylance_page PRIVATE skylance_render skylance_host)
set_target_properties(skylance_page PROPERTIES OUTPUT_NAME skylance SUFFIX ".html"
                                               RUNTIME_OUTPUT_DIRECTORY "${SKYLANCE_SITE}")
# "SHELL:" keeps each flag with its file: CMake would merge the repeated --preload-file flags.
set(page_packs "SHELL:--preload-file '${CMAKE_SOURCE_DIR}/content@/content'")
foreach(font ${SKYLANCE_PAGE_FONTS})
  get_filename_component(name "${font}" NAME)
  list(APPEND page_packs "SHELL:--preload-file '${font}@/fonts/${name}'")
endforeach()
target_link_options(skylance_page PRIVATE
  -sENVIRONMENT=web -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=0
  -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
  # Debian's emcc 3.1.6 calls its HTML minifier wrongly (and it is not installed): the shell is
  # small as it is.
  -sMINIFY_HTML=0
  "--shell-file=${CMAKE_SOURCE_DIR}/src/web/shell.html" ${page_packs})
# A change to the content, the shell or the page's files relinks the site.
file(GLOB_RECURSE page_content CONFIGURE_DEPENDS content/*)
set(page_files src/web/shell.html src/web/manifest.webmanifest src/web/icon.svg
               src/web/icon-192.png src/web/icon-512.png)
list(TRANSFORM page_files PREPEND "${CMAKE_SOURCE_DIR}/")
set_property(TARGET skylance_page APPEND PROPERTY LINK_DEPENDS ${page_content} ${page_files})
# The site's front page is the linked HTML; the manifest and icons go beside it.
list(REMOVE_ITEM page_files "${CMAKE_SOURCE_DIR}/src/web/shell.html")
add_custom_command(TARGET skylance_page POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy "${SKYLANCE_SITE}/skylance.html" "${SKYLANCE_SITE}/index.html"
  COMMAND ${CMAKE_COMMAND} -E copy ${page_files} "${SKYLANCE_SITE}"
  COMMENT "The site: build/web/site/index.html")
