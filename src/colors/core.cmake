target_sources(zentrova_core PRIVATE
    colors/color_table.cpp
    colors/continuous_count.cpp
    colors/segmented_schemes.cpp
    colors/ramp_schemes.cpp
    colors/cyclic_schemes.cpp
)
