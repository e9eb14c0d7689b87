# The Debian package: `cpack -G DEB` in a build configured with
# -DCMAKE_INSTALL_PREFIX=/usr packs what `cmake --install` installs (the three
# programs, the documents in share/kumro, the compressed manual pages and the
# copyright file). scripts/package-check builds it and checks it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kumro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "order entry and invoicing for a distributor")
set(CPACK_PACKAGE_DESCRIPTION
    "kumro keys a customer's order on one ruled text screen of 80 x 25: it prices\n"
    "each product by the unit, the case or the each, totals point value, business\n"
    "volume, the sales tax of each tax category, handling, credits and payment,\n"
    "writes the invoice to ORDER.FLE and copies it to the printer.\n"
    "The package holds the standalone edition kumro, the suite edition\n"
    "kumro-suite, the data-set tool kumro-data, their help texts and manual, and\n"
    "the manual pages.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(KUMRO_PACKAGE_MAINTAINER "kumro maintainers <maintainers@kumro.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KUMRO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, as dpkg-shlibdeps (dpkg-dev) finds them;
# less is the viewer of the error codes and the manual unless KUMRO_VIEWER
# names another.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS less)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# The package installs where the programs were told their documents are.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_options.cmake)
include(CPack)
