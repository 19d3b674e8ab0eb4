# The Debian package: cpack -G DEB in the build folder writes
# hobcalc_<version>-<release>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hobcalc)
set(CPACK_PACKAGE_VENDOR "hobcalc contributors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plunge length calculator for radial-axial gear hobbing")
# Debian wraps the extended description itself only on display: keep each line within 80
# columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Расчет is a desktop calculator for process engineers and machinists.\n"
    "Pick a spur or helical gear and a machining variant, type the number of\n"
    "teeth, the helix angle, the module and the axial feed, and read the plunge\n"
    "(cut-in) length of the hob in millimetres. A second window shows the chart\n"
    "of machining schemes.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME hobcalc)
# A Debian revision makes it a non-native package, whose changelog is changelog.Debian.gz;
# it has to match the newest entry of data/changelog.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "hobcalc <hobcalc@users.noreply.github.com>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/hobcalc/hobcalc)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Library dependencies come from dpkg-shlibdeps; the fonts are the ones the windows ask for,
# and Qt's Russian translations make its file and print dialogs speak the program's language.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libpq5: loaded by its soname when a PostgreSQL library is first opened, so shlibdeps does not
# see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-liberation2, qt6-translations-l10n, libpq5")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Stripping leaves the compilers' .comment and .note sections behind; a program in the
# package needs neither. Runs after every other install rule, for every installed program.
install(CODE "set(_hobcalc_objcopy [[${CMAKE_OBJCOPY}]])")
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB _hobcalc_programs "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/*")
    foreach(_program IN LISTS _hobcalc_programs)
      execute_process(COMMAND "${_hobcalc_objcopy}" --remove-section=.comment --remove-section=.note
                              "${_program}" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()
]])

include(CPack)
