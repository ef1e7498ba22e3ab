target_sources(zentrova_core PRIVATE
    navigation/deep_zoom_texts.cpp
    navigation/pan.cpp
    navigation/sci_text.cpp
    navigation/view_history.cpp
    navigation/zoom.cpp
)
