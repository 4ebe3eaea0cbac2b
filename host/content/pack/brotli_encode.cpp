/*
 * Compresses one file into a single brotli stream with the streaming encoder, handing over all
 * input at once under the finish operation and collecting output in growing chunks until the
 * encoder reports the stream complete.
 */
#include "content/pack/brotli_encode.hpp"

#include <brotli/encode.h>

#include <cstdint>
#include <memory>

namespace velmora::content::pack {
namespace {

struct EncoderDeleter {
  void operator()(BrotliEncoderState* state) const { BrotliEncoderDestroyInstance(state); }
};

constexpr std::uint32_t quality = 11;
constexpr std::uint32_t window_bits = 22;

}  // namespace

Result<std::string> brotli_compress(std::string_view plain) {
  // The streaming encoder, unlike the one-shot call, writes the same window header for
  // every input, including an empty one.
  const std::unique_ptr<BrotliEncoderState, EncoderDeleter> encoder(
      BrotliEncoderCreateInstance(nullptr, nullptr, nullptr));
  // Any failed setup step, including an encoder that could not be created, is reported as the same
  // setup error.
  if (!encoder || !BrotliEncoderSetParameter(encoder.get(), BROTLI_PARAM_QUALITY, quality) ||
      !BrotliEncoderSetParameter(encoder.get(), BROTLI_PARAM_LGWIN, window_bits)) {
    return Error{"cannot set up the brotli encoder"};
  }

  std::string stream;
  std::size_t available_in = plain.size();
  const auto* next_in = reinterpret_cast<const std::uint8_t*>(plain.data());
  // Under BROTLI_OPERATION_FINISH each call may consume input and emit output; looping on
  // IsFinished rather than on remaining input also drains the output still pending after all input
  // is used up.
  while (!BrotliEncoderIsFinished(encoder.get())) {
    constexpr std::size_t chunk = 16 * 1024;
    const std::size_t used = stream.size();
    stream.resize(used + chunk);
    std::size_t available_out = chunk;
    auto* next_out = reinterpret_cast<std::uint8_t*>(stream.data() + used);
    if (!BrotliEncoderCompressStream(encoder.get(), BROTLI_OPERATION_FINISH, &available_in,
                                     &next_in, &available_out, &next_out, nullptr)) {
      return Error{"brotli compression failed"};
    }
    stream.resize(used + chunk - available_out);
  }
  return stream;
}

}  // namespace velmora::content::pack
