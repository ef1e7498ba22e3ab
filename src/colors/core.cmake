target_sources(zentrova_core PRIVATE
    colors/color_table.cpp
)
