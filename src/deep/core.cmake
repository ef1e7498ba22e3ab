target_sources(zentrova_core PRIVATE
    deep/bla_table.cpp
    deep/deep_depth.cpp
    deep/deep_text.cpp
    deep/deep_view.cpp
    deep/mp_text.cpp
    deep/perturbation.cpp
    deep/reference_orbit.cpp
)
