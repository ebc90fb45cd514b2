# The Debian package: `cpack -G DEB` in a build configured with
# CMAKE_INSTALL_PREFIX=/usr (scripts/paket.sh does both).
set(CPACK_PACKAGE_NAME kalkulon)
set(CPACK_PACKAGE_VENDOR "Kalkulon-Projekt")
set(CPACK_PACKAGE_CONTACT ${KALKULON_BETREUER})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${PROJECT_DESCRIPTION})
set(CPACK_PACKAGE_DESCRIPTION
    "Kalkulon simuliert eine kleine Akkumulatormaschine. Schülerinnen und
Schüler schreiben kurze Programme aus Drei-Buchstaben-Befehlen und führen
sie Schritt für Schritt oder mit einer Pause zwischen den Schritten aus.
Das Fenster zeigt dabei Akkumulator, Befehlszähler, Befehlsregister, die
gerade ausgeführte Programmzeile und alle Speicherstellen.

Das Befehlszeilenprogramm kalkulon-lauf führt Programme ohne Fenster aus,
etwa um viele auf einmal nachzusehen.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped as dh_strip does it, after CPack has installed into its staging
# folder.
set(CPACK_KALKULON_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/strippen.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KALKULON_HEIMAT})
# The libraries (Qt 6 Widgets and what it needs) come from dpkg-shlibdeps;
# Qt's German texts and the stand-in for Tahoma are only loaded at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build/")
include(CPack)
