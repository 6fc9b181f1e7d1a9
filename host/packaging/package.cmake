# Installation and the Debian package: `cpack -G DEB` in a build folder
# (scripts/package.sh does it all). The package holds the program, the exit
# event's setter, the menu entry, the icon and the AppStream metainfo; its
# scripts ask for the installer language and end a running Tallyra before
# its files are replaced or removed.

include(GNUInstallDirs)
set(PACKAGING_DIR "${CMAKE_CURRENT_SOURCE_DIR}/packaging")

install(TARGETS tallyra tallyra-exit-event RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${PACKAGING_DIR}/nl.orvo.tallyra.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PACKAGING_DIR}/nl.orvo.tallyra.metainfo.xml"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${CMAKE_CURRENT_SOURCE_DIR}/../page/logo.svg"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
    RENAME nl.orvo.tallyra.svg)

set(TALLYRA_PACKAGE_MAINTAINER "ORVO <info@orvo.nl>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallyra)
set(CPACK_PACKAGE_VENDOR ORVO)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator with plotter, unit converter and tools")
set(CPACK_PACKAGE_DESCRIPTION "Tallyra is a fast, exact desktop calculator in one window:
standard, scientific and programmer modes, a function plotter, a unit
converter, and date, finance and statistics tools, in Dutch and English.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TALLYRA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TALLYRA_MAKER_ADDRESS}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON) # the libraries' packages, found by dpkg-shlibdeps
set(CPACK_DEBIAN_PACKAGE_DEPENDS "debconf (>= 0.5) | debconf-2.0")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    "${PACKAGING_DIR}/debian/config"
    "${PACKAGING_DIR}/debian/templates"
    "${PACKAGING_DIR}/debian/postinst"
    "${PACKAGING_DIR}/debian/prerm"
    "${PACKAGING_DIR}/debian/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
