# The file commands of the main window: parameter files and the bitmap export.
target_sources(zentrova_shell PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FileCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FileCommands.h
)
