target_sources(zentrova_core PRIVATE
    engine/derivative_finish.cpp
    engine/kernel_engine.cpp
    engine/path_choice.cpp
    engine/processors.cpp
    engine/vector_bound.cpp
    engine/vector_lanes_avx2.cpp
    engine/vector_lanes_avx512.cpp
    engine/vector_lanes_sse2.cpp
    engine/worker_pool.cpp
    engine/x87_kernel.cpp
    engine/x87_loops.cpp
    engine/x87_paths.cpp
    engine/x87_periodic.cpp
)
# Each lane file is built for its own instruction set and called only where the processor has
# it; the files include nothing whose code another file could share.
set_source_files_properties(engine/vector_lanes_avx2.cpp PROPERTIES COMPILE_OPTIONS "-mavx2")
set_source_files_properties(engine/vector_lanes_avx512.cpp PROPERTIES COMPILE_OPTIONS "-mavx512f")
