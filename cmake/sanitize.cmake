# A build for the checks with sanitizers (make sanitize): every target, tests included, is
# built with AddressSanitizer and UndefinedBehaviorSanitizer, and any error they find ends
# the program that made it. With LAMBRO_FUZZ the code is also instrumented for libFuzzer
# (clang only) and the fuzzing harnesses of tests/fuzz are built (cmake/sanitize_targets.cmake).
option(LAMBRO_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer"
       OFF)
option(LAMBRO_FUZZ "Also build the libFuzzer harnesses of tests/fuzz (needs clang)" OFF)

if(LAMBRO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Conversions of reals that do not fit their target type are undefined behaviour too.
    add_compile_options(-fsanitize=float-cast-overflow)
  endif()
endif()

if(LAMBRO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "LAMBRO_FUZZ needs clang (libFuzzer): configure with CXX=clang++")
  endif()
  if(NOT LAMBRO_SANITIZE)
    message(FATAL_ERROR "LAMBRO_FUZZ goes with LAMBRO_SANITIZE")
  endif()
  # Coverage instrumentation for libFuzzer's guidance; the programs other than the
  # harnesses link without the fuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
