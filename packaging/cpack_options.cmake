# Read by cpack for each generator. A Debian package installs under /usr, and
# its programs look for their documents where the build was told they would
# be installed.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "the Debian package installs under /usr, and this build looks for its documents under "
                      "${CPACK_PACKAGING_INSTALL_PREFIX}: configure it with -DCMAKE_INSTALL_PREFIX=/usr")
endif()
