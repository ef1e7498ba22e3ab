# Installs the build into a fresh prefix and checks that the desktop finds what it needs there:
# the programs, the desktop entry that opens .mnd and .kfr files, their MIME types and the icon.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P install_check.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

foreach(f bin/zentrova bin/zentrova-render bin/zentrova-film share/applications/zentrova.desktop
        share/mime/packages/zentrova.xml share/icons/hicolor/64x64/apps/zentrova.png)
    if(NOT EXISTS "${PREFIX}/${f}")
        message(FATAL_ERROR "not installed: ${f}")
    endif()
endforeach()

file(READ "${PREFIX}/share/applications/zentrova.desktop" desktop)
file(READ "${PREFIX}/share/mime/packages/zentrova.xml" mime)
foreach(pair "desktop|Exec=zentrova %f" "desktop|Icon=zentrova"
        "desktop|MimeType=application/x-zentrova-mnd;application/x-zentrova-kfr;"
        "mime|<mime-type type=\"application/x-zentrova-mnd\">" "mime|<glob pattern=\"*.mnd\"/>"
        "mime|<mime-type type=\"application/x-zentrova-kfr\">" "mime|<glob pattern=\"*.kfr\"/>")
    string(REPLACE "|" ";" parts "${pair}")
    list(GET parts 0 var)
    list(GET parts 1 text)
    string(FIND "${${var}}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${var} file lacks: ${text}")
    endif()
endforeach()

# A 64 x 64 PNG: the signature, then the IHDR width and height.
file(READ "${PREFIX}/share/icons/hicolor/64x64/apps/zentrova.png" head LIMIT 24 HEX)
if(NOT head STREQUAL "89504e470d0a1a0a0000000d494844520000004000000040")
    message(FATAL_ERROR "the icon is not a 64 x 64 PNG: ${head}")
endif()
