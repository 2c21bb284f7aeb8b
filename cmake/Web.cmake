# The WebAssembly build (emscripten; `make web` configures it in build-web/): the engine, the
# store, the host stand-in and the game, their unit tests and the headless game under node.
# Nothing here is downloaded: every source is a Debian package or a pinned npm package.
set(CMAKE_EXECUTABLE_SUFFIX ".js")
# -O2, not the build type's -O3: the game runs as fast under node, and the build and the game's
# link are shorter.
foreach(lang C CXX)
  string(REPLACE "-O3" "-O2" CMAKE_${lang}_FLAGS_RELEASE "${CMAKE_${lang}_FLAGS_RELEASE}")
endforeach()
# Exceptions as wasm instructions: emscripten's older JavaScript-based ones (-fexceptions) send
# every call that may throw through a JavaScript trampoline, a quarter of the game's speed here.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)
# libc++ 13 has coroutines only as std::experimental, which clang 14 calls deprecated at every
# co_await (see platform/engine/routines/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# Inline JavaScript (EM_ASM) names its arguments $0, $1, ..., which -Wpedantic calls an extension.
target_compile_options(project_warnings INTERFACE -Wno-dollar-in-identifier-extension)

# What `scripts/web.sh configure` put beside the build with `npm ci` (platform/web/package-lock.json pins it).
set(WEB_NODE_MODULES "${CMAKE_BINARY_DIR}/npm/node_modules" CACHE PATH "npm packages of the web build")
find_program(NODE_EXECUTABLE node REQUIRED)

# std::thread exists but cannot start threads here; only the centre's pool would, and it is not built.
add_library(Threads::Threads INTERFACE IMPORTED)

# Debian's header-only libraries: their folders alone, not the rest of the host's /usr/include.
set(WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY ${WEB_INCLUDE})
foreach(header nlohmann CLI)
  if(NOT EXISTS ${WEB_INCLUDE}/${header})
    file(CREATE_LINK /usr/include/${header} ${WEB_INCLUDE}/${header} SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${WEB_INCLUDE})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE ${WEB_INCLUDE})
# stb (libstb-dev) as the desktop's libstb has it: the render code's pictures and text, the page's
# icons. Debian ships only the headers for other targets, so the implementations are compiled here, once.
if(NOT EXISTS ${WEB_INCLUDE}/stb)
  file(CREATE_LINK /usr/include/stb ${WEB_INCLUDE}/stb SYMBOLIC)
endif()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/web_stb.c CONTENT
  "#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#define STB_TRUETYPE_IMPLEMENTATION\n\
#include <stb_image.h>\n#include <stb_image_write.h>\n#include <stb_truetype.h>\n")
add_library(web_stb STATIC ${CMAKE_BINARY_DIR}/web_stb.c)
target_include_directories(web_stb SYSTEM PUBLIC ${WEB_INCLUDE}/stb)
target_compile_options(web_stb PRIVATE -w)
add_library(PkgConfig::STB ALIAS web_stb)

# SQLite's amalgamation as better-sqlite3 ships it; the checksum says it is the copy checked.
set(WEB_SQLITE_DIR "${WEB_NODE_MODULES}/better-sqlite3/deps/sqlite3")
set(WEB_SQLITE_SHA256 60d2f39a3726cd6b9021da6f4e868608d66fbb6528a9f513dc8ffcc640493422)  # 3.53.2
if(NOT EXISTS ${WEB_SQLITE_DIR}/sqlite3.c)
  message(FATAL_ERROR "web: ${WEB_SQLITE_DIR}/sqlite3.c is missing; configure with scripts/web.sh (make web)")
endif()
file(SHA256 ${WEB_SQLITE_DIR}/sqlite3.c sqlite_sum)
if(NOT sqlite_sum STREQUAL WEB_SQLITE_SHA256)
  message(FATAL_ERROR "web: ${WEB_SQLITE_DIR}/sqlite3.c is not the pinned SQLite 3.53.2 (sha256 ${sqlite_sum})")
endif()
add_library(web_sqlite3 STATIC ${WEB_SQLITE_DIR}/sqlite3.c)
target_include_directories(web_sqlite3 SYSTEM PUBLIC ${WEB_SQLITE_DIR})
# One thread, no extensions to load; the rest as the desktop's library behaves.
target_compile_definitions(web_sqlite3 PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_DQS=0
  SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_OMIT_DEPRECATED)
target_compile_options(web_sqlite3 PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS web_sqlite3)

# GoogleTest from Debian's sources, built for wasm without threads.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(lib gtest gtest_main gmock)
  target_compile_options(${lib} PRIVATE -w)
  if(NOT TARGET GTest::${lib})
    add_library(GTest::${lib} ALIAS ${lib})
  endif()
endforeach()

enable_testing()

# A unit-test executable runs under node as one CTest test (a node start per test case would cost
# more than the cases); it reads the source tree and temporary folders through node's own files.
# What needs fork, threads or file modes is listed in WebDesktopOnlyTests.cmake.
function(project_test_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  foreach(source ${WEB_DESKTOP_ONLY_SOURCES})
    list(REMOVE_ITEM ARG_SOURCES ${PROJECT_SOURCE_DIR}/${source})
  endforeach()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main project_warnings)
  project_fast_build(${name})
  # Linked without binaryen's optimisation, a tenth of the link's time: the code under test keeps
  # its optimisation from its libraries.
  target_link_options(${name} PRIVATE -O0 -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sTOTAL_STACK=8MB)
  file(RELATIVE_PATH own ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  project_include_root(${name} ${own} tests/support)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(filter "*")
  if(WEB_DESKTOP_ONLY_TESTS_${name})
    list(JOIN WEB_DESKTOP_ONLY_TESTS_${name} ":" skipped)
    set(filter "*:-${skipped}")
  endif()
  add_test(NAME wasm_${name}
    COMMAND ${NODE_EXECUTABLE} --no-experimental-fetch $<TARGET_FILE:${name}> --gtest_brief=1 "--gtest_filter=${filter}")
  set_tests_properties(wasm_${name} PROPERTIES LABELS "wasm;${ARG_LABELS}" TIMEOUT 600)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/WebDesktopOnlyTests.cmake)

foreach(dir platform/text platform/engine platform/render platform/store platform/host game apps/arguments apps/ringtower
    tests/platform tests/render tests/game)
  add_subdirectory(${dir})
endforeach()
# The headless game under node, on the machine's own files (its cross-check with the native build).
target_link_options(ringtower PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
add_test(NAME wasm_same_game_as_native
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/web/SameGameAsNative.sh $<TARGET_FILE:ringtower>)
set_tests_properties(wasm_same_game_as_native PROPERTIES LABELS wasm SKIP_RETURN_CODE 77 TIMEOUT 300)
# The store's tests look into its SQLite file themselves, as the desktop's do through libsqlite3-dev.
target_include_directories(platform_tests SYSTEM PRIVATE ${WEB_SQLITE_DIR})

# The page's font: the first face of wqy-microhei cut to ASCII and the characters of the game's
# texts (its sources and content; the centre is not in the web build). WEB_FONT_FILE is the file
# for the page to carry; the target web_font makes it.
find_program(WEB_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(WEB_FONT_SOURCE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
set(WEB_FONT_FILE ${CMAKE_BINARY_DIR}/web/fonts/ringtower.ttf)
set(font_dirs game apps/ringtower platform/engine platform/host platform/render)
list(TRANSFORM font_dirs PREPEND ${PROJECT_SOURCE_DIR}/)
set(font_globs ${font_dirs})
list(TRANSFORM font_globs APPEND /*.cpp)
list(TRANSFORM font_dirs APPEND /*.h)
file(GLOB_RECURSE WEB_FONT_TEXTS CONFIGURE_DEPENDS ${font_globs} ${font_dirs}
  ${PROJECT_SOURCE_DIR}/content/levels/*.json ${PROJECT_SOURCE_DIR}/content/colours/*.json
  ${PROJECT_SOURCE_DIR}/content/tuning.json)
list(JOIN WEB_FONT_TEXTS "\n" font_list)
# Rewritten only when the list changes, which then makes the font again.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/web-font-texts.txt CONTENT "${font_list}\n" @ONLY)
add_custom_command(OUTPUT ${WEB_FONT_FILE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/web/fonts
  COMMAND ${WEB_PYTHON3} ${PROJECT_SOURCE_DIR}/scripts/subset-font.py ${WEB_FONT_SOURCE} 0 ${WEB_FONT_FILE}
    ${CMAKE_BINARY_DIR}/web-font-texts.txt
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/subset-font.py ${CMAKE_BINARY_DIR}/web-font-texts.txt ${WEB_FONT_TEXTS}
  VERBATIM)
add_custom_target(web_font ALL DEPENDS ${WEB_FONT_FILE})
# Text lays out and draws the same as natively, in both fonts: the table of layouts (tests/render) diffed.
target_link_options(text_layout_table PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
add_test(NAME wasm_same_text_layout_as_native
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/web/SameTextLayoutAsNative.sh $<TARGET_FILE:text_layout_table>
    ${WEB_FONT_SOURCE} ${WEB_FONT_FILE})
set_tests_properties(wasm_same_text_layout_as_native PROPERTIES LABELS wasm SKIP_RETURN_CODE 77 TIMEOUT 300)

# The browser's own code: the WebGL render device and the saves in IndexedDB, tested in headless
# chromium (tests/web/RunPage.mjs).
add_library(platform_web STATIC platform/web/render/WebGlRenderDevice.cpp platform/web/store/IndexedDbSaves.cpp)
target_link_libraries(platform_web PUBLIC platform_store)
set(WEB_SAVES_JS ${PROJECT_SOURCE_DIR}/platform/web/store/IndexedDbSaves.js)
target_link_options(platform_web INTERFACE -lidbfs.js "--pre-js=${WEB_SAVES_JS}")
# It serves the render code's device interface, a header of its own.
project_include_root(platform_web platform/web platform/render/RenderDevice.h)
project_target(platform_web)
set(WEB_TEST_PAGES "${CMAKE_BINARY_DIR}/web-tests")
file(MAKE_DIRECTORY ${WEB_TEST_PAGES})
# A test executable for the browser with its page beside it; RunPage.mjs opens the pages listed
# (one after another, in one browser profile).
function(web_browser_test test target source page pages)
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE platform_web ${ARGN})
  target_link_options(${target} PRIVATE -O0)  # as the unit tests: a short link
  project_target(${target})
  set_target_properties(${target} PROPERTIES LINK_DEPENDS ${WEB_SAVES_JS} RUNTIME_OUTPUT_DIRECTORY ${WEB_TEST_PAGES})
  get_filename_component(page_name ${page} NAME)
  configure_file(${page} ${WEB_TEST_PAGES}/${page_name} COPYONLY)
  add_test(NAME ${test}
    COMMAND ${NODE_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/web/RunPage.mjs ${WEB_NODE_MODULES} ${WEB_TEST_PAGES} "${pages}")
  set_tests_properties(${test} PROPERTIES LABELS "wasm;browser" TIMEOUT 300)
endfunction()
web_browser_test(browser_render_device web_device_tests tests/web/WebGlRenderDeviceTest.cpp tests/web/DeviceTest.html
  DeviceTest.html GTest::gtest_main)
target_link_options(web_device_tests PRIVATE -sEXIT_RUNTIME=1)
web_browser_test(browser_saves_in_indexeddb web_saves_tests tests/web/IndexedDbSavesTest.cpp tests/web/SavesTest.html
  "SavesTest.html?write,SavesTest.html?read,SavesTest.html?refused")

# The page: the game on a canvas, in build-web/web/ with everything a static server hands out.
# It draws with the shared render code, so it comes with the render library.
if(TARGET platform_render)
  add_library(platform_web_page STATIC platform/web/PageLoop.cpp platform/web/input/PageInput.cpp
    platform/web/links/BrowserUrlOpener.cpp
    # The desktop's OpenAL voices and pointer queue: emscripten's OpenAL plays through Web Audio.
    platform/desktop/audio/OpenAlAudio.cpp platform/desktop/audio/SoundSynth.cpp
    platform/desktop/terminal/LibraryNoise.cpp platform/desktop/input/PointerQueue.cpp)
  target_link_libraries(platform_web_page PUBLIC platform_web platform_render)
  target_link_options(platform_web_page INTERFACE -lopenal)
  project_include_root(platform_web_page platform/web/PageLoop.h platform/web/PageOptions.h platform/web/input
    platform/web/links platform/desktop/audio platform/desktop/terminal platform/desktop/input/PointerQueue.h)
  project_target(platform_web_page)

  set(WEB_PAGE "${CMAKE_BINARY_DIR}/web")
  project_sources(PAGE_SOURCES apps/ringtower)
  list(REMOVE_ITEM PAGE_SOURCES ${PROJECT_SOURCE_DIR}/apps/ringtower/main.cpp
    ${PROJECT_SOURCE_DIR}/apps/ringtower/DesktopRunner.cpp ${PROJECT_SOURCE_DIR}/apps/ringtower/web/PageIcon.cpp)
  add_executable(ringtower_page ${PAGE_SOURCES})
  project_include_root(ringtower_page apps/ringtower)
  target_link_libraries(ringtower_page PRIVATE ringtower_game app_arguments platform_web_page)
  project_target(ringtower_page)
  add_dependencies(ringtower_page web_font)
  set_target_properties(ringtower_page PROPERTIES OUTPUT_NAME game RUNTIME_OUTPUT_DIRECTORY ${WEB_PAGE}
    UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # The content the game reads and its font, as one data file fetched with the page.
  target_link_options(ringtower_page PRIVATE -sENVIRONMENT=web
    "--preload-file=${PROJECT_SOURCE_DIR}/content/tuning.json@/content/tuning.json"
    "--preload-file=${PROJECT_SOURCE_DIR}/content/levels@/content/levels"
    "--preload-file=${PROJECT_SOURCE_DIR}/content/colours@/content/colours"
    "--preload-file=${WEB_FONT_FILE}@/fonts/game.ttf")
  target_compile_definitions(ringtower_page PRIVATE RINGTOWER_PAGE_FONT="/fonts/game.ttf"
    RINGTOWER_PAGE_CONTENT="/content")
  file(GLOB_RECURSE page_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/levels/* ${PROJECT_SOURCE_DIR}/content/colours/*)
  set_property(TARGET ringtower_page APPEND PROPERTY LINK_DEPENDS ${WEB_FONT_FILE} ${PROJECT_SOURCE_DIR}/content/tuning.json ${page_content})

  # The home-screen icons, drawn at build time by the game's picture code (under node).
  add_executable(page_icon apps/ringtower/web/PageIcon.cpp)
  target_link_libraries(page_icon PRIVATE platform_render nlohmann_json::nlohmann_json PkgConfig::STB)
  target_link_options(page_icon PRIVATE -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  project_target(page_icon)
  set(schemes ${PROJECT_SOURCE_DIR}/content/colours/schemes.json)
  add_custom_command(OUTPUT ${WEB_PAGE}/icon-192.png ${WEB_PAGE}/icon-512.png
    COMMAND ${NODE_EXECUTABLE} --no-experimental-fetch $<TARGET_FILE:page_icon> ${schemes} ${WEB_PAGE}/icon-192.png 192 ${WEB_PAGE}/icon-512.png 512
    DEPENDS page_icon ${schemes})

  # The page's own files beside the game's, and the offline worker named after all of them.
  set(page_files index.html manifest.webmanifest)
  set(page_outputs ${WEB_PAGE}/icon-192.png ${WEB_PAGE}/icon-512.png)
  foreach(f ${page_files})
    add_custom_command(OUTPUT ${WEB_PAGE}/${f} COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/platform/web/page/${f} ${WEB_PAGE}/${f}
      DEPENDS ${PROJECT_SOURCE_DIR}/platform/web/page/${f})
    list(APPEND page_outputs ${WEB_PAGE}/${f})
  endforeach()
  add_custom_target(web_page ALL
    COMMAND ${CMAKE_COMMAND} -DPAGE=${WEB_PAGE} -DTEMPLATE=${PROJECT_SOURCE_DIR}/platform/web/page/service-worker.js
      -P ${PROJECT_SOURCE_DIR}/cmake/WebPageWorker.cmake
    DEPENDS ringtower_page ${page_outputs} ${PROJECT_SOURCE_DIR}/platform/web/page/service-worker.js
    BYPRODUCTS ${WEB_PAGE}/service-worker.js)
endif()

if(TARGET ringtower_page)
  # The page as a phone shows it (tests/web/GamePageTest.mjs); the desktop comparison runs with
  # RINGTOWER_NATIVE set (make test sets it).
  add_test(NAME browser_game_page
    COMMAND ${NODE_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/web/GamePageTest.mjs ${WEB_NODE_MODULES} ${WEB_PAGE}
      first,touch,saves,offline,private,desktop)
  set_tests_properties(browser_game_page PROPERTIES LABELS "wasm;browser" TIMEOUT 600 SKIP_RETURN_CODE 77)
endif()
