target_sources(zentrova_core PRIVATE
    files/bmp_check.cpp
    files/decimal_text.cpp
    files/file_names.cpp
    files/file_read.cpp
    files/gradient_file.cpp
    files/julia_keys.cpp
    files/location_colouring.cpp
    files/location_fields.cpp
    files/location_keys.cpp
    files/location_text.cpp
    files/pasted_view.cpp
    files/png_check.cpp
    files/record_file.cpp
    files/safe_write.cpp
    files/temp_files.cpp
)
