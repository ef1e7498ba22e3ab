target_sources(zentrova_core PRIVATE
    engine/kernel_engine.cpp
    engine/worker_pool.cpp
)
