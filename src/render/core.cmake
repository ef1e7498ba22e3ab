target_sources(zentrova_core PRIVATE
    render/kernel.cpp
    render/passes.cpp
    render/picture.cpp
    render/start_checks.cpp
)
