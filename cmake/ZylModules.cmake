# zyl_program_parts(<targets...>)
# Names targets that make the runnable tree (programs, their libraries loaded at run
# time, plug-ins, resources and sample files): the `program` target, which scripts/run
# builds, depends on each of them, and on nothing only the tests or benchmarks need.
function(zyl_program_parts)
  set_property(GLOBAL APPEND PROPERTY ZYL_PROGRAM_PARTS ${ARGN})
endfunction()

# zyl_add_program_target()
# The `program` target over every part named with zyl_program_parts; called once,
# after every folder has joined the build.
function(zyl_add_program_target)
  get_property(parts GLOBAL PROPERTY ZYL_PROGRAM_PARTS)
  add_custom_target(program)
  add_dependencies(program ${parts})
endfunction()

# zyl_add_plugin(<name> SOURCES <files...> [LIBS <targets...>] [OUTPUT_DIRECTORY <dir>])
# A component plug-in: <name>.so in the application's Components/ folder, which makes
# it a part of the program, or in the given folder (test plug-ins stay out of the
# application).
function(zyl_add_plugin name)
  cmake_parse_arguments(P "" "OUTPUT_DIRECTORY" "SOURCES;LIBS" ${ARGN})
  if(NOT P_OUTPUT_DIRECTORY)
    set(P_OUTPUT_DIRECTORY ${ZYL_APP_DIR}/Components)
    zyl_program_parts(${name})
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
