target_sources(zentrova_core PRIVATE
    colors/color_table.cpp
    colors/continuous_counts.cpp
    colors/segmented_schemes.cpp
    colors/ramp_schemes.cpp
    colors/cyclic_schemes.cpp
    colors/gradient.cpp
    colors/builtin_gradients.cpp
    colors/colouring_text.cpp
    colors/map_palette.cpp
    colors/recolour.cpp
    colors/shading.cpp
    colors/colour_cycling.cpp
    colors/auto_iterations.cpp
)
