target_sources(zentrova_core PRIVATE
    navigation/sci_text.cpp
    navigation/zoom.cpp
)
