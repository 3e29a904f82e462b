#include "support/talvir/video/picture.h"

#include <new>
#include <string>

extern "C" {
#include <libavutil/opt.h>
}

namespace talvir {
namespace {

// From 2, the finest, to 31.
constexpr int kJpegQuantiser = 2;

void DescribeSide(SwsContext* scaler, const std::string& side, const PictureFormat& format) {
  av_opt_set_int(scaler, (side + "w").c_str(), format.width, 0);
  av_opt_set_int(scaler, (side + "h").c_str(), format.height, 0);
  av_opt_set_int(scaler, (side + "_format").c_str(), format.pixels, 0);
  av_opt_set_int(scaler, (side + "_range").c_str(), format.fullRange, 0);
}

AVColorRange RangeOf(const PictureFormat& format) {
  return format.fullRange ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
}

}  // namespace

PictureFormat FormatOf(const AVFrame& picture) {
  // The decoder states full range twice, also by a pixel format that the scaler calls obsolete.
  const auto pixels = picture.format == AV_PIX_FMT_YUVJ420P
                          ? AV_PIX_FMT_YUV420P
                          : static_cast<AVPixelFormat>(picture.format);
  return {picture.width, picture.height, pixels, picture.color_range == AVCOL_RANGE_JPEG};
}

const AVFrame& PictureConverter::Convert(const AVFrame& picture, const PictureFormat& format) {
  const PictureFormat from = FormatOf(picture);
  if (from == format) return picture;
  if (from != from_ || format != to_) Prepare(from, format);
  sws_scale(scaler_.get(), picture.data, picture.linesize, 0, picture.height, converted_->data,
            converted_->linesize);
  return *converted_;
}

void PictureConverter::Prepare(const PictureFormat& from, const PictureFormat& to) {
  ScalerPtr scaler(sws_alloc_context());
  if (!scaler) throw std::bad_alloc();
  DescribeSide(scaler.get(), "src", from);
  DescribeSide(scaler.get(), "dst", to);
  av_opt_set_int(scaler.get(), "sws_flags", SWS_BILINEAR, 0);
  if (sws_init_context(scaler.get(), nullptr, nullptr) < 0) throw std::bad_alloc();

  FramePtr converted = NewFrame();
  converted->width = to.width;
  converted->height = to.height;
  converted->format = to.pixels;
  converted->color_range = RangeOf(to);
  AllocateBuffers(*converted);

  from_ = from;
  to_ = to;
  scaler_ = std::move(scaler);
  converted_ = std::move(converted);
}

PacketPtr EncodeImage(const AVFrame& picture, ImageType type) {
  const bool jpeg = type == ImageType::kJpeg;
  const PictureFormat format{picture.width, picture.height,
                             jpeg ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_BGR24, jpeg};
  const CodecPtr encoder = OpenCodec(
      avcodec_find_encoder(jpeg ? AV_CODEC_ID_MJPEG : AV_CODEC_ID_BMP), [&](AVCodecContext& codec) {
        codec.width = format.width;
        codec.height = format.height;
        codec.pix_fmt = format.pixels;
        codec.color_range = RangeOf(format);
        codec.time_base = {1, 1};
        codec.qmin = codec.qmax = kJpegQuantiser;
      });
  PictureConverter converter;
  return EncodeFrame(*encoder, converter.Convert(picture, format));
}

}  // namespace talvir
