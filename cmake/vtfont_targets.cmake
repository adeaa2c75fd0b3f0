# vtfont_add_tests(NAME SOURCES... LIBS ...): one GoogleTest binary per target,
# its cases registered with CTest one by one.
function(vtfont_add_tests name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# vtfont_folder_library(NAME [INSTALLED] [EXCLUDE file...] [SOURCES extra...]
# [LIBS ...]): a library of every .cpp of the current folder but its tests
# and the files named; static, but for an INSTALLED one, which follows
# BUILD_SHARED_LIBS and is installed as libvtfont-NAME with its headers under
# include/vtfont/FOLDER and exported as vtfont::NAME. Headers are included by
# folder ("graphics/gfx.h"), so the project's root is the include directory
# (include/vtfont once installed). A new file of the folder needs no edit
# here.
function(vtfont_folder_library name)
  cmake_parse_arguments(ARG "INSTALLED" "" "EXCLUDE;SOURCES;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  foreach(file IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  if(ARG_INSTALLED)
    add_library(${name} ${sources} ${ARG_SOURCES})
    add_library(vtfont::${name} ALIAS ${name})
    set_target_properties(${name} PROPERTIES OUTPUT_NAME vtfont-${name} EXPORT_NAME ${name})
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(FILTER headers EXCLUDE REGEX "test[^/]*\\.h$")  # the tests' own fixtures
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    install(TARGETS ${name} EXPORT vtfont-targets
      ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
      LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
    install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vtfont/${folder})
  else()
    add_library(${name} STATIC ${sources} ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/vtfont>)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# vtfont_folder_tests(NAME LIBS ...): every *_test.cpp of the current folder
# as one test binary.
function(vtfont_folder_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  vtfont_add_tests(${name} SOURCES ${tests} LIBS ${ARG_LIBS})
endfunction()

# vtfont_tool(NAME SOURCE [NOT_INSTALLED] LIBS ...): one of the command-line
# tools (NOT_INSTALLED: a program built as they are, for the benchmarks). The
# C++ run-time is linked in, so that a run starts without the dynamic linker
# binding thousands of its symbols: a tool's start costs what a bare C
# program's does. The sections no call reaches are left out: a quarter of
# vtfont's code and of the pointers the loader relocates at every start.
# Sections sorted by alignment put the large arrays together and the small
# variables, which every run sets, on a few pages between them instead of
# one page each (three or four page faults a start).
function(vtfont_tool name source)
  cmake_parse_arguments(ARG "NOT_INSTALLED" "" "LIBS" ${ARGN})
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_link_options(${name} PRIVATE -Wl,--gc-sections -Wl,--sort-section=alignment)
  if(NOT VTFONT_SANITIZE AND NOT VTFONT_FUZZ)
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  if(NOT ARG_NOT_INSTALLED)
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endfunction()
