# Qt shell sources of this folder.
# Pictures the program paints for itself: the lens cursors, the program icon, the OK glyph.
target_sources(zentrova_shell PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Cursors.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Cursors.h
    ${CMAKE_CURRENT_LIST_DIR}/OkGlyph.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OkGlyph.h
    ${CMAKE_CURRENT_LIST_DIR}/ProgramIcon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgramIcon.h
)
