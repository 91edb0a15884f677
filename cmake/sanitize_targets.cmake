# What the sanitizer build (make sanitize, cmake/sanitize.cmake) adds to the targets and
# tests defined before.

# The libFuzzer harnesses of the readers (tests/fuzz/fuzz_*.cpp). Each is run for a few
# seconds from its seed corpus by tools/run-fuzzers.sh, and can be run longer by hand:
#   build-asan/fuzz_cell_file -max_total_time=300 tests/fuzz/corpus/cell_file
if(LAMBRO_FUZZ)
  file(GLOB LAMBRO_FUZZ_SOURCES CONFIGURE_DEPENDS tests/fuzz/fuzz_*.cpp)
  foreach(fuzz_src ${LAMBRO_FUZZ_SOURCES})
    get_filename_component(fuzz_name ${fuzz_src} NAME_WE)
    add_executable(${fuzz_name} ${fuzz_src})
    target_link_libraries(${fuzz_name} PRIVATE lambro_headless lambro_core)
    target_include_directories(${fuzz_name} PRIVATE tests)
    target_compile_definitions(${fuzz_name} PRIVATE LAMBRO_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
    target_link_options(${fuzz_name} PRIVATE -fsanitize=fuzzer)
  endforeach()
endif()

# The program in a window under LeakSanitizer: SDL unloads the X display's Mesa driver when
# it closes, after which what the driver still held looks leaked from a module that is gone
# (no suppression can name it). The window test preloads a dlclose that keeps libraries
# loaded; the remaining leak of the system D-Bus library is suppressed by tools/lsan.supp.
if(LAMBRO_SANITIZE AND TEST sdl_window_under_xvfb)
  add_library(lambro_keep_libraries_loaded SHARED tests/sanitizer/keep_libraries_loaded.cpp)
  target_compile_options(lambro_keep_libraries_loaded PRIVATE -fno-sanitize=all)
  target_link_options(lambro_keep_libraries_loaded PRIVATE -fno-sanitize=all)
  set_tests_properties(sdl_window_under_xvfb PROPERTIES
    ENVIRONMENT "LD_PRELOAD=$<TARGET_FILE:lambro_keep_libraries_loaded>")
endif()
