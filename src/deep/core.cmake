target_sources(zentrova_core PRIVATE
    deep/bla_table.cpp
    deep/deep_depth.cpp
    deep/deep_text.cpp
    deep/deep_view.cpp
    deep/mp_text.cpp
    deep/perturbation.cpp
    deep/pixel_lanes.cpp
    deep/pixel_lanes_avx2.cpp
    deep/pixel_lanes_avx512.cpp
    deep/reference_orbit.cpp
)
# Each file of lanes is built for its instruction set and called only where the processor has it;
# products are never contracted into fused multiply-adds, so each operation rounds as the
# one-pixel loop's.
set_source_files_properties(deep/pixel_lanes_avx512.cpp PROPERTIES COMPILE_OPTIONS
    "-mavx512f;-ffp-contract=off")
set_source_files_properties(deep/pixel_lanes_avx2.cpp PROPERTIES COMPILE_OPTIONS
    "-mavx2;-ffp-contract=off")
