# The install tree (`cmake --install BUILD --prefix DIR`, `make install`):
#
#   bin/qshost
#   lib/lumireel/               lumireel.qsm, libqsplatform.so, lumireel.pdf
#   share/man/man1, man5/       qshost.1.gz, qshost-edit-script.5.gz
#   share/applications/         lumireel.desktop (opens a project with qshost edit)
#   share/mime/packages/        lumireel.xml (the project document's type)
#   share/icons/hicolor/NxN/apps/lumireel.png   the module's icon
#   share/bash-completion/completions/qshost
#   share/doc/lumireel/         copyright, changelog.gz
#
# Search paths are relative to each file ($ORIGIN), so the tree works wherever
# it is unpacked. Test programs, test fonts and build tools stay in the build.

set_target_properties(qshost PROPERTIES INSTALL_RPATH "$ORIGIN/${LUMIREEL_PRIVATEDIR_FROM_BINDIR}")
set_target_properties(lumireel PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS qshost RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Shared objects are read, not run: no execute bits, as for any library.
install(TARGETS lumireel qsplatform LIBRARY DESTINATION ${LUMIREEL_INSTALL_PRIVATEDIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# Help opens the guide beside the module.
install(FILES ${LUMIREEL_BIN_DIR}/lumireel.pdf DESTINATION ${LUMIREEL_INSTALL_PRIVATEDIR})

foreach(page ${LUMIREEL_MAN_PAGES})
  string(REGEX MATCH "[0-9]\\.gz$" section "${page}")
  string(SUBSTRING "${section}" 0 1 section)
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/lumireel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lumireel-project.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME lumireel.xml)
foreach(size ${LUMIREEL_ICON_SIZES})
  install(FILES ${LUMIREEL_ART_DIR}/lumireel-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME lumireel.png)
endforeach()

# The completion, once there is one; the glob notices it arrive at the next build.
file(GLOB bash_completion CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/qshost.bash-completion)
if(bash_completion)
  install(FILES ${bash_completion} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME qshost)
endif()

set(changelog_gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
  OUTPUT ${changelog_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMAND gzip --best --no-name --force ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the changelog"
  VERBATIM)
add_custom_target(lumireel_changelog ALL DEPENDS ${changelog_gz})
# Named after the package, as Debian wants it.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/lumireel)
