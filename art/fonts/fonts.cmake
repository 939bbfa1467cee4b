# The bitmap font of the Elixir map's cell numbers: drawn by the build from the committed
# language font, as font.fnt with its page font_0.png at the root of the built assets.
add_executable(make_bitmap_font ${CMAKE_SOURCE_DIR}/tools/make_bitmap_font.cpp)
target_link_libraries(make_bitmap_font PRIVATE PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF)
set(BITMAP_FONT_SOURCE ${CMAKE_SOURCE_DIR}/assets/fonts/JungleFever.ttf)
add_custom_command(
  OUTPUT ${QUANDRIX_BUILT_ASSETS_DIR}/font.fnt ${QUANDRIX_BUILT_ASSETS_DIR}/font_0.png
  # The tool is built with the sanitizers in the asan preset; the font libraries keep caches
  # until exit, which is not ours to report.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:make_bitmap_font> ${BITMAP_FONT_SOURCE} 64 4 ${QUANDRIX_BUILT_ASSETS_DIR} font
  DEPENDS make_bitmap_font ${BITMAP_FONT_SOURCE}
  COMMENT "bitmap font font.fnt" VERBATIM)
add_custom_target(assets_fonts DEPENDS ${QUANDRIX_BUILT_ASSETS_DIR}/font.fnt)
add_dependencies(assets assets_fonts)
