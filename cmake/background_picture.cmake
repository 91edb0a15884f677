# The main menu's background picture SYSTEM\PIC: drawn at build time by the program's own
# graphics primitives and written as three band files into build/data/SYSTEM, from where
# tools/prepare-workdir.sh copies it into the working directory.
add_executable(make_background_picture tools/make_background_picture.cpp)
target_link_libraries(make_background_picture PRIVATE lambro_headless lambro_core)
set(LAMBRO_PICTURE_DIR ${CMAKE_CURRENT_BINARY_DIR}/data/SYSTEM)
set(LAMBRO_PICTURE_FILES ${LAMBRO_PICTURE_DIR}/PIC_1 ${LAMBRO_PICTURE_DIR}/PIC_2
    ${LAMBRO_PICTURE_DIR}/PIC_3)
add_custom_command(
  OUTPUT ${LAMBRO_PICTURE_FILES}
  COMMAND make_background_picture ${LAMBRO_PICTURE_DIR}
  DEPENDS make_background_picture
  COMMENT "Drawing the background picture SYSTEM\\PIC")
add_custom_target(background_picture ALL DEPENDS ${LAMBRO_PICTURE_FILES})
