# The level database: built from the readable source by tools/build_levels.py, which refuses a
# source whose rows break the game's rules and checks every answer.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(LEVELS_DB ${QUANDRIX_BUILT_ASSETS_DIR}/ui/mundiales.pngs.sqlite)
add_custom_command(OUTPUT ${LEVELS_DB}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUANDRIX_BUILT_ASSETS_DIR}/ui
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/build_levels.py
          ${CMAKE_CURRENT_SOURCE_DIR}/levels/niveles.csv ${CMAKE_CURRENT_SOURCE_DIR}/levels/migrations.sql ${LEVELS_DB}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/build_levels.py ${CMAKE_CURRENT_SOURCE_DIR}/levels/niveles.csv
          ${CMAKE_CURRENT_SOURCE_DIR}/levels/migrations.sql
  COMMENT "level database ui/mundiales.pngs.sqlite" VERBATIM)
add_custom_target(assets_levels DEPENDS ${LEVELS_DB})
add_dependencies(assets assets_levels)
