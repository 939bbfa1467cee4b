# Pictures: every art/pictures/<path>.svg becomes <built assets>/<path>.png at the pixel size the
# SVG declares (its width and height attributes); every art/pictures/<path>.png (hand-made) is
# copied as it is. Folders whose name starts with "_" hold helpers (shared pieces, generators)
# and are not pictures themselves. Every SVG is also rendered at twice its size into
# <built assets>/@2x/<path>.png, for windows with more than about 1.25 pixels per design point
# (the texture cache picks it; a picture without one is shown from its 1x file), unless twice its
# size is over the picture limits (engine/picture_limits.h), which would refuse it. The SVG itself
# is installed as <built assets>/@svg/<path>.svg: denser windows, and pictures without a usable 2x
# file, get it drawn at their own scale when the game starts (engine/rendered_pictures.h).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(PICTURES_SRC ${CMAKE_CURRENT_SOURCE_DIR}/pictures)
file(GLOB_RECURSE PICTURE_SOURCES CONFIGURE_DEPENDS
     RELATIVE ${PICTURES_SRC} ${PICTURES_SRC}/*.svg ${PICTURES_SRC}/*.png)
list(FILTER PICTURE_SOURCES EXCLUDE REGEX "(^|/)_")
set(PICTURE_OUTPUTS)
set(PICTURE_2X_OUTPUTS)
set(PICTURE_SVG_OUTPUTS)
foreach(rel ${PICTURE_SOURCES})
  string(REGEX REPLACE "\\.(svg|png)$" ".png" out_rel ${rel})
  set(out ${QUANDRIX_BUILT_ASSETS_DIR}/${out_rel})
  get_filename_component(out_dir ${out} DIRECTORY)
  if(rel MATCHES "\\.svg$")
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${RSVG_CONVERT} --format=png --output=${out} ${PICTURES_SRC}/${rel}
      DEPENDS ${PICTURES_SRC}/${rel}
      COMMENT "picture ${out_rel}" VERBATIM)
    # The declared size, from the root element (every picture gives whole pixels).
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PICTURES_SRC}/${rel})
    file(READ ${PICTURES_SRC}/${rel} svg_head LIMIT 4000)
    string(REGEX MATCH "<svg[^>]*" svg_root "${svg_head}")
    string(REGEX MATCH "[ \t\n]width=\"([0-9]+)" _w "${svg_root}")
    set(svg_w ${CMAKE_MATCH_1})
    string(REGEX MATCH "[ \t\n]height=\"([0-9]+)" _h "${svg_root}")
    set(svg_h ${CMAKE_MATCH_1})
    if(NOT svg_w OR NOT svg_h)
      message(FATAL_ERROR "art/pictures/${rel}: no width and height in whole pixels on its <svg> element")
    endif()
    math(EXPR twice_w "${svg_w} * 2")
    math(EXPR twice_h "${svg_h} * 2")
    math(EXPR twice_bytes "${twice_w} * ${twice_h} * 4")
    set(svg_copy ${QUANDRIX_BUILT_ASSETS_DIR}/@svg/${rel})
    get_filename_component(svg_copy_dir ${svg_copy} DIRECTORY)
    add_custom_command(OUTPUT ${svg_copy}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${svg_copy_dir}
      COMMAND ${CMAKE_COMMAND} -E copy ${PICTURES_SRC}/${rel} ${svg_copy}
      DEPENDS ${PICTURES_SRC}/${rel}
      COMMENT "picture source @svg/${rel}" VERBATIM)
    list(APPEND PICTURE_SVG_OUTPUTS ${svg_copy})
    if(twice_w GREATER 4096 OR twice_h GREATER 4096 OR twice_bytes GREATER 67108864)
      list(APPEND PICTURE_OUTPUTS ${out})
      continue()
    endif()
    set(out2 ${QUANDRIX_BUILT_ASSETS_DIR}/@2x/${out_rel})
    get_filename_component(out2_dir ${out2} DIRECTORY)
    add_custom_command(OUTPUT ${out2}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out2_dir}
      COMMAND ${RSVG_CONVERT} --format=png --zoom=2 --output=${out2} ${PICTURES_SRC}/${rel}
      DEPENDS ${PICTURES_SRC}/${rel}
      COMMENT "picture @2x/${out_rel}" VERBATIM)
    list(APPEND PICTURE_2X_OUTPUTS ${out2})
  else()
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${CMAKE_COMMAND} -E copy ${PICTURES_SRC}/${rel} ${out}
      DEPENDS ${PICTURES_SRC}/${rel}
      COMMENT "picture ${out_rel}" VERBATIM)
  endif()
  list(APPEND PICTURE_OUTPUTS ${out})
endforeach()
add_custom_target(assets_pictures DEPENDS ${PICTURE_OUTPUTS} ${PICTURE_2X_OUTPUTS} ${PICTURE_SVG_OUTPUTS})
add_dependencies(assets assets_pictures)

# The quiz levels' pictures (frutas/pruebas/%i.png, psico/pruebas/%i/...) are drawn from the
# level definitions in art/levels/, after their checkers have solved every one; a picture is
# rendered again only when its drawing changed.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB QUIZ_PICTURE_SCRIPTS CONFIGURE_DEPENDS ${PICTURES_SRC}/_gen_quiz/*.py ${PICTURES_SRC}/_gen2/kit.py
     ${CMAKE_SOURCE_DIR}/tools/quiz_levels/*.py)
set(QUIZ_PICTURES_STAMP ${CMAKE_CURRENT_BINARY_DIR}/quiz_pictures.stamp)
add_custom_command(OUTPUT ${QUIZ_PICTURES_STAMP}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/quiz_levels/build_quiz_pictures.py
          ${CMAKE_CURRENT_SOURCE_DIR}/levels/frutas.toml ${CMAKE_CURRENT_SOURCE_DIR}/levels/psico.toml
          ${CMAKE_CURRENT_BINARY_DIR}/quiz_svg ${QUANDRIX_BUILT_ASSETS_DIR} ${QUIZ_PICTURES_STAMP}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/levels/frutas.toml ${CMAKE_CURRENT_SOURCE_DIR}/levels/psico.toml
          ${QUIZ_PICTURE_SCRIPTS}
  COMMENT "quiz pictures from art/levels/frutas.toml and psico.toml" VERBATIM)
add_custom_target(assets_quiz_pictures DEPENDS ${QUIZ_PICTURES_STAMP})
add_dependencies(assets assets_quiz_pictures)
