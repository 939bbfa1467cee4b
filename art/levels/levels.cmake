# The level database: built from the readable source by tools/build_levels.py, which refuses a
# source whose rows break the game's rules and checks every answer; the fruit and picture-test
# answers come from their definitions (series.toml, frutas.toml, psico.toml) once their checkers have
# solved them; the build prints each kind's difficulty along the map and the spread of its answers.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB QUIZ_LEVEL_TOOLS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/quiz_levels/*.py)
set(LEVELS_DB ${QUANDRIX_BUILT_ASSETS_DIR}/ui/mundiales.pngs.sqlite)
add_custom_command(OUTPUT ${LEVELS_DB}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QUANDRIX_BUILT_ASSETS_DIR}/ui
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/build_levels.py
          ${CMAKE_CURRENT_SOURCE_DIR}/levels/niveles.csv ${CMAKE_CURRENT_SOURCE_DIR}/levels/migrations.sql ${LEVELS_DB}
          --series ${CMAKE_CURRENT_SOURCE_DIR}/levels/series.toml
          --frutas ${CMAKE_CURRENT_SOURCE_DIR}/levels/frutas.toml --psico ${CMAKE_CURRENT_SOURCE_DIR}/levels/psico.toml
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/build_levels.py ${CMAKE_CURRENT_SOURCE_DIR}/levels/niveles.csv
          ${CMAKE_CURRENT_SOURCE_DIR}/levels/migrations.sql ${CMAKE_CURRENT_SOURCE_DIR}/levels/frutas.toml
          ${CMAKE_CURRENT_SOURCE_DIR}/levels/psico.toml ${CMAKE_CURRENT_SOURCE_DIR}/levels/series.toml
          ${QUIZ_LEVEL_TOOLS}
  COMMENT "level database ui/mundiales.pngs.sqlite" VERBATIM)
add_custom_target(assets_levels DEPENDS ${LEVELS_DB})
add_dependencies(assets assets_levels)
