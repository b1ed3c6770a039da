# The libraries of the WebAssembly build, as the native build's target names:
# Box2D and SQLite compiled by scripts/install-web-deps.sh from Debian's
# sources, the header-only ones linked there from the system's -dev packages.
set(STORERUN_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "The folder scripts/install-web-deps.sh builds the web libraries into")
if(NOT EXISTS "${STORERUN_WEB_DEPS}/lib/libbox2d.a" OR NOT EXISTS "${STORERUN_WEB_DEPS}/lib/libsqlite3.a")
  message(FATAL_ERROR "The web build's libraries are missing: run scripts/install-web-deps.sh first")
endif()

function(storerun_web_library name)
  cmake_parse_arguments(ARG "" "ARCHIVE" "DEFINES" ${ARGN})
  if(ARG_ARCHIVE)
    add_library(${name} STATIC IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${STORERUN_WEB_DEPS}/lib/${ARG_ARCHIVE}")
  else()
    add_library(${name} INTERFACE IMPORTED GLOBAL)
  endif()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${STORERUN_WEB_DEPS}/include")
  if(ARG_DEFINES)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
  endif()
endfunction()

storerun_web_library(box2d::box2d ARCHIVE libbox2d.a)
storerun_web_library(SQLite::SQLite3 ARCHIVE libsqlite3.a)
storerun_web_library(nlohmann_json::nlohmann_json)
storerun_web_library(glm::glm)
storerun_web_library(fmt::fmt DEFINES FMT_HEADER_ONLY)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# The game throws and catches (a missing object, a refused file): exceptions
# stay on, which Emscripten leaves off by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Coroutines hand over to each other by tail call (symmetric transfer), a
# WebAssembly feature Node 20 and current browsers run; clang 14 names
# libc++ 13's std::experimental coroutine types deprecated (web/compat).
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)
# With tail calls on, this compiler (clang 14) gets one kind wrong: a call in
# tail position that passes a structure by value (a glm::vec3, a Rect) copies
# it into the caller's stack frame, releases the frame, then jumps; the
# callee's own frame lands on the copy and overwrites it (LLVM issue 66216).
# At -Os a tween's setter passed the scale this way and the policy gate grew
# to a scale of garbage; -O3 happens to inline that call, but nothing keeps
# every such call inlined. So the optimizer makes no tail calls of its own
# here. The coroutines' hand-overs, which the language makes tail calls
# whatever the flags, stay tail calls: they pass only a frame pointer.
# tools/toolchain_probe checks this on every web build.
add_compile_options(-fno-optimize-sibling-calls)
# What Emscripten's C++ library (libc++ 13) lacks of C++20, in the few forms
# the game uses (web/compat).
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat")

# wasm-ld links whole archives as GNU ld does; CMake knows no such feature for
# Emscripten, so it is declared here (the self-registering layers need it).
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# libc++ 13 cannot build a std::vector in a constant expression, so the
# event channels' storage (constinit natively) is initialized dynamically
# here, before main(). What runs at static initialization (design asset types
# registering themselves) adds no listener and raises no record, so no channel
# is used before its own initializer has run.
add_compile_definitions(constinit=)
