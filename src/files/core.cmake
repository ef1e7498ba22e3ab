target_sources(zentrova_core PRIVATE
    files/bmp_check.cpp
    files/record_file.cpp
)
