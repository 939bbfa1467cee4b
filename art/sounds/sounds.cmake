# Sounds: every effect, ambience and tune of the game, synthesized by make_sounds.sh (sox, lame)
# into <built assets>/sounds/.
find_program(SOX sox REQUIRED)
find_program(LAME lame REQUIRED)
set(SOUNDS_STAMP ${QUANDRIX_BUILT_ASSETS_DIR}/sounds/.stamp)
add_custom_command(OUTPUT ${SOUNDS_STAMP}
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/sounds/make_sounds.sh ${QUANDRIX_BUILT_ASSETS_DIR}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sounds/make_sounds.sh
  COMMENT "sounds (synthesized)" VERBATIM)
add_custom_target(assets_sounds DEPENDS ${SOUNDS_STAMP})
add_dependencies(assets assets_sounds)
