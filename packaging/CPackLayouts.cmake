# Read by cpack once per generator. The .deb installs the Debian layout alone; every other
# package is what a plain `cmake --install` gives, the portable layout (packaging/Packaging.cmake).
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CPACK_QZ_BUILD_DIR};Quizzlo;debian;/")
endif()
