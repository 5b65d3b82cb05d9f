# zyl_add_plugin(<name> SOURCES <files...> [LIBS <targets...>] [OUTPUT_DIRECTORY <dir>])
# A component plug-in: <name>.so in the application's Components/ folder, or in the
# given folder (test plug-ins stay out of the application).
function(zyl_add_plugin name)
  cmake_parse_arguments(P "" "OUTPUT_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  if(NOT P_OUTPUT_DIRECTORY)
    set(P_OUTPUT_DIRECTORY ${ZYL_APP_DIR}/Components)
  endif()
  add_library(${name} MODULE ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY ${P_OUTPUT_DIRECTORY}
    BUILD_RPATH "$ORIGIN/.."
    CXX_VISIBILITY_PRESET hidden)
endfunction()

# zyl_add_module(<name> SOURCES <files...> [LIBS <targets...>])
# A loadable library of the system: <name>.so in the application folder.
function(zyl_add_module name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${M_SOURCES})
  target_link_libraries(${name} PRIVATE ${M_LIBS})
  set_target_properties(${name} PROPERTIES
    PREFIX ""
    BUILD_RPATH "$ORIGIN"
    CXX_VISIBILITY_PRESET hidden)
endfunction()
