# Read by cpack for each generator. A Debian package installs under /usr, and
# its programs must look for their documents there and nowhere in the tree
# they were built from.
if(CPACK_GENERATOR STREQUAL "DEB")
  if(NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
    message(FATAL_ERROR "the Debian package installs under /usr, and this build looks for its documents under "
                        "${CPACK_PACKAGING_INSTALL_PREFIX}: configure it with -DCMAKE_INSTALL_PREFIX=/usr")
  endif()
  if(CPACK_KUMRO_DEMO_DOCS_FROM_SOURCE)
    message(FATAL_ERROR "this build's kumro-data copies documents from its source tree: configure it with "
                        "-DKUMRO_DEMO_DOCS_FROM_SOURCE=OFF")
  endif()
endif()
