# vtfont_add_tests(NAME SOURCES... LIBS ...): one GoogleTest binary per target,
# its cases registered with CTest one by one.
function(vtfont_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# vtfont_folder_library(NAME [EXCLUDE file...] [SOURCES extra...] [LIBS ...]):
# a static library of every .cpp of the current folder but its tests and the
# files named. Headers are included by folder ("graphics/gfx.h"), so the
# project's root is the include directory. A new file of the folder needs no
# edit here.
function(vtfont_folder_library name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;SOURCES;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  foreach(file IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  add_library(${name} STATIC ${sources} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# vtfont_folder_tests(NAME LIBS ...): every *_test.cpp of the current folder
# as one test binary.
function(vtfont_folder_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  vtfont_add_tests(${name} SOURCES ${tests} LIBS ${ARG_LIBS})
endfunction()

# vtfont_tool(NAME SOURCE LIBS ...): one of the command-line tools. The C++
# run-time is linked in, so that a run starts without the dynamic linker
# binding thousands of its symbols: a tool's start costs what a bare C
# program's does.
function(vtfont_tool name source)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(NOT VTFONT_SANITIZE AND NOT VTFONT_FUZZ)
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
