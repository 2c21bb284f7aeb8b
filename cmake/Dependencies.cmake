# Debian packages installed by scripts/setup.sh; nothing is downloaded at build time.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(pugixml REQUIRED)
# Case mapping by each language's rules (the centre's capitals).
find_package(ICU REQUIRED COMPONENTS uc)
find_package(spdlog REQUIRED)
find_package(CLI11 REQUIRED)
if(PROJECT_IS_TOP_LEVEL)
  find_package(GTest REQUIRED)
  find_package(benchmark REQUIRED)
endif()
# The connector decodes answers in place with it; GLOBAL so its static library's users link it too.
find_package(simdjson 3 REQUIRED GLOBAL)
pkg_check_modules(RE2 REQUIRED IMPORTED_TARGET re2)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# stb: the connector decodes downloaded images with stb_image; the render code reads pictures with
# it and lays out and draws text with stb_truetype (Debian's libstb holds both).
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# Desktop-only libraries: the headless game and the libraries never need them.
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2 SDL2_image)
pkg_check_modules(OPENAL IMPORTED_TARGET openal)
