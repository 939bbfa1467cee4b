# The level database: built from the readable source by tools/build_levels.py, which refuses a
# source whose rows break the game's rules and checks every answer; the fruit and picture-test
# answers come from their definitions (frutas.toml, psico.toml) once their checkers have solved them.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(LEVELS_DB ${QUANDRIX_BUILT_ASSETS_DIR}/ui/mundiales.pngs.sqlite)
add_custom_command(OUTPUT ${LEVELS_DB}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUANDRIX_BUILT_ASSETS_DIR}/ui
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/build_levels.py
          ${CMAKE_CURRENT_SOURCE_DIR}/levels/niveles.csv ${CMAKE_CURRENT_SOURCE_DIR}/levels/migrations.sql ${LEVELS_DB}
          --frutas ${CMAKE_CURRENT_SOURCE_DIR}/levels/frutas.toml --psico ${CMAKE_CURRENT_SOURCE_DIR}/levels/psico.toml
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/build_levels.py ${CMAKE_CURRENT_SOURCE_DIR}/levels/niveles.csv
          ${CMAKE_CURRENT_SOURCE_DIR}/levels/migrations.sql ${CMAKE_CURRENT_SOURCE_DIR}/levels/frutas.toml
          ${CMAKE_CURRENT_SOURCE_DIR}/levels/psico.toml ${CMAKE_SOURCE_DIR}/tools/quiz_levels/frutas_check.py
          ${CMAKE_SOURCE_DIR}/tools/quiz_levels/psico_check.py ${CMAKE_SOURCE_DIR}/tools/quiz_levels/quiz_definitions.py
          ${CMAKE_SOURCE_DIR}/tools/quiz_levels/series_rules.py
  COMMENT "level database ui/mundiales.pngs.sqlite" VERBATIM)
add_custom_target(assets_levels DEPENDS ${LEVELS_DB})
add_dependencies(assets assets_levels)
