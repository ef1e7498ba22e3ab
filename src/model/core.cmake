target_sources(zentrova_core PRIVATE
    model/cpu_features.cpp
    model/fractal_record.cpp
    model/number_text.cpp
    model/render_state.cpp
    model/view_geometry.cpp
)
