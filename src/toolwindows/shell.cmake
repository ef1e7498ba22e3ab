# Qt shell sources of this folder.
# The floating tool windows: their shared frame, the Toolbox and the Parameters window.
target_sources(zentrova_shell PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/JuliaPreview.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JuliaPreview.h
    ${CMAKE_CURRENT_LIST_DIR}/ColoursWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColoursWindow.h
    ${CMAKE_CURRENT_LIST_DIR}/drag_outline.cpp
    ${CMAKE_CURRENT_LIST_DIR}/drag_outline.h
    ${CMAKE_CURRENT_LIST_DIR}/format_presets.cpp
    ${CMAKE_CURRENT_LIST_DIR}/format_presets.h
    ${CMAKE_CURRENT_LIST_DIR}/frame_glyphs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frame_glyphs.h
    ${CMAKE_CURRENT_LIST_DIR}/gradient_bar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gradient_bar.h
    ${CMAKE_CURRENT_LIST_DIR}/group_box.cpp
    ${CMAKE_CURRENT_LIST_DIR}/group_box.h
    ${CMAKE_CURRENT_LIST_DIR}/long_texts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/long_texts.h
    ${CMAKE_CURRENT_LIST_DIR}/main_commands.h
    ${CMAKE_CURRENT_LIST_DIR}/parameters_pages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/speed_button.cpp
    ${CMAKE_CURRENT_LIST_DIR}/speed_button.h
    ${CMAKE_CURRENT_LIST_DIR}/spin_edit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spin_edit.h
    ${CMAKE_CURRENT_LIST_DIR}/tool_fonts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tool_fonts.h
    ${CMAKE_CURRENT_LIST_DIR}/toolbox_glyphs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/toolbox_glyphs.h
    ${CMAKE_CURRENT_LIST_DIR}/ToolWindowFrame.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToolWindowFrame.h
    ${CMAKE_CURRENT_LIST_DIR}/Unit2.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Unit2.h
    ${CMAKE_CURRENT_LIST_DIR}/Unit3.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Unit3.h
    ${CMAKE_CURRENT_LIST_DIR}/Unit4.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Unit4.h
)
