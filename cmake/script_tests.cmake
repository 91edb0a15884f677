# Checks that run outside GoogleTest. The table checks use Debian's
# /usr/bin/python3 with python3-cctbx, python3-gemmi and python3-spglib as
# independent references; a missing interpreter or library fails the test.
set(LAMBRO_REFERENCE_PYTHON /usr/bin/python3)

# Shipped tables: each must be exactly what its generator writes, and must agree
# with the reference libraries when read by the program's own rules.
add_test(NAME lb_fft_matches_generator
  COMMAND ${LAMBRO_REFERENCE_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tools/gen_fft.py --check
          ${CMAKE_CURRENT_SOURCE_DIR}/data/SYSTEM/lb.fft)
add_test(NAME lb_fft_against_references
  COMMAND ${LAMBRO_REFERENCE_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tools/check_fft.py
          ${CMAKE_CURRENT_SOURCE_DIR}/data/SYSTEM/lb.fft)
add_test(NAME lb_sgr_matches_generator
  COMMAND ${LAMBRO_REFERENCE_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tools/gen_sgr.py --check
          ${CMAKE_CURRENT_SOURCE_DIR}/data/SYSTEM/lb.sgr)
add_test(NAME lb_sgr_against_references
  COMMAND ${LAMBRO_REFERENCE_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tools/check_sgr.py
          ${CMAKE_CURRENT_SOURCE_DIR}/data/SYSTEM/lb.sgr)
add_test(NAME lb_ano_matches_generator
  COMMAND ${LAMBRO_REFERENCE_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tools/gen_ano.py --check
          ${CMAKE_CURRENT_SOURCE_DIR}/data/SYSTEM/lb.ano)
add_test(NAME lb_ano_against_references
  COMMAND ${LAMBRO_REFERENCE_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tools/check_ano.py
          ${CMAKE_CURRENT_SOURCE_DIR}/data/SYSTEM/lb.ano)
set_tests_properties(lb_fft_matches_generator lb_fft_against_references lb_sgr_matches_generator
  lb_sgr_against_references lb_ano_matches_generator lb_ano_against_references
  PROPERTIES TIMEOUT 300)

# Sample structures: every one is readable and cctbx and gemmi agree on its
# number of atoms in the unit cell.
add_test(NAME sample_cells_reference_counts
  COMMAND ${LAMBRO_REFERENCE_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tools/cell_atom_counts.py
          ${CMAKE_CURRENT_SOURCE_DIR}/data/CELL)
# The counts the program's own filling is compared with (tests/test_sample_structures.cpp)
# are the reference counts.
add_test(NAME sample_test_counts_match_references
  COMMAND ${LAMBRO_REFERENCE_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tools/cell_atom_counts.py
          --check ${CMAKE_CURRENT_SOURCE_DIR}/tests/test_sample_structures.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/data/CELL)
set_tests_properties(sample_cells_reference_counts sample_test_counts_match_references
  PROPERTIES TIMEOUT 300)

# The program's own loading of cell files as a command for tools that compare it with
# reference libraries (tools/check_real_structures.py).
add_executable(lambro-load-cells tools/load_cells.cpp)
target_link_libraries(lambro-load-cells PRIVATE lambro_headless lambro_core)

# The exact intensity model's reflections as a command for the comparison with cctbx
# (tools/check_exact_intensities.py).
add_executable(lambro-exact-reflections tools/exact_reflections.cpp)
target_link_libraries(lambro-exact-reflections PRIVATE lambro_headless lambro_core)
add_test(NAME exact_intensities_against_cctbx
  COMMAND ${LAMBRO_REFERENCE_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tools/check_exact_intensities.py
          $<TARGET_FILE:lambro-exact-reflections> ${CMAKE_CURRENT_SOURCE_DIR})
set_tests_properties(exact_intensities_against_cctbx PROPERTIES TIMEOUT 300)

# The real program in a window: under a virtual X display (Xvfb) it starts as `make run`
# starts it, shows the title bar and the main menu over the background picture, waits for a
# click without keeping the processor busy, opens the help viewer on a click, and ends as
# EXIT does when the window is closed; started again, it shows the Laue photograph chosen in
# the pattern menu, turns it with the arrow keys, lays a picture of PHOTO under its spots from
# the column beside "others" and hides it again, shows the diffractogram from the method menu
# with a measured pattern of MEASURED loaded by its "Load..." button and hidden by "Hide",
# returns to the main menu on "quit" and ends on EXIT. Screenshots go to
# build/window-check/.
add_test(NAME sdl_window_under_xvfb
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/tests/window/check_window.py
          $<TARGET_FILE:lambro>)
set_tests_properties(sdl_window_under_xvfb PROPERTIES TIMEOUT 180)

# Reflections of the sample structures: lambro-batch lists them with their |F| and cctbx
# computes them by direct summation; both must agree (tools/check_reflections.py).
add_test(NAME sample_reflections_against_cctbx
  COMMAND ${LAMBRO_REFERENCE_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tools/check_reflections.py
          $<TARGET_FILE:lambro-batch> ${CMAKE_CURRENT_SOURCE_DIR})
set_tests_properties(sample_reflections_against_cctbx PROPERTIES TIMEOUT 300)

# The house rules of src/ (tools/check_house.py): a folder includes only folders below it,
# no rooms include each other and every header starts with its purpose line. The second run
# shows that the check finds each kind of fault in a small tree made to break them.
add_test(NAME house_rules
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/tools/check_house.py
          ${CMAKE_CURRENT_SOURCE_DIR}/src)
add_test(NAME house_rules_find_faults
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/tools/check_house.py
          ${CMAKE_CURRENT_SOURCE_DIR}/tests/data/house_faults/src)
set_tests_properties(house_rules_find_faults PROPERTIES
  PASS_REGULAR_EXPRESSION "no_purpose.h: the header does not start.*upward.cpp: includes ui/toolkit.h, a floor above crystal/.*rooms that include each other: ui/command, ui/loop")

# The house style: every C++ source is as clang-format writes it with .clang-format.
add_test(NAME house_style
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/tools/check_format.sh ${CMAKE_CURRENT_SOURCE_DIR})

# CIF import: the fixtures of tests/data/cif imported by lambro-batch give gemmi's setting,
# sites and unit-cell atom counts (the broken ones their messages), and the sample
# structures written as CIF by gemmi and imported back give the same unit cell and |F|
# (tools/check_cif_import.py).
add_test(NAME cif_import_against_gemmi
  COMMAND ${LAMBRO_REFERENCE_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/tools/check_cif_import.py
          $<TARGET_FILE:lambro-batch> ${CMAKE_CURRENT_SOURCE_DIR})
set_tests_properties(cif_import_against_gemmi PROPERTIES TIMEOUT 300)
