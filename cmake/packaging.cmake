# Install rules, the Windows deploy step and the CPack package definition.
#
# Layout (relative to the prefix):
#   bin/velarin[.exe]                       the app
#   bin/velarin-lecture[.exe]               its lecture helper, found beside the app
#   Linux:   lib/velarin/libvelarin_<layer>.so, lib/velarin/player/velarin_player.so
#   Windows: bin/velarin_<layer>.dll, bin/player/velarin_player.dll, and what windeployqt adds
# The client finds its player module in "player" beside its layer libraries and its lecture
# helper beside its executable (src/core/install_layout.h); no build path is compiled in.
# Translations, fonts, icons and pictures are compiled into Qt resources; only the launcher
# entry and the app icon for the desktop are installed as files (Linux). Qt's own tables (qtbase_ar) come from Qt's translations path (windeployqt copies
# them beside the app on Windows; the distribution's Qt package provides them on Linux).
# The stand-in service is its own component ("service"), installed on request only:
#   cmake --install BUILD --component service
include(GNUInstallDirs)
get_property(VELARIN_LAYERS GLOBAL PROPERTY VELARIN_LAYERS)

if(WIN32)
  set(VELARIN_INSTALL_LIBDIR ${CMAKE_INSTALL_BINDIR})
  set(VELARIN_INSTALL_PLAYERDIR ${CMAKE_INSTALL_BINDIR}/player)
else()
  set(VELARIN_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/velarin)
  set(VELARIN_INSTALL_PLAYERDIR ${CMAKE_INSTALL_LIBDIR}/velarin/player)
endif()
set(VELARIN_EXECUTABLES velarin)
if(TARGET velarin-lecture)
  list(APPEND VELARIN_EXECUTABLES velarin-lecture)
endif()

if(NOT WIN32 AND NOT APPLE)
  # Installed binaries find the private libraries beside them; the build tree keeps its own paths.
  file(RELATIVE_PATH lib_from_bin
    ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${VELARIN_INSTALL_LIBDIR})
  set_target_properties(${VELARIN_EXECUTABLES} PROPERTIES INSTALL_RPATH "$ORIGIN/${lib_from_bin}")
  set_target_properties(${VELARIN_LAYERS} PROPERTIES INSTALL_RPATH "$ORIGIN")
  set_target_properties(velarin_player PROPERTIES INSTALL_RPATH "$ORIGIN/..")
  set_target_properties(velarin-service PROPERTIES INSTALL_RPATH "")
endif()

# On Windows the libraries the app needs beyond Qt (QCoro, QtKeychain, the compiler runtime)
# are collected from the app's and its layers' runtime dependencies.
set(dependency_set)
if(WIN32)
  set(dependency_set RUNTIME_DEPENDENCY_SET velarin_runtime_deps)
endif()
install(TARGETS ${VELARIN_EXECUTABLES} ${dependency_set}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT app)
install(TARGETS ${VELARIN_LAYERS} ${dependency_set}
  RUNTIME DESTINATION ${VELARIN_INSTALL_LIBDIR} COMPONENT app
  LIBRARY DESTINATION ${VELARIN_INSTALL_LIBDIR} COMPONENT app
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev EXCLUDE_FROM_ALL)
install(TARGETS velarin_player LIBRARY DESTINATION ${VELARIN_INSTALL_PLAYERDIR} COMPONENT app)

install(TARGETS velarin-service RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  COMPONENT service EXCLUDE_FROM_ALL)
# The service looks for its lecture media in media/ beside its binary.
install(DIRECTORY ${CMAKE_BINARY_DIR}/service/media/ DESTINATION ${CMAKE_INSTALL_BINDIR}/media
  COMPONENT service EXCLUDE_FROM_ALL OPTIONAL)

# Linux: the launcher entry and the app icon in the hicolor theme (a PNG per size, and the
# mark as scalable SVG). The entry's name matches the app's desktop file name.
if(NOT WIN32 AND NOT APPLE)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/desktop/velarin.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT app)
  file(GLOB icon_pictures ${CMAKE_SOURCE_DIR}/assets/app-icon/velarin-*.png)
  foreach(picture ${icon_pictures})
    string(REGEX REPLACE ".*velarin-([0-9]+)\\.png$" "\\1" size ${picture})
    install(FILES ${picture} RENAME velarin.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT app)
  endforeach()
  install(FILES ${CMAKE_SOURCE_DIR}/assets/artwork/logo.svg RENAME velarin.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT app)
endif()

# Windows: Qt's libraries, plugins (platform, styles, image formats, multimedia, TLS) and
# translations beside the app, for the app, its lecture helper (which brings the web engine
# and its process) and the player module (QtMultimedia), then the other runtime dependencies
# collected above.
if(WIN32)
  find_program(VELARIN_WINDEPLOYQT windeployqt
    HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} ${Qt6_DIR}/../../../bin)
  if(VELARIN_WINDEPLOYQT)
    set(deploy_targets "\${CMAKE_INSTALL_PREFIX}/${VELARIN_INSTALL_PLAYERDIR}/velarin_player.dll")
    foreach(executable ${VELARIN_EXECUTABLES})
      list(APPEND deploy_targets "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${executable}.exe")
    endforeach()
    list(JOIN deploy_targets "\" \"" deploy_args)
    install(CODE "
      execute_process(
        COMMAND \"${VELARIN_WINDEPLOYQT}\" --dir \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\"
                --no-quick-import --compiler-runtime \"${deploy_args}\"
        COMMAND_ERROR_IS_FATAL ANY)" COMPONENT app)
  else()
    message(WARNING "windeployqt not found: the installed app will lack Qt's libraries")
  endif()
  install(RUNTIME_DEPENDENCY_SET velarin_runtime_deps
    PRE_EXCLUDE_REGEXES "api-ms-.*" "ext-ms-.*" "Qt6.*" "velarin_.*"
    POST_EXCLUDE_REGEXES ".*[Ss]ystem32/.*\\.dll"
    DIRECTORIES $<TARGET_FILE_DIR:Qt6::Core> $<TARGET_FILE_DIR:QCoro6::Core>
      $<TARGET_FILE_DIR:Qt6Keychain::Qt6Keychain>
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT app)
endif()

set(CPACK_PACKAGE_NAME velarin)
set(CPACK_PACKAGE_VENDOR "Velarin")
set(CPACK_PACKAGE_CONTACT "Velarin developers <dev@velarin.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Student client of an online academy for medical studies")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY Velarin)
set(CPACK_PACKAGE_EXECUTABLES velarin Velarin)
set(CPACK_COMPONENTS_ALL app)
set(CPACK_STRIP_FILES ON)
if(WIN32)
  set(CPACK_GENERATOR ZIP NSIS)
  set(CPACK_NSIS_DISPLAY_NAME Velarin)
  set(CPACK_NSIS_PACKAGE_NAME Velarin)
  set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
  set(CPACK_NSIS_INSTALLED_ICON_NAME bin/velarin.exe)
else()
  set(CPACK_GENERATOR TGZ DEB)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  # What the linker cannot see: the X11 platform plugin, Qt's Arabic tables, the video codecs.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, gnome-keyring, gstreamer1.0-plugins-good, gstreamer1.0-libav")
  # dpkg-shlibdeps must see the private library to resolve the app against it.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR})
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
endif()
include(CPack)
