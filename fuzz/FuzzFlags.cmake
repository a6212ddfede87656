# Included before any library is added when FPS_FUZZ is on: every library is built with libFuzzer's
# coverage and the address and undefined-behaviour sanitizers, so a fault anywhere under a target stops
# the run. Asserts stay on (RapidJSON's among them).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "FPS_FUZZ needs clang with libFuzzer: cmake --preset fuzz (see docs/reliability.md)")
endif()
# clang 14 cannot emit a coroutine with coverage and the function-type check together ("Cannot
# represent a difference across sections"): that one check is left out.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined
                    -fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/ignorelist.txt -fno-omit-frame-pointer -O1 -gline-tables-only)
add_link_options(-fsanitize=address,undefined)
