target_sources(zentrova_core PRIVATE
    engine/kernel_engine.cpp
    engine/path_choice.cpp
    engine/worker_pool.cpp
    engine/x87_loops.cpp
    engine/x87_paths.cpp
    engine/x87_periodic.cpp
)
