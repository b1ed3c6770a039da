# The game in a browser page (included from the top CMakeLists.txt in the
# web build, after the core layers): the window's back end over SDL2's
# Emscripten back end and WebGL 2, the sound's over OpenAL on Web Audio, and
# the page's own part (saves in IndexedDB, the page's visibility, safe-area
# insets), linked into build/web/site/storerun.js with its .wasm, the
# resources packed into storerun.data and the page, index.html.

# SDL2, SDL2_ttf and FreeType, built by scripts/install-web-deps.sh, under the
# native build's target names; Emscripten's own OpenAL and WebGL.
foreach(archive IN ITEMS libSDL2.a libSDL2_ttf.a libfreetype.a)
  if(NOT EXISTS "${STORERUN_WEB_DEPS}/lib/${archive}")
    message(FATAL_ERROR "${archive} is missing: run scripts/install-web-deps.sh first")
  endif()
endforeach()
add_library(PkgConfig::SDL2 STATIC IMPORTED GLOBAL)
set_target_properties(PkgConfig::SDL2 PROPERTIES IMPORTED_LOCATION "${STORERUN_WEB_DEPS}/lib/libSDL2.a"
  INTERFACE_INCLUDE_DIRECTORIES "${STORERUN_WEB_DEPS}/include/SDL2")
add_library(storerun_web_freetype STATIC IMPORTED GLOBAL)
set_target_properties(storerun_web_freetype PROPERTIES IMPORTED_LOCATION "${STORERUN_WEB_DEPS}/lib/libfreetype.a")
add_library(PkgConfig::SDL2TTF STATIC IMPORTED GLOBAL)
set_target_properties(PkgConfig::SDL2TTF PROPERTIES IMPORTED_LOCATION "${STORERUN_WEB_DEPS}/lib/libSDL2_ttf.a"
  INTERFACE_INCLUDE_DIRECTORIES "${STORERUN_WEB_DEPS}/include/SDL2"
  INTERFACE_LINK_LIBRARIES "PkgConfig::SDL2;storerun_web_freetype")
add_library(PkgConfig::OPENAL INTERFACE IMPORTED GLOBAL)
set_target_properties(PkgConfig::OPENAL PROPERTIES INTERFACE_LINK_OPTIONS "-lopenal")

storerun_add_layer(storerun_openal platform/openal)
storerun_link(storerun_openal PUBLIC storerun_platform)
target_link_libraries(storerun_openal PRIVATE PkgConfig::OPENAL)

storerun_add_layer(storerun_desktop platform/desktop)
storerun_link(storerun_desktop PUBLIC storerun_platform)
target_link_libraries(storerun_desktop PUBLIC PkgConfig::SDL2 PkgConfig::SDL2TTF)

# The page's part: what a browser has and a desktop has not.
storerun_add_layer(storerun_page platform/browser)
storerun_link(storerun_page PUBLIC storerun_desktop)

set(STORERUN_SITE_DIR "${CMAKE_BINARY_DIR}/site")
add_executable(storerun_browser src/app/main_browser.cpp)
set_target_properties(storerun_browser PROPERTIES OUTPUT_NAME storerun RUNTIME_OUTPUT_DIRECTORY "${STORERUN_SITE_DIR}")
target_compile_options(storerun_browser PRIVATE -Wall -Wextra -Wno-unused-parameter)
storerun_link(storerun_browser PRIVATE storerun_app storerun_page storerun_openal PkgConfig::OPENAL)
target_link_options(storerun_browser PRIVATE
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  # The game keeps running after main() returns, called back once a frame.
  -sEXIT_RUNTIME=0
  -lidbfs.js
  # The design data at /resources, fetched with the page as storerun.data.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources"
  # What the page's script calls and reads.
  "-sEXPORTED_RUNTIME_METHODS=['FS']")
file(GLOB_RECURSE STORERUN_PACKED_RESOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/*")
set_property(TARGET storerun_browser APPEND PROPERTY LINK_DEPENDS ${STORERUN_PACKED_RESOURCES})

# The page itself, copied beside the program whenever it changes.
add_custom_command(OUTPUT "${STORERUN_SITE_DIR}/index.html"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/site/index.html" "${STORERUN_SITE_DIR}/index.html"
  DEPENDS "${CMAKE_SOURCE_DIR}/web/site/index.html")
add_custom_target(storerun_site ALL DEPENDS "${STORERUN_SITE_DIR}/index.html")
add_dependencies(storerun_site storerun_browser)
