# The built-in styles (data/styles): a copy beside a program of the build,
# where it looks first, as an installed one looks in share/plakorin/styles.
file(GLOB PLAKORIN_STYLE_FILES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/data/styles/*.plk ${PROJECT_SOURCE_DIR}/data/styles/styles.json)

# plakorin_styles_beside(TARGET): copies the styles into TARGET's folder.
function(plakorin_styles_beside target)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/styles.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_CURRENT_BINARY_DIR}/styles
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/data/styles
            ${CMAKE_CURRENT_BINARY_DIR}/styles
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${PLAKORIN_STYLE_FILES}
    VERBATIM)
  add_custom_target(${target}_styles ALL DEPENDS ${stamp})
  add_dependencies(${target} ${target}_styles)
endfunction()
