/*
 * Encodes pictures as H.264 in an MP4 through FFmpeg's libraries, sending every byte the muxer
 * produces to a CompleteFile through a custom I/O context. Open fills a State in a fixed order:
 * muxer, I/O context whose callbacks reach the file through the State pointer, encoder context,
 * stream, one reusable frame and packet, pixel conversion, and finally the header. AddFrame
 * converts each picture into that single frame and hands it to Encode, which writes every packet
 * the encoder returns. Finish drains the encoder, writes the trailer and flushes. A failed write
 * or seek keeps the file's own reason in writeError, so later FFmpeg failures are reported with
 * it.
 */
#include "video/video_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

#include <cerrno>
#include <cstring>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace zentrova::video {

namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The I/O context gathers output in a buffer of 64 KiB (65,536 bytes) before WritePacket passes it
// to the file.
constexpr int kIoBufferSize = 1 << 16;
// ConvertedPlanes and the encoder's frames both use these flags through MakeConversion, so the
// bytes ConvertedPlanes returns are the ones the encoder receives.
constexpr int kScaleFlags = SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT;

// Pictures hold 0x00BBGGRR: the bytes R, G, B, unused.
SwsContext* MakeConversion(int width, int height, AVPixelFormat to) {
    // Source and destination sizes are equal, so only the pixel format changes and nothing is
    // scaled. sws_getContext gives null when it cannot convert to `to`.
    return sws_getContext(width, height, AV_PIX_FMT_RGB0, width, height, to, kScaleFlags, nullptr,
                          nullptr, nullptr);
}

// The picture is a single packed plane with no row padding, 4 bytes per pixel; for example, a
// width of 1920 gives a stride of 7680. All rows from 0 to Height are converted into the frame's
// planes.
void Convert(SwsContext* conversion, const Picture& picture, AVFrame* frame) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(picture.Pixels().data());
    const std::uint8_t* source[1] = {bytes};
    const int stride[1] = {picture.Width() * 4};
    sws_scale(conversion, source, stride, 0, picture.Height(), frame->data, frame->linesize);
}

} // namespace

// Both lookups must succeed, or the name is unknown and the result is empty. If the conversion or
// the frame buffer fails, the result is also empty. Each plane's visible rows are copied without
// the frame's linesize padding. Example: a 5 x 3 yuv420p picture gives 15 Y bytes plus 3 x 2 = 6
// bytes each for U and V, 27 in all.
std::vector<std::uint8_t> ConvertedPlanes(const Picture& picture, const std::string& pixelFormat) {
    const AVPixelFormat format = av_get_pix_fmt(pixelFormat.c_str());
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(format);
    if (format == AV_PIX_FMT_NONE || !descriptor)
        return {};
    AVFrame* frame = av_frame_alloc();
    frame->format = format;
    frame->width = picture.Width();
    frame->height = picture.Height();
    std::vector<std::uint8_t> planes;
    SwsContext* conversion = MakeConversion(picture.Width(), picture.Height(), format);
    if (conversion && av_frame_get_buffer(frame, 0) == 0) {
        Convert(conversion, picture, frame);
        for (int p = 0; p < av_pix_fmt_count_planes(format); ++p) {
            // Only planes 1 and 2 shrink by the format's chroma shifts, rounding up. For yuv444p
            // the shifts are 0, so every plane is full size.
            const bool chroma = p == 1 || p == 2;
            const int w = chroma ? AV_CEIL_RSHIFT(picture.Width(), descriptor->log2_chroma_w)
                                 : picture.Width();
            const int h = chroma ? AV_CEIL_RSHIFT(picture.Height(), descriptor->log2_chroma_h)
                                 : picture.Height();
            for (int y = 0; y < h; ++y) {
                // The ptrdiff_t cast keeps y * linesize out of int arithmetic.
                const std::uint8_t* row = frame->data[p] + std::ptrdiff_t(y) * frame->linesize[p];
                planes.insert(planes.end(), row, row + w);
            }
        }
    }
    sws_freeContext(conversion);
    av_frame_free(&frame);
    return planes;
}

std::string MissingEncoderMessage(const std::string& encoder) {
    return "the video encoder \"" + encoder +
           "\" is not available: the FFmpeg libraries here are built without it";
}

// Everything one encoder owns. Open fills it step by step and returns early on failure, so the
// destructor frees whatever was allocated; the free calls used there accept members that are still
// null.
struct VideoEncoder::State {
    CompleteFile* file = nullptr;
    std::string writeError; // the file's reason when a write or seek failed
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scale = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    // The frame counter in the codec's time base of 1/fps, so frame n is stamped n/fps seconds.
    std::int64_t nextPts = 0;
    bool headerWritten = false;

    // The format context is freed before the I/O context its pb points at. The buffer is freed
    // through io->buffer rather than the pointer Open allocated, because the I/O context may have
    // replaced its buffer.
    ~State() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        sws_freeContext(scale);
        avcodec_free_context(&codec);
        if (format)
            avformat_free_context(format);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    // Called with the bytes the I/O context has gathered. On success it returns size. On failure
    // it keeps the file's reason and returns EIO, so the pending FFmpeg call fails and Reason
    // reports the file's text.
    static int WritePacket(void* opaque, std::uint8_t* buffer, int size) {
        auto* state = static_cast<State*>(opaque);
        const std::string reason =
            state->file->Write(std::span<const std::uint8_t>(buffer, std::size_t(size)));
        if (!reason.empty()) {
            state->writeError = reason;
            return AVERROR(EIO);
        }
        return size;
    }

    // Works on the file's descriptor directly. A negative descriptor fails with EIO.
    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
        auto* state = static_cast<State*>(opaque);
        const int fd = state->file->Descriptor();
        if (fd < 0)
            return AVERROR(EIO);
        // AVSEEK_SIZE asks only for the file's size, which fstat answers without moving the
        // position.
        if (whence & AVSEEK_SIZE) {
            struct stat info {};
            return ::fstat(fd, &info) == 0 ? std::int64_t(info.st_size) : AVERROR(errno);
        }
        // The AVSEEK_FORCE bit is masked off so lseek receives a plain whence.
        const off_t at = ::lseek(fd, off_t(offset), whence & ~AVSEEK_FORCE);
        if (at < 0) {
            state->writeError = std::strerror(errno);
            return AVERROR(errno);
        }
        return at;
    }

    // The reason for a failed call: the file's own when a write failed, else FFmpeg's.
    std::string Reason(int code) const { return writeError.empty() ? AvError(code) : writeError; }

    // Sends `input` (null to drain) and writes every packet the encoder gives back.
    std::string Encode(const AVFrame* input) {
        // A null input puts the encoder into draining. After that, receive returns EOF once every
        // held packet is out.
        int rc = avcodec_send_frame(codec, input);
        if (rc < 0)
            return "the encoder refused a frame: " + Reason(rc);
        for (;;) {
            rc = avcodec_receive_packet(codec, packet);
            // EAGAIN means the encoder wants more input, and EOF means it is fully drained; both
            // end this call normally.
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
                return "";
            if (rc < 0)
                return "the encoder failed: " + Reason(rc);
            // The muxer may have changed the stream's time base when it wrote the header, so
            // timestamps are converted from the codec's 1/fps to the stream's.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // This call takes the packet's data and leaves the packet blank, so the same packet is
            // reused by the next receive.
            rc = av_interleaved_write_frame(format, packet);
            if (rc < 0)
                return Reason(rc);
        }
    }
};

VideoEncoder::VideoEncoder(std::unique_ptr<State> state) : m_state(std::move(state)) {}

// Defined here, where State is complete, so that the unique_ptr can destroy it.
VideoEncoder::~VideoEncoder() = default;

std::unique_ptr<VideoEncoder> VideoEncoder::Open(CompleteFile& file, int width, int height, int fps,
                                                 const EncoderSettings& settings,
                                                 std::string& error) {
    error.clear();
    // The encoder's own statistics would fill a terminal; errors still show.
    av_log_set_level(AV_LOG_ERROR);
    // The encoder is checked before the file, so a missing encoder is reported first.
    const AVCodec* encoder = avcodec_find_encoder_by_name(settings.encoder.c_str());
    if (!encoder) {
        error = MissingEncoderMessage(settings.encoder);
        return nullptr;
    }
    if (!file.Error().empty()) {
        error = file.Error();
        return nullptr;
    }
    const AVPixelFormat pixelFormat = av_get_pix_fmt(settings.pixelFormat.c_str());
    if (pixelFormat == AV_PIX_FMT_NONE) {
        error = "unknown pixel format " + settings.pixelFormat;
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->file = &file;

    // The MP4 muxer is chosen by name; no filename is given because output goes through the custom
    // I/O.
    int rc = avformat_alloc_output_context2(&state->format, nullptr, "mp4", nullptr);
    if (rc < 0 || !state->format) {
        error = "no MP4 writer in the FFmpeg libraries: " + AvError(rc);
        return nullptr;
    }
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    // The opaque pointer is the State object itself. It stays valid after the unique_ptr moves
    // into the VideoEncoder, because the object itself does not move.
    state->io = avio_alloc_context(buffer, kIoBufferSize, 1, state.get(), nullptr,
                                   &State::WritePacket, &State::Seek);
    if (!state->io) {
        av_free(buffer);
        error = "not enough memory";
        return nullptr;
    }
    state->format->pb = state->io;
    // This tells libavformat that pb belongs to the caller, who frees it in ~State.
    state->format->flags |= AVFMT_FLAG_CUSTOM_IO;

    state->codec = avcodec_alloc_context3(encoder);
    if (!state->codec) {
        error = "not enough memory";
        return nullptr;
    }
    AVCodecContext* codec = state->codec;
    codec->width = width;
    codec->height = height;
    codec->time_base = AVRational{1, fps};
    codec->framerate = AVRational{fps, 1};
    codec->pix_fmt = pixelFormat;
    // A keyframe comes at most every two seconds; at 30 fps that is every 60 frames.
    codec->gop_size = 2 * fps;
    // The conversion below is BT.601 in the limited range; the file says so.
    codec->colorspace = AVCOL_SPC_SMPTE170M;
    codec->color_primaries = AVCOL_PRI_SMPTE170M;
    codec->color_trc = AVCOL_TRC_SMPTE170M;
    codec->color_range = AVCOL_RANGE_MPEG;
    if (state->format->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "preset", settings.preset.c_str(), 0);
    av_dict_set_int(&options, "crf", settings.crf, 0);
    // Films larger than 1920 x 1080 encode without look-ahead and B-frames: the encoder then
    // holds a few frames instead of dozens (a 4K film's peak drops by more than half), for a
    // file about a quarter larger.
    if (std::int64_t{width} * height > std::int64_t{1920} * 1080)
        av_dict_set(&options, "tune", "zerolatency", 0);
    rc = avcodec_open2(codec, encoder, &options);
    av_dict_free(&options);
    if (rc < 0) {
        error = "the video encoder \"" + settings.encoder + "\" cannot be opened: " + AvError(rc);
        return nullptr;
    }

    state->stream = avformat_new_stream(state->format, nullptr);
    if (!state->stream) {
        error = "not enough memory";
        return nullptr;
    }
    state->stream->time_base = codec->time_base;
    state->stream->avg_frame_rate = codec->framerate;
    // This must follow avcodec_open2, so that the stream also receives the extradata the global
    // header flag makes the encoder produce.
    avcodec_parameters_from_context(state->stream->codecpar, codec);

    state->frame = av_frame_alloc();
    state->packet = av_packet_alloc();
    if (!state->frame || !state->packet) {
        error = "not enough memory";
        return nullptr;
    }
    state->frame->format = pixelFormat;
    state->frame->width = width;
    state->frame->height = height;
    // The frame buffer is allocated once and reused for every picture.
    if (av_frame_get_buffer(state->frame, 0) < 0) {
        error = "not enough memory";
        return nullptr;
    }
    state->scale = MakeConversion(width, height, pixelFormat);
    if (!state->scale) {
        error = "the frames cannot be converted for the encoder";
        return nullptr;
    }

    // Writing the header may already pass bytes to WritePacket, so a failure is reported through
    // Reason.
    rc = avformat_write_header(state->format, nullptr);
    if (rc < 0) {
        error = state->Reason(rc);
        return nullptr;
    }
    state->headerWritten = true;
    // Uses new directly because the constructor is private and make_unique could not reach it.
    return std::unique_ptr<VideoEncoder>(new VideoEncoder(std::move(state)));
}

std::string VideoEncoder::AddFrame(const Picture& picture) {
    State& s = *m_state;
    if (picture.Width() != s.codec->width || picture.Height() != s.codec->height)
        return "a frame of the wrong size";
    // The encoder may still hold a reference to the previous picture's buffer; making the frame
    // writable gives it a fresh buffer instead of overwriting that one.
    int rc = av_frame_make_writable(s.frame);
    if (rc < 0)
        return AvError(rc);
    Convert(s.scale, picture, s.frame);
    s.frame->pts = s.nextPts++;
    return s.Encode(s.frame);
}

// Must be called once, after the last AddFrame. The trailer may seek back through Seek to complete
// the file's index.
std::string VideoEncoder::Finish() {
    State& s = *m_state;
    std::string reason = s.Encode(nullptr);
    if (!reason.empty())
        return reason;
    const int rc = av_write_trailer(s.format);
    if (rc < 0)
        return s.Reason(rc);
    // avio_flush returns nothing, so a failure in the last write shows only in writeError, which
    // is checked afterwards.
    avio_flush(s.io);
    if (!s.writeError.empty())
        return s.writeError;
    return "";
}

} // namespace zentrova::video
