# Qt shell sources of this folder.
# The controls that show the picture in the main window. PictureImage, the conversion between
# the core's pictures and Qt's images, is the library zentrova_image of its own (the tools use
# it too).
target_sources(zentrova_shell PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/PictureControls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PictureControls.h
)
