/*
 * Converts between Samples and 16-bit PCM WAV files. write_wav builds the whole file in one string
 * and writes it in a single call; read_wav loads the whole file and walks its chunks until it
 * reaches the sample data. The put_ and get_ helpers assemble the format's little-endian numbers
 * byte by byte, so the host's byte order does not matter.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace soundgen {

namespace {

void put_u32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xffu);
}

void put_u16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xffu);
  out += static_cast<char>(v >> 8);
}

// Does no bounds check: the caller must make sure that four bytes exist from at.
std::uint32_t get_u32(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t get_u16(const std::vector<unsigned char>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

bool write_wav(const std::filesystem::path& path, const Samples& samples) {
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + data_bytes);
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 header bytes - 8 = 36.
  put_u32(out, 36 + data_bytes);
  out += "WAVEfmt ";
  put_u32(out, 16);
  put_u16(out, 1);  // PCM
  put_u16(out, 1);  // mono
  put_u32(out, kRate);
  put_u32(out, kRate * 2);
  put_u16(out, 2);
  put_u16(out, 16);
  out += "data";
  put_u32(out, data_bytes);
  for (float v : samples) {
    // Clamping keeps loud samples from wrapping round to the opposite sign in 16 bits. fmin
    // returns its other argument for a NaN, so a NaN comes out as 1.0.
    const double clamped = std::fmax(-1.0, std::fmin(1.0, static_cast<double>(v)));
    put_u16(out,
            static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0))));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

std::optional<Samples> read_wav(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
  // A file that could not be opened reads as empty and is turned away here too.
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
    return std::nullopt;
  }
  std::uint16_t channels = 0;
  bool pcm16 = false;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id(b.begin() + static_cast<std::ptrdiff_t>(at),
                         b.begin() + static_cast<std::ptrdiff_t>(at + 4));
    const std::size_t size = get_u32(b, at + 4);
    const std::size_t body = at + 8;
    // A data chunk may claim more bytes than the file holds and is cut to what is there; other
    // chunks that overrun reject the file.
    if (body + size > b.size() && id != "data") return std::nullopt;
    if (id == "fmt " && size >= 16) {
      const std::uint16_t format = get_u16(b, body);
      channels = get_u16(b, body + 2);
      const std::uint32_t rate = get_u32(b, body + 4);
      const std::uint16_t bits = get_u16(b, body + 14);
      // 0xFFFE: the extensible header some writers use for plain PCM too.
      pcm16 = (format == 1 || format == 0xFFFE) && bits == 16 && rate == kRate && channels > 0;
    } else if (id == "data") {
      // The format chunk has to come before the data; this also ensures that channels is not zero
      // in the division below.
      if (!pcm16) return std::nullopt;
      const std::size_t end = std::min(b.size(), body + size);
      // Rounds down to whole frames: 10 bytes of stereo give 10 / 4 = 2 frames.
      const std::size_t count = (end - body) / (2u * channels);
      Samples out(count);
      for (std::size_t i = 0; i < count; ++i) {
        double sum = 0.0;
        for (std::uint16_t c = 0; c < channels; ++c) {
          sum += static_cast<std::int16_t>(get_u16(b, body + 2 * (i * channels + c)));
        }
        out[i] = static_cast<float>(sum / channels / 32768.0);
      }
      return out;
    }
    // Chunks are padded to an even length, so a body of 5 bytes moves on by 8 + 5 + 1 = 14.
    at = body + size + (size & 1u);
  }
  return std::nullopt;
}

}  // namespace soundgen
