target_sources(zentrova_core PRIVATE
    navigation/pan.cpp
    navigation/sci_text.cpp
    navigation/view_history.cpp
    navigation/zoom.cpp
)
