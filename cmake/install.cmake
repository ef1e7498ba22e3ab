# cmake --install: the program, the renderer and its film program, the desktop entry, the icon
# and the .mnd and .kfr types.
include(GNUInstallDirs)
install(TARGETS zentrova zentrova-render zentrova-film RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/src/resources/zentrova.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/src/resources/zentrova-mime.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME zentrova.xml)
install(FILES ${ZENTROVA_ICON_PNG}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
