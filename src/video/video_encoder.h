#pragma once
// H.264 in an MP4 file through FFmpeg's libraries, written through a CompleteFile: the film is
// in place only once it is complete.

#include "files/safe_write.h"
#include "render/picture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zentrova::video {

struct EncoderSettings {
    std::string encoder = "libx264";     // FFmpeg's name of the H.264 encoder
    std::string pixelFormat = "yuv420p"; // what players expect; "yuv444p" keeps every colour
    int crf = 18;                        // x264's constant quality; 0 is lossless
    std::string preset = "medium";
};

// The frame as the encoder receives it: the planes of `pixelFormat` one after the other, each
// row width bytes (chroma rows as the format sizes them), from the same conversion AddFrame uses.
// Empty for an unknown format.
std::vector<std::uint8_t> ConvertedPlanes(const Picture& frame, const std::string& pixelFormat);

// The message when FFmpeg has no encoder of that name.
std::string MissingEncoderMessage(const std::string& encoder);

class VideoEncoder {
public:
    // Starts a film of width x height pixels (even numbers) at `fps` frames a second into
    // `file`, which must stay alive and unCommitted until Finish. Null with `error` set when the
    // encoder is missing or cannot be opened, or the file cannot be written.
    static std::unique_ptr<VideoEncoder> Open(CompleteFile& file, int width, int height, int fps,
                                              const EncoderSettings& settings, std::string& error);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Encodes the next frame (width x height); "" or the reason it failed.
    std::string AddFrame(const Picture& frame);
    // Drains the encoder and ends the MP4 file; "" or the reason. The caller then commits the
    // file.
    std::string Finish();

    struct State;

private:
    explicit VideoEncoder(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

} // namespace zentrova::video
