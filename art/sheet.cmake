# The art sheet: every built picture on one page with its asset path and pixel size, for review
# at a glance. The build redraws it whenever a picture changes: <build>/art-sheet.png.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(ART_SHEET_PNG ${CMAKE_BINARY_DIR}/art-sheet.png)
add_custom_command(OUTPUT ${ART_SHEET_PNG}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/art_sheet.py
          ${QUANDRIX_BUILT_ASSETS_DIR} ${ART_SHEET_PNG}
          --svg ${CMAKE_BINARY_DIR}/art-sheet.svg --rsvg ${RSVG_CONVERT}
  DEPENDS ${PICTURE_OUTPUTS} ${CMAKE_SOURCE_DIR}/tools/art_sheet.py
  BYPRODUCTS ${CMAKE_BINARY_DIR}/art-sheet.svg
  COMMENT "art sheet ${ART_SHEET_PNG}"
  VERBATIM)
add_custom_target(art_sheet ALL DEPENDS ${ART_SHEET_PNG})
add_dependencies(art_sheet assets_pictures)
