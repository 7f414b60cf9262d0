# Run by cpack after it has built the Debian package (CPACK_POST_BUILD_SCRIPTS).
# CPack gives a package that ships a library below /usr/lib maintainer scripts
# that call ldconfig; the only library here is the window's module, loaded by
# its full path, so those scripts have nothing to do and are taken out again.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  set(work "${package}.unpacked")
  file(REMOVE_RECURSE "${work}")
  execute_process(COMMAND dpkg-deb -R "${package}" "${work}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot unpack ${package}")
  endif()
  file(REMOVE "${work}/DEBIAN/postinst" "${work}/DEBIAN/postrm")
  execute_process(COMMAND dpkg-deb --root-owner-group -Zxz -b "${work}" "${package}"
                  OUTPUT_QUIET RESULT_VARIABLE failed)
  file(REMOVE_RECURSE "${work}")
  if(failed)
    message(FATAL_ERROR "cannot build ${package} again")
  endif()
endforeach()
