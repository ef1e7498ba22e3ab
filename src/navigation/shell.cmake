# The zoom tools' mouse handling on the main window's picture.
target_sources(zentrova_shell PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ZoomControl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ZoomControl.h
)
# Back and Forward through the views drawn, and the wheel's zoom on the picture.
target_sources(zentrova_shell PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/HistoryControl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HistoryControl.h
    ${CMAKE_CURRENT_LIST_DIR}/WheelZoom.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WheelZoom.h
)
