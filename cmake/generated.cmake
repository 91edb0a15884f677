# Sources generated at build time.

# The 8 x 8 font: converted from the VGA console font of Debian's console-setup-linux.
set(LAMBRO_CONSOLE_FONT /usr/share/consolefonts/Uni2-VGA8.psf.gz CACHE FILEPATH
    "PSF1 console font (8 x 8, with Unicode table) the program's font is made from")
if(NOT EXISTS ${LAMBRO_CONSOLE_FONT})
  message(FATAL_ERROR "${LAMBRO_CONSOLE_FONT} is missing: install console-setup-linux")
endif()
find_package(ZLIB REQUIRED)
add_executable(make_font tools/make_font.cpp src/platform/cp437.cpp)
target_include_directories(make_font PRIVATE src)
target_link_libraries(make_font PRIVATE ZLIB::ZLIB)
set(LAMBRO_FONT_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/generated/font8x8_data.cpp)
add_custom_command(
  OUTPUT ${LAMBRO_FONT_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND make_font ${LAMBRO_CONSOLE_FONT} ${LAMBRO_FONT_SOURCE}
  DEPENDS make_font ${LAMBRO_CONSOLE_FONT}
  COMMENT "Converting the console font to the program's 8 x 8 font")
list(APPEND LAMBRO_GENERATED_SOURCES ${LAMBRO_FONT_SOURCE})
