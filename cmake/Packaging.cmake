# A Debian package of the installed game: `cpack -G DEB` in the build folder writes
# brightvault_<version>_<arch>.deb. Its dependencies are the shared libraries the executable
# links (read by dpkg-shlibdeps) and what it runs or reads at run time besides.
set(CPACK_PACKAGE_NAME brightvault)
set(CPACK_PACKAGE_VENDOR "Brightvault")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Free-to-play three-reel slot-machine game with play credits only")
set(CPACK_PACKAGE_DESCRIPTION
    "Sixteen three-reel machines with their own art, paytables and rules, a bonus wheel, plinko, a multiplier box, an hourly bonus, levels and a local leaderboard. Play credits only: nothing can be bought and nothing won is money.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Brightvault maintainers <maintainers@brightvault.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BV_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts texts are drawn with, notify-send for the hourly bonus's reminders, xdg-open for
# the store page.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libnotify-bin, xdg-utils")
include(CPack)
