/*
 * Turns H.264 streams, image files and decoded YUV planes into packed RGB pictures with FFmpeg,
 * and finds the nearest match among such pictures. Encoded input goes through Decode, which takes
 * one packet for each frame, so H.264 is first cut up by SplitFrames. Decoded planes and pictures
 * to be scaled skip that step. All of them end in ToRgb, so pictures of equal size have the same
 * layout and can be compared byte by byte.
 */
#include "tests/harness/pictures.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/os/process.h"
#include "tests/harness/files.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace test {
namespace {

constexpr int kRgbBytes = 3;

// The mean difference of a colour value, out of 255, up to which two pictures are the same one.
constexpr double kNear = 3;

// Holds an FFmpeg object whose free function takes the address of the pointer.
template <typename T>
std::shared_ptr<T> Own(T* object, void (*free)(T**)) {
  // The free function nulls the pointer it is given, here the deleter's own copy.
  return {object, [free](T* owned) { free(&owned); }};
}

// `picture` comes in with the wanted size and goes out with its pixels; `width` and `height` are
// those of the source, which is scaled when they differ.
Picture ToRgb(const std::uint8_t* const planes[4], const int strides[4], AVPixelFormat format,
              int width, int height, Picture picture) {
  // JPEG's full-range formats are obsolete in swscale, which says so on every use.
  av_log_set_level(AV_LOG_ERROR);
  SwsContext* scaler = sws_getContext(width, height, format, picture.width, picture.height,
                                      AV_PIX_FMT_RGB24, SWS_BILINEAR, nullptr, nullptr, nullptr);
  const int rowSizes[4] = {picture.width * kRgbBytes};
  const auto size = static_cast<std::size_t>(rowSizes[0] * picture.height);
  // The scaler may write beyond the last row, so the padding is there during the call only. A 4x2
  // picture has rows of 12 bytes and keeps 24.
  picture.rgb.resize(size + AV_INPUT_BUFFER_PADDING_SIZE);
  std::uint8_t* const rows[4] = {picture.rgb.data()};
  sws_scale(scaler, planes, strides, 0, height, rows, rowSizes);
  sws_freeContext(scaler);
  picture.rgb.resize(size);
  return picture;
}

std::vector<Picture> Decode(AVCodecID id, std::vector<VideoFrame> frames) {
  const AVCodec* codec = avcodec_find_decoder(id);
  const auto context = Own(avcodec_alloc_context3(codec), avcodec_free_context);
  const auto packet = Own(av_packet_alloc(), av_packet_free);
  const auto decoded = Own(av_frame_alloc(), av_frame_free);
  avcodec_open2(context.get(), codec, nullptr);

  std::vector<Picture> pictures;
  const auto send = [&](const AVPacket* next) {
    avcodec_send_packet(context.get(), next);
    // A packet may give no picture yet, or several, since the decoder holds some back for
    // reordering.
    while (avcodec_receive_frame(context.get(), decoded.get()) == 0) {
      pictures.push_back(ToRgb(decoded->data, decoded->linesize, context->pix_fmt, decoded->width,
                               decoded->height, {decoded->width, decoded->height}));
    }
  };
  for (VideoFrame& frame : frames) {
    // The size is taken before the padding is added, which the decoder may read but must not take
    // for data.
    packet->size = static_cast<int>(frame.bytes.size());
    frame.bytes.resize(frame.bytes.size() + AV_INPUT_BUFFER_PADDING_SIZE);
    packet->data = frame.bytes.data();
    send(packet.get());
  }
  // A null packet drains the decoder of the pictures it still holds.
  send(nullptr);
  return pictures;
}

// Both pictures must have the same size. Bytes 10, 20, 30 against 12, 20, 26 differ by 6 in sum,
// so by 2 in the mean.
double MeanDifference(const Picture& a, const Picture& b) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(a.rgb[i] - b.rgb[i]);
  return static_cast<double>(sum) / static_cast<double>(a.rgb.size());
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Picture& picture) {
  return out << "a picture of " << picture.width << 'x' << picture.height;
}

std::vector<std::uint8_t> ReadClip(const std::string& name) {
  auto bin = std::filesystem::path(os::ExePath()).parent_path();
  if (!exists(bin / "clips")) bin = bin.parent_path();  // the program has a folder of its own
  return ReadFile((bin / "clips" / name).string());
}

std::vector<VideoFrame> SplitFrames(std::span<const std::uint8_t> h264) {
  std::vector<std::uint8_t> padded(h264.begin(), h264.end());
  padded.resize(h264.size() + AV_INPUT_BUFFER_PADDING_SIZE);
  const auto context = Own(avcodec_alloc_context3(nullptr), avcodec_free_context);
  const std::shared_ptr<AVCodecParserContext> parser(av_parser_init(AV_CODEC_ID_H264),
                                                     av_parser_close);
  std::vector<VideoFrame> frames;
  // The parser gives up its last frame when it is called with nothing.
  for (int offset = 0, left = -1; left != 0;) {
    // Counts without the padding. If 1000 bytes are consumed as 600 and 400, `left` is 1000, 400
    // and then 0, and that last call flushes the parser and ends the loop.
    left = static_cast<int>(h264.size()) - offset;
    std::uint8_t* data = nullptr;
    int size = 0;
    offset += av_parser_parse2(parser.get(), context.get(), &data, &size, padded.data() + offset,
                               left, AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
    // No size means that the frame is not complete yet. The bytes are copied, as the parser may
    // reuse its buffer.
    if (size > 0) frames.push_back({{data, data + size}, parser->key_frame == 1});
  }
  return frames;
}

std::vector<Picture> DecodePictures(std::span<const std::uint8_t> h264) {
  return Decode(AV_CODEC_ID_H264, SplitFrames(h264));
}

std::optional<Picture> ReadPicture(const std::string& path) {
  const VideoFrame content{ReadFile(path)};
  if (content.bytes.empty()) return std::nullopt;
  // Whatever does not begin like a BMP is tried as JPEG; if that gives no picture, neither does
  // this function.
  const auto pictures =
      Decode(content.bytes[0] == 'B' ? AV_CODEC_ID_BMP : AV_CODEC_ID_MJPEG, {content});
  if (pictures.empty()) return std::nullopt;
  return pictures.front();
}

Picture ToPicture(const TalvirPicture& picture) {
  const std::uint8_t* const planes[4] = {picture.planes[0], picture.planes[1], picture.planes[2]};
  const int strides[4] = {picture.strides[0], picture.strides[1], picture.strides[2]};
  return ToRgb(planes, strides, AV_PIX_FMT_YUV420P, picture.width, picture.height,
               {picture.width, picture.height});
}

Picture Scaled(const Picture& picture, int width, int height) {
  std::vector<std::uint8_t> padded = picture.rgb;
  padded.resize(padded.size() + AV_INPUT_BUFFER_PADDING_SIZE);
  const std::uint8_t* const planes[4] = {padded.data()};
  const int strides[4] = {picture.width * kRgbBytes};
  return ToRgb(planes, strides, AV_PIX_FMT_RGB24, picture.width, picture.height, {width, height});
}

std::optional<std::size_t> FindPicture(std::span<const Picture> pictures, const Picture& picture) {
  std::optional<std::size_t> nearest;
  // Starting at the limit makes it exclusive: differences of 3, 2 and 2 give index 1, as a tie
  // keeps the earlier picture.
  double least = kNear;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (pictures[i].width != picture.width || pictures[i].height != picture.height) continue;
    if (const double difference = MeanDifference(pictures[i], picture); difference < least) {
      least = difference;
      nearest = i;
    }
  }
  return nearest;
}

}  // namespace test
