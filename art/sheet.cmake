# The art sheet: every built picture on one page with its asset path and pixel size, for review
# at a glance. Not part of the default build: `cmake --build <build> --target art_sheet`.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(ART_SHEET_PNG ${CMAKE_BINARY_DIR}/art-sheet.png)
add_custom_target(art_sheet
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/art_sheet.py
          ${QUANDRIX_BUILT_ASSETS_DIR} ${ART_SHEET_PNG}
          --svg ${CMAKE_BINARY_DIR}/art-sheet.svg --rsvg ${RSVG_CONVERT}
  BYPRODUCTS ${ART_SHEET_PNG} ${CMAKE_BINARY_DIR}/art-sheet.svg
  COMMENT "art sheet ${ART_SHEET_PNG}"
  VERBATIM)
add_dependencies(art_sheet assets)
