# Run at install time: writes the desktop entry with Path set to the folder where the charts
# end up. Only then is the prefix final (cmake --install --prefix, or /usr inside the Debian
# package). Expects HOBCALC_DESKTOP_IN, HOBCALC_DESKTOP_OUT, HOBCALC_APP_ID and
# HOBCALC_CHART_SUBDIR (relative to the prefix, or absolute).
if(IS_ABSOLUTE "${HOBCALC_CHART_SUBDIR}")
  set(HOBCALC_CHART_DIR "${HOBCALC_CHART_SUBDIR}")
else()
  set(HOBCALC_CHART_DIR "${CMAKE_INSTALL_PREFIX}/${HOBCALC_CHART_SUBDIR}")
endif()
configure_file("${HOBCALC_DESKTOP_IN}" "${HOBCALC_DESKTOP_OUT}" @ONLY)
