# Debian's compiler and linker flags for a package build, hardening included (fortified
# functions, stack protector, full RELRO with immediate binding, PIE), as dpkg-buildflags
# gives them. Taken in the source folder, so that the file-prefix map it adds names the
# sources, not the folder the build happens to run in.
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(_hobcalc_dpkg_flags var)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${DPKG_BUILDFLAGS} --get ${var}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${var} "${flags}" PARENT_SCOPE)
endfunction()

foreach(var CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
  _hobcalc_dpkg_flags(${var})
endforeach()
message(STATUS "dpkg-buildflags: ${CPPFLAGS} | ${CXXFLAGS} | ${LDFLAGS}")
string(APPEND CMAKE_C_FLAGS " ${CPPFLAGS} ${CFLAGS}")
string(APPEND CMAKE_CXX_FLAGS " ${CPPFLAGS} ${CXXFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${LDFLAGS}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${LDFLAGS}")
string(APPEND CMAKE_MODULE_LINKER_FLAGS " ${LDFLAGS}")
