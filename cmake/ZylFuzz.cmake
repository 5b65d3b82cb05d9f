# libFuzzer targets for the readers of outside input, built with clang in the
# sanitized configuration (ZYL_SANITIZE) or with ZYL_FUZZ, which also instruments
# every library for coverage so that the fuzzers can find their way in.
#
# zyl_add_fuzzer(<name> SOURCES <files...> [LIBS <targets...>])
# The binary goes to <build>/fuzz/; its name is listed in <build>/fuzz/targets.txt,
# which scripts/fuzz runs. A target writes its seeds (made by our own writers) into
# the folder named by ZYL_FUZZ_SEEDS when that is set (see fuzz_seeds.h).
option(ZYL_FUZZ "Build the fuzz targets and instrument everything for coverage (clang)" OFF)

set(ZYL_FUZZ_TARGETS_ENABLED OFF)
if(CMAKE_CXX_COMPILER_ID MATCHES Clang AND (ZYL_FUZZ OR ZYL_SANITIZE))
  set(ZYL_FUZZ_TARGETS_ENABLED ON)
elseif(ZYL_FUZZ)
  message(FATAL_ERROR "ZYL_FUZZ needs clang (CC=clang CXX=clang++)")
endif()

if(ZYL_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
  if(NOT ZYL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

set(ZYL_FUZZ_DIR ${CMAKE_BINARY_DIR}/fuzz)
if(ZYL_FUZZ_TARGETS_ENABLED)
  file(MAKE_DIRECTORY ${ZYL_FUZZ_DIR})
  file(WRITE ${ZYL_FUZZ_DIR}/targets.txt "")
  add_custom_target(fuzzers)
endif()

function(zyl_add_fuzzer name)
  if(NOT ZYL_FUZZ_TARGETS_ENABLED)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${F_LIBS} zyl_testing)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZYL_FUZZ_DIR})
  add_dependencies(fuzzers ${name})
  file(APPEND ${ZYL_FUZZ_DIR}/targets.txt "${name}\n")
endfunction()
