target_sources(zentrova_core PRIVATE
    render/column_ahead.cpp
    render/passes.cpp
    render/passes_none.cpp
    render/passes_normal.cpp
    render/passes_turbo.cpp
    render/plane_lattice.cpp
    render/pan_strips.cpp
    render/julia_preview.cpp
    render/deep_start.cpp
    render/auto_limit.cpp
    render/point_batch.cpp
    render/picture.cpp
    render/recolour_picture.cpp
    render/speed_test.cpp
    render/start_checks.cpp
    render/supersample.cpp
)
