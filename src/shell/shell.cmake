# Qt shell sources of this folder.
# The main window, its gauge and controls, the dialogs interface and the window set-up.
target_sources(zentrova_shell PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppTitle.h
    ${CMAKE_CURRENT_LIST_DIR}/AppWindows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppWindows.h
    ${CMAKE_CURRENT_LIST_DIR}/DesignedPlacement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DesignedPlacement.h
    ${CMAKE_CURRENT_LIST_DIR}/Dialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Dialogs.h
    ${CMAKE_CURRENT_LIST_DIR}/FitPicture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FitPicture.h
    ${CMAKE_CURRENT_LIST_DIR}/MainFormLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainFormMenu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainFormScreen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainFormScreen.h
    ${CMAKE_CURRENT_LIST_DIR}/ParametersStartFields.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParametersStartFields.h
    ${CMAKE_CURRENT_LIST_DIR}/Percent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Percent.h
    ${CMAKE_CURRENT_LIST_DIR}/PictureControls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PictureControls.h
    ${CMAKE_CURRENT_LIST_DIR}/ProgramSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgramSettings.h
    ${CMAKE_CURRENT_LIST_DIR}/QtDialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtDialogs.h
    ${CMAKE_CURRENT_LIST_DIR}/Unit1.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Unit1.h
    ${CMAKE_CURRENT_LIST_DIR}/FilmExportSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FilmExportSupport.h
    ${CMAKE_CURRENT_LIST_DIR}/ZoomVideoExport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZoomVideoExport.h
)
