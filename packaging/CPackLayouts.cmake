# Read by cpack once per generator: the .deb installs the Debian layout, every other package the
# portable one (packaging/Packaging.cmake).
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_QZ_BUILD_DIR};Quizzlo;debian;/")
else()
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_QZ_BUILD_DIR};Quizzlo;game;/")
endif()
