# Qt shell sources of this folder.
# The main window, its gauge, menus and layout, what the commands see of the windows, Qt's
# dialogs and the window set-up.
target_sources(zentrova_shell PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppWindows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AppWindows.h
    ${CMAKE_CURRENT_LIST_DIR}/ColoursWindowView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColoursWindowView.h
    ${CMAKE_CURRENT_LIST_DIR}/DesignedPlacement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DesignedPlacement.h
    ${CMAKE_CURRENT_LIST_DIR}/JuliaPreviewScreen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JuliaPreviewScreen.h
    ${CMAKE_CURRENT_LIST_DIR}/MainFormLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainFormMenu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainFormScreen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainFormScreen.h
    ${CMAKE_CURRENT_LIST_DIR}/MainFormViews.h
    ${CMAKE_CURRENT_LIST_DIR}/ParametersStartFields.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParametersStartFields.h
    ${CMAKE_CURRENT_LIST_DIR}/Percent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Percent.h
    ${CMAKE_CURRENT_LIST_DIR}/ColouringSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgramSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgramSettings.h
    ${CMAKE_CURRENT_LIST_DIR}/QtDialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QtDialogs.h
    ${CMAKE_CURRENT_LIST_DIR}/StatusNotes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StatusNotes.h
    ${CMAKE_CURRENT_LIST_DIR}/Unit1.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Unit1.h
)
