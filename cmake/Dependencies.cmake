# Every library comes from Debian's packages (scripts/deps.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenAL REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(Threads REQUIRED)

# Bullet's own CMake config carries relative paths; pkg-config is reliable.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

# RapidJSON (header-only) reads scene and template files: its DOM parses several times faster than
# nlohmann's, which keeps the small configuration files.
find_package(RapidJSON CONFIG REQUIRED)
add_library(fps_rapidjson INTERFACE)
target_include_directories(fps_rapidjson SYSTEM INTERFACE ${RAPIDJSON_INCLUDE_DIRS})
target_compile_definitions(fps_rapidjson INTERFACE RAPIDJSON_HAS_STDSTRING=1)

# Recast/Detour ships no CMake or pkg-config files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIB Recast REQUIRED)
find_library(DETOUR_LIB Detour REQUIRED)
find_library(DETOUR_CROWD_LIB DetourCrowd REQUIRED)
add_library(fps_recast INTERFACE)
target_include_directories(fps_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(fps_recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})

if(FPS_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
  include(GoogleTest)
endif()
if(FPS_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
