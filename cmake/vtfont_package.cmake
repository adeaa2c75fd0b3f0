# What an installation holds besides the tools and the libraries: the CMake
# package (find_package(vtfont) gives vtfont::base, vtfont::pc, vtfont::graphics,
# vtfont::fontlib and vtfont::vbuf), the pkg-config file, and the Debian
# package that `cpack -G DEB` makes of it all.
include(CMakePackageConfigHelpers)
set(VTFONT_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vtfont)
install(EXPORT vtfont-targets NAMESPACE vtfont:: DESTINATION ${VTFONT_CMAKE_DIR})
configure_package_config_file(cmake/vtfont-config.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/vtfont-config.cmake INSTALL_DESTINATION ${VTFONT_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/vtfont-config-version.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vtfont-config.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/vtfont-config-version.cmake DESTINATION ${VTFONT_CMAKE_DIR})

# The prefix as seen from the pkg-config file, so that an installation can
# be moved (cmake --install --prefix, the .deb's /usr).
file(RELATIVE_PATH VTFONT_PC_TO_PREFIX /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
string(REGEX REPLACE "/$" "" VTFONT_PC_TO_PREFIX "${VTFONT_PC_TO_PREFIX}")
configure_file(cmake/vtfont.pc.in ${CMAKE_CURRENT_BINARY_DIR}/vtfont.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vtfont.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vtfont)
set(CPACK_PACKAGE_VENDOR "The vtfont developers")
set(CPACK_PACKAGE_CONTACT "The vtfont developers <vtfont@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "bitmap font tools: scale, make fixed pitch, look at, import and export VTB fonts")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION fonts)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# FreeType, libpng and zlib are loaded at their first call, so no tool links
# them: the package names them itself.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfreetype6, libpng16-16, zlib1g")
# The window (VTFONT_DISPLAY=window) loads SDL2 when it is asked for; the
# tools run headless without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libsdl2-2.0-0)
include(CPack)
