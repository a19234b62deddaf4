# The Debian package (`make package`): the install tree under /usr, built by
# CPack into the build folder as lumireel_VERSION_amd64.deb. Its library
# dependencies come from the binaries (dpkg-shlibdeps), never from a list.
# A new version gets an entry in packaging/changelog; configuring stops while
# the newest entry is for another version.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog)
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog lumireel_changelog_head LIMIT_COUNT 1)
string(REPLACE "." "\\." lumireel_version_pattern "${PROJECT_VERSION}")
if(NOT lumireel_changelog_head MATCHES "^lumireel \\(${lumireel_version_pattern}\\) ")
  message(FATAL_ERROR "packaging/changelog's newest entry is not for ${PROJECT_VERSION}: ${lumireel_changelog_head}")
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lumireel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_CONTACT "Lumireel developers <lumireel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "responsive image slideshows for Quillsite web sites")
# The summary above comes first; CPack indents these lines and marks the empty one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Lumireel is a slideshow module for the Quillsite web-site builder: one slide
per picture, a slide counter, previous and next arrows, a caption bar,
thumbnails and automatic advance.

This package holds the module, its platform library, the user guide and
qshost, the program that keeps project documents, edits a slideshow in the
module's property sheet, publishes the page with its pictures and draws
placeholders.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libqsplatform.so is the package's own, in its private folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${LUMIREEL_BIN_DIR})
# Help hands the guide to the desktop's opener; the dialogs want a sans face.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-dejavu-core")
include(CPack)
