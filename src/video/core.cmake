pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavcodec libavformat libswscale libavutil)
add_library(zentrova_video STATIC
    video/dive_plan.cpp
    video/frame_composer.cpp
    video/keyframe_draw.cpp
    video/video_encoder.cpp
    video/zoom_dive.cpp
)
target_link_libraries(zentrova_video PUBLIC zentrova_core PkgConfig::FFMPEG PRIVATE zentrova_warnings)
target_compile_options(zentrova_video PRIVATE -Wconversion)
# The frame composer samples whole frames: worth the vectoriser.
set_source_files_properties(video/frame_composer.cpp PROPERTIES COMPILE_OPTIONS -O3)
