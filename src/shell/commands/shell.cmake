# Qt shell sources of this folder.
# The command hub and the main window's commands, with the narrow views they get of the windows
# and the dialogs interface they ask through. Nothing here includes a window's header.
target_sources(zentrova_shell PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AppTitle.h
    ${CMAKE_CURRENT_LIST_DIR}/CommandHub.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CommandHub.h
    ${CMAKE_CURRENT_LIST_DIR}/CommandViews.h
    ${CMAKE_CURRENT_LIST_DIR}/Dialogs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Dialogs.h
    ${CMAKE_CURRENT_LIST_DIR}/DrawingControl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DrawingControl.h
    ${CMAKE_CURRENT_LIST_DIR}/DrawingScreen.h
    ${CMAKE_CURRENT_LIST_DIR}/ElapsedText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ElapsedText.h
    ${CMAKE_CURRENT_LIST_DIR}/FileCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileCommands.h
    ${CMAKE_CURRENT_LIST_DIR}/FilmExportSupport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FilmExportSupport.h
    ${CMAKE_CURRENT_LIST_DIR}/FitPicture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FitPicture.h
    ${CMAKE_CURRENT_LIST_DIR}/HistoryControl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HistoryControl.h
    ${CMAKE_CURRENT_LIST_DIR}/LocationCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocationCommands.h
    ${CMAKE_CURRENT_LIST_DIR}/ParametersView.h
    ${CMAKE_CURRENT_LIST_DIR}/PictureView.h
    ${CMAKE_CURRENT_LIST_DIR}/StartFieldSource.h
    ${CMAKE_CURRENT_LIST_DIR}/WheelZoom.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WheelZoom.h
    ${CMAKE_CURRENT_LIST_DIR}/ZoomControl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZoomControl.h
    ${CMAKE_CURRENT_LIST_DIR}/ZoomVideoExport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZoomVideoExport.h
    ${CMAKE_CURRENT_LIST_DIR}/JuliaControl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JuliaControl.h
    ${CMAKE_CURRENT_LIST_DIR}/JuliaPreviewControl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JuliaPreviewControl.h
    ${CMAKE_CURRENT_LIST_DIR}/JuliaPreviewView.h
    ${CMAKE_CURRENT_LIST_DIR}/PanControl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PanControl.h
    ${CMAKE_CURRENT_LIST_DIR}/PointerReadout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PointerReadout.h
    ${CMAKE_CURRENT_LIST_DIR}/RecentFiles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecentFiles.h
    ${CMAKE_CURRENT_LIST_DIR}/ViewClipboard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ViewClipboard.h
)
