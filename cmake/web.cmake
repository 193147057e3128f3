# The WebAssembly build (emcmake cmake -DFC_WEB=ON): the same libraries as the
# desktop with the web backends (engine/web/, platform/web/). The system's
# header-only libraries come in through a folder of links, so the toolchain's
# own C and C++ headers are never mixed with the host's; SQLite is compiled
# from its amalgamation (FC_SQLITE_DIR, fetched by scripts/setup-web.sh).
set(FC_SQLITE_DIR "" CACHE PATH "Folder with the SQLite amalgamation (sqlite3.c, sqlite3.h)")
if(NOT EXISTS "${FC_SQLITE_DIR}/sqlite3.c")
  message(FATAL_ERROR "FC_WEB needs FC_SQLITE_DIR with sqlite3.c (scripts/setup-web.sh fetches it)")
endif()
set(FC_WEB_INCLUDE ${CMAKE_BINARY_DIR}/host_headers)
file(MAKE_DIRECTORY ${FC_WEB_INCLUDE})
foreach(dir nlohmann glm fmt stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "FC_WEB needs the host's /usr/include/${dir} (scripts/setup.sh)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${FC_WEB_INCLUDE}/${dir} SYMBOLIC)
endforeach()
set(STB_INCLUDE_DIR ${FC_WEB_INCLUDE}/stb)

# What the toolchain's libc++ lacks (cmake/web_compat/).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web_compat)
# Exceptions as the desktop has them (JSON parsing, bad input), in wasm's own form.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

add_library(fc_web_headers INTERFACE)
target_include_directories(fc_web_headers SYSTEM INTERFACE ${FC_WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS fc_web_headers)
add_library(glm::glm ALIAS fc_web_headers)
add_library(fc_web_fmt STATIC ${CMAKE_SOURCE_DIR}/cmake/web/fmt_format.cpp)
target_link_libraries(fc_web_fmt PUBLIC fc_web_headers)
add_library(fmt::fmt ALIAS fc_web_fmt)
# WebGL 2 comes with the link flags of the targets that draw.
add_library(fc_web_gl INTERFACE)
target_link_options(fc_web_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(OpenGL::GL ALIAS fc_web_gl)
add_library(Threads::Threads INTERFACE IMPORTED)

add_library(fc_sqlite STATIC ${FC_SQLITE_DIR}/sqlite3.c)
target_include_directories(fc_sqlite SYSTEM PUBLIC ${FC_SQLITE_DIR})
# One thread, no shared-library loading; warnings are SQLite's own business.
target_compile_definitions(fc_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION=1)
target_compile_options(fc_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS fc_sqlite)
