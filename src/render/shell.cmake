# The drawing commands of the main window on top of the core's passes.
target_sources(zentrova_shell PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DrawingControl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DrawingControl.h
    ${CMAKE_CURRENT_LIST_DIR}/DrawingScreen.h
    ${CMAKE_CURRENT_LIST_DIR}/StartFieldSource.h
    ${CMAKE_CURRENT_LIST_DIR}/ElapsedText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ElapsedText.h
)
