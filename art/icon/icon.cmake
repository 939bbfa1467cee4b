# The game's icon, drawn from art/icon/quandrix.svg: the window's icon (icon.png among the built
# assets) and the desktop's icon theme sizes (<build>/icons/hicolor/<n>x<n>/apps/<id>.png, installed).
set(ICON_SVG ${CMAKE_CURRENT_SOURCE_DIR}/icon/quandrix.svg)
set(QUANDRIX_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(ICON_OUTPUTS ${QUANDRIX_BUILT_ASSETS_DIR}/icon.png)
add_custom_command(OUTPUT ${QUANDRIX_BUILT_ASSETS_DIR}/icon.png
  COMMAND ${RSVG_CONVERT} --format=png --width=128 --height=128 --output=${QUANDRIX_BUILT_ASSETS_DIR}/icon.png ${ICON_SVG}
  DEPENDS ${ICON_SVG} COMMENT "window icon" VERBATIM)
foreach(size ${QUANDRIX_ICON_SIZES})
  set(dir ${QUANDRIX_ICONS_DIR}/hicolor/${size}x${size}/apps)
  set(out ${dir}/${QUANDRIX_APP_ID}.png)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${RSVG_CONVERT} --format=png --width=${size} --height=${size} --output=${out} ${ICON_SVG}
    DEPENDS ${ICON_SVG} COMMENT "icon ${size}x${size}" VERBATIM)
  list(APPEND ICON_OUTPUTS ${out})
endforeach()
add_custom_target(assets_icon DEPENDS ${ICON_OUTPUTS})
add_dependencies(assets assets_icon)
