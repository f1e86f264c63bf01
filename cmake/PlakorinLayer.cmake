# plakorin_layer(NAME LINKS dep...): a library from every source below the
# calling folder, linking exactly the layers it may use. The build fails when
# one of its files includes a header of any other layer (see
# plakorin_check_layer_includes).
function(plakorin_layer name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${name} STATIC ${sources} ${headers})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
  endif()
  plakorin_check_layer_includes(${name} ${ARG_LINKS})
endfunction()

# The folders of the layers a target may include: those of its plakorin_*
# links and, through them, of everything those may use.
function(plakorin_layer_folders out)
  set(folders "")
  foreach(link ${ARGN})
    if(link MATCHES "^plakorin_(platform|model|text3d|render|export)$")
      list(APPEND folders ${CMAKE_MATCH_1})
      get_property(below GLOBAL PROPERTY PLAKORIN_LAYER_FOLDERS_${link})
      list(APPEND folders ${below})
    elseif(link STREQUAL "plakorin_core")
      list(APPEND folders platform model text3d render export)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# plakorin_check_layer_includes(TARGET LINKS...): checks, before TARGET is
# compiled, that the files of the calling folder include no header of a layer
# outside LINKS; the links of the layers above count too.
function(plakorin_check_layer_includes target)
  plakorin_layer_folders(allowed ${ARGN})
  set_property(GLOBAL PROPERTY PLAKORIN_LAYER_FOLDERS_${target} ${allowed})
  get_filename_component(layer ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER_DIR=${CMAKE_CURRENT_SOURCE_DIR} -DLAYER=${layer}
            "-DALLOWED=${allowed}" -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    DEPENDS ${files} ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    COMMENT "Checking the includes of src/${layer}"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()
