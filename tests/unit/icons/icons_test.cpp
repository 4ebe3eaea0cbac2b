// Checks the generated icon files kept in host/icons against the layout the packaging and the
// Windows resource step rely on, and the 16-pixel icon against the host's window icon bytes.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The window icon as 16×16 RGBA pixels, top row first, four bytes each; the static_assert stops
// the build if the included data has any other length.
constexpr std::uint8_t kWindowIconRgba[] = {
#include "config/window_icon_rgba.inc"
};
static_assert(sizeof(kWindowIconRgba) == 16 * 16 * 4);

// Paths as the configuration lists them, relative to the host folder.
const std::filesystem::path kHostDir = VELMORA_HOST_DIR;

// A file that cannot be opened throws, and gtest reports the exception as a failure of the running
// test.
std::vector<std::uint8_t> ReadFile(const std::string& relative) {
  std::ifstream in(kHostDir / relative, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + (kHostDir / relative).string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Bounds-checked reads, so a malformed file fails the test instead of reading past its end.
class ByteView {
 public:
  ByteView(std::span<const std::uint8_t> data) : data_(data) {}

  std::size_t size() const { return data_.size(); }
  std::uint8_t at(std::size_t i) const {
    if (i >= data_.size()) throw std::out_of_range("read past the end of the data");
    return data_[i];
  }
  // Little-endian: at(i) is the low byte, so bytes 0x34 0x12 give 0x1234; le32 joins two le16
  // reads, low half first.
  std::uint32_t le16(std::size_t i) const { return at(i) | std::uint32_t{at(i + 1)} << 8; }
  std::uint32_t le32(std::size_t i) const { return le16(i) | le16(i + 2) << 16; }
  // Big-endian, as PNG and icns store their numbers: bytes 00 00 00 0D give 13.
  std::uint32_t be32(std::size_t i) const {
    return std::uint32_t{at(i)} << 24 | std::uint32_t{at(i + 1)} << 16 |
           std::uint32_t{at(i + 2)} << 8 | at(i + 3);
  }
  std::string tag(std::size_t i) const {
    return {static_cast<char>(at(i)), static_cast<char>(at(i + 1)), static_cast<char>(at(i + 2)),
            static_cast<char>(at(i + 3))};
  }
  ByteView sub(std::size_t offset, std::size_t length) const {
    // Comparing length with size - offset, rather than offset + length with size, keeps the check
    // from wrapping on huge values.
    if (offset > data_.size() || length > data_.size() - offset) {
      throw std::out_of_range("range past the end of the data");
    }
    return ByteView(data_.subspan(offset, length));
  }
  std::vector<std::uint8_t> bytes() const { return {data_.begin(), data_.end()}; }
  std::span<const std::uint8_t> span() const { return data_; }

 private:
  std::span<const std::uint8_t> data_;
};

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320; 0u - (crc & 1u) is all ones when the
// low bit is set and zero otherwise, so the polynomial is XORed in only then.
std::uint32_t Crc32(std::span<const std::uint8_t> data) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t byte : data) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

struct PngChunk {
  std::string type;
  ByteView body;
};

// Splits a PNG file into its chunks, checking the signature, each CRC and that the last chunk
// ends exactly at the end of the data.
std::vector<PngChunk> PngChunks(ByteView png) {
  static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                             '\r', '\n', 0x1A, '\n'};
  for (std::size_t i = 0; i < kSignature.size(); ++i) {
    if (png.at(i) != kSignature[i]) throw std::runtime_error("bad PNG signature");
  }
  std::vector<PngChunk> chunks;
  std::size_t pos = kSignature.size();
  // Each chunk is a 4-byte length, a 4-byte type, the body and a 4-byte CRC, so a chunk of length
  // L takes 12 + L bytes; a 13-byte IHDR moves pos from 8 to 33.
  while (pos < png.size()) {
    const std::uint32_t length = png.be32(pos);
    // The CRC covers type and body together, hence the span from pos + 4 with 4 + length bytes;
    // sub and be32 throw if the chunk runs past the data.
    const ByteView typed = png.sub(pos + 4, 4 + std::size_t{length});
    if (Crc32(typed.span()) != png.be32(pos + 8 + length)) {
      throw std::runtime_error("bad CRC in PNG chunk " + png.tag(pos + 4));
    }
    chunks.push_back({png.tag(pos + 4), typed.sub(4, length)});
    pos += 12 + std::size_t{length};
  }
  return chunks;
}

struct PngHeader {
  std::uint32_t width, height;
  std::uint8_t depth, colour_type, compression, filter, interlace;
};

PngHeader ReadPngHeader(ByteView png) {
  const std::vector<PngChunk> chunks = PngChunks(png);
  // The body holds width and height as 4 big-endian bytes each, then five one-byte fields: 13
  // bytes in all.
  if (chunks.empty() || chunks.front().type != "IHDR" || chunks.front().body.size() != 13) {
    throw std::runtime_error("PNG does not start with a 13-byte IHDR");
  }
  const ByteView ihdr = chunks.front().body;
  return {ihdr.be32(0), ihdr.be32(4), ihdr.at(8), ihdr.at(9),
          ihdr.at(10),  ihdr.at(11),  ihdr.at(12)};
}

struct IcoEntry {
  std::uint32_t width_byte, height_byte, colours, reserved, planes, bit_count, size, offset;
};

IcoEntry ReadIcoEntry(ByteView ico, std::size_t index) {
  // An ICO file starts with a 6-byte header (reserved, type, count) followed by one 16-byte entry
  // per image, so entry 2 starts at 6 + 32 = 38.
  const std::size_t at = 6 + 16 * index;
  return {ico.at(at),       ico.at(at + 1),   ico.at(at + 2),   ico.at(at + 3),
          ico.le16(at + 4), ico.le16(at + 6), ico.le32(at + 8), ico.le32(at + 12)};
}

// Offset and size from the directory entry cut the image out of the whole file; sub throws if they
// point past its end.
ByteView IcoImage(ByteView ico, std::size_t index) {
  const IcoEntry entry = ReadIcoEntry(ico, index);
  return ico.sub(entry.offset, entry.size);
}

// Sides of the bitmap images at entries 0 to 2; entry 3 is the PNG.
constexpr std::array<std::uint32_t, 3> kBitmapSides = {16, 32, 128};

TEST(IcoFile, DirectoryListsFourImagesBackToBack) {
  const std::vector<std::uint8_t> file = ReadFile("icons/icon.ico");
  const ByteView ico(file);
  EXPECT_EQ(ico.le16(0), 0u);  // reserved
  EXPECT_EQ(ico.le16(2), 1u);  // icon, not cursor
  ASSERT_EQ(ico.le16(4), 4u);

  struct Expected {
    std::uint32_t side_byte;
    std::uint32_t size;  // 0: a PNG whose size depends on the artwork
  };
  // A bitmap takes 40 + side²·4 + mask bytes: 16 px gives 40 + 1024 + 64 = 1128, 32 px gives 40 +
  // 4096 + 128 = 4264, and 128 px gives 40 + 65536 + 2048 = 67624. The side byte of 0 belongs to
  // the 256-pixel PNG.
  constexpr std::array<Expected, 4> kExpected = {{{16, 1128}, {32, 4264}, {128, 67624}, {0, 0}}};
  // The first image starts right after the header and four entries, at 6 + 64 = 70; each later
  // image must start where the one before it ends, and the last must end at the end of the file.
  std::uint32_t next_offset = 6 + 16 * 4;
  for (std::size_t i = 0; i < kExpected.size(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    const IcoEntry entry = ReadIcoEntry(ico, i);
    EXPECT_EQ(entry.width_byte, kExpected[i].side_byte);
    EXPECT_EQ(entry.height_byte, kExpected[i].side_byte);
    EXPECT_EQ(entry.colours, 0u);
    EXPECT_EQ(entry.reserved, 0u);
    EXPECT_EQ(entry.planes, 1u);
    EXPECT_EQ(entry.bit_count, 32u);
    if (kExpected[i].size != 0) {
      EXPECT_EQ(entry.size, kExpected[i].size);
    }
    EXPECT_EQ(entry.offset, next_offset);
    next_offset = entry.offset + entry.size;
  }
  EXPECT_EQ(next_offset, ico.size());
}

TEST(IcoFile, BitmapsHaveDoubledHeightAndMaskExactlyTheTransparentPixels) {
  const std::vector<std::uint8_t> file = ReadFile("icons/icon.ico");
  for (std::size_t index = 0; index < kBitmapSides.size(); ++index) {
    const std::uint32_t side = kBitmapSides[index];
    SCOPED_TRACE(std::to_string(side) + " px");
    const ByteView dib = IcoImage(ByteView(file), index);

    // These are the 40-byte header's fields: header size, width, a height doubled because the
    // colour rows and the mask rows are counted together, one plane, 32 bits per pixel, no
    // compression, side²·4 image bytes, 2835 pixels per metre each way, and no palette.
    EXPECT_EQ(dib.le32(0), 40u);
    EXPECT_EQ(dib.le32(4), side);
    EXPECT_EQ(dib.le32(8), side * 2);
    EXPECT_EQ(dib.le16(12), 1u);
    EXPECT_EQ(dib.le16(14), 32u);
    EXPECT_EQ(dib.le32(16), 0u);
    EXPECT_EQ(dib.le32(20), side * side * 4);
    EXPECT_EQ(dib.le32(24), 2835u);
    EXPECT_EQ(dib.le32(28), 2835u);
    EXPECT_EQ(dib.le32(32), 0u);
    EXPECT_EQ(dib.le32(36), 0u);

    // Mask rows are padded to whole 32-bit words: 16 px and 32 px give 4 bytes per row, 128 px
    // gives 16.
    const std::size_t mask_stride = (side + 31) / 32 * 4;
    const ByteView pixels = dib.sub(40, std::size_t{side} * side * 4);
    const ByteView mask = dib.sub(40 + pixels.size(), mask_stride * side);
    ASSERT_EQ(40 + pixels.size() + mask.size(), dib.size());

    std::size_t transparent = 0;
    std::size_t mismatches = 0;
    std::size_t hidden_colour = 0;
    for (std::size_t row = 0; row < side; ++row) {
      for (std::size_t x = 0; x < side; ++x) {
        const std::size_t pixel = (row * side + x) * 4;
        const bool clear = pixels.at(pixel + 3) == 0;
        // The mask has one bit per pixel, most significant bit first: x = 10 reads bit 7 - 2 = 5
        // of byte 1 in its row.
        const bool masked = ((mask.at(row * mask_stride + x / 8) >> (7 - x % 8)) & 1) != 0;
        transparent += clear;
        // A pixel counts as a mismatch when its alpha is zero but its mask bit is clear, or when
        // its mask bit is set but its alpha is not zero.
        mismatches += clear != masked;
        // Fully transparent pixels store no colour, so nothing can show through at the edges.
        hidden_colour += clear && (pixels.at(pixel) | pixels.at(pixel + 1) | pixels.at(pixel + 2));
      }
    }
    EXPECT_EQ(mismatches, 0u);
    EXPECT_EQ(hidden_colour, 0u);
    EXPECT_GT(transparent, 0u);  // the artwork has a transparent margin at every size
  }
}

TEST(IcoFile, LargestImageIsAMinimalPngOfTheFullSizeIcon) {
  const std::vector<std::uint8_t> file = ReadFile("icons/icon.ico");
  const ByteView png = IcoImage(ByteView(file), 3);

  std::vector<std::string> types;
  for (const PngChunk& chunk : PngChunks(png)) types.push_back(chunk.type);
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

  const PngHeader header = ReadPngHeader(png);
  EXPECT_EQ(header.width, 256u);
  EXPECT_EQ(header.height, 256u);
  // Depth 8 with colour type 6 means 8-bit RGBA; method 0 for compression and filter is the
  // standard one, and interlace 0 means none.
  EXPECT_EQ(header.depth, 8);
  EXPECT_EQ(header.colour_type, 6);
  EXPECT_EQ(header.compression, 0);
  EXPECT_EQ(header.filter, 0);
  EXPECT_EQ(header.interlace, 0);

  // The PNG stored inside the icon must be byte for byte the standalone 256-pixel file.
  EXPECT_EQ(png.bytes(), ReadFile("icons/128x128@2x.png"));
}

TEST(IcoFile, SmallestImageIsTheWindowIconWithAClearOuterRing) {
  const std::vector<std::uint8_t> file = ReadFile("icons/icon.ico");
  const ByteView dib = IcoImage(ByteView(file), 0);

  // Bottom-up BGRA in the icon, top-down RGBA in the window icon.
  std::vector<std::uint8_t> rgba;
  // Stored rows run bottom up, so output row y reads stored row 15 - y and swaps blue and red; y =
  // 0 reads row 15, starting at byte 40 + 15·16·4 = 1000.
  for (std::size_t y = 0; y < 16; ++y) {
    const std::size_t row = 15 - y;
    for (std::size_t x = 0; x < 16; ++x) {
      const std::size_t pixel = 40 + (row * 16 + x) * 4;
      rgba.insert(rgba.end(),
                  {dib.at(pixel + 2), dib.at(pixel + 1), dib.at(pixel), dib.at(pixel + 3)});
    }
  }
  EXPECT_EQ(rgba,
            std::vector<std::uint8_t>(std::begin(kWindowIconRgba), std::end(kWindowIconRgba)));

  for (std::size_t y = 0; y < 16; ++y) {
    for (std::size_t x = 0; x < 16; ++x) {
      // Only border pixels are checked here: each must have an alpha of zero.
      if (x == 0 || x == 15 || y == 0 || y == 15) {
        EXPECT_EQ(kWindowIconRgba[(y * 16 + x) * 4 + 3], 0) << "pixel " << x << "," << y;
      }
    }
  }
}

TEST(IconFiles, PackagingIconsExistWithTheirSizes) {
  struct PngFile {
    const char* path;
    std::uint32_t side;
    const char* icns_type;  // the entry of icon.icns that carries the same PNG
  };
  constexpr std::array<PngFile, 3> kPngs = {{{"icons/32x32.png", 32, "icp5"},
                                             {"icons/128x128.png", 128, "ic07"},
                                             {"icons/128x128@2x.png", 256, "ic08"}}};

  const std::vector<std::uint8_t> icns_file = ReadFile("icons/icon.icns");
  const ByteView icns(icns_file);
  ASSERT_EQ(icns.tag(0), "icns");
  // The file starts with the tag "icns" and a big-endian total length that must equal the file
  // size; each entry after it is a 4-byte type and a 4-byte length that counts those 8 bytes,
  // followed by the payload.
  ASSERT_EQ(icns.be32(4), icns.size());
  std::vector<std::string> icns_types;
  std::vector<std::vector<std::uint8_t>> icns_payloads;
  for (std::size_t pos = 8; pos < icns.size();) {
    const std::uint32_t length = icns.be32(pos + 4);
    // A length below 8 would make length - 8 wrap, and a length of 0 would leave pos where it is,
    // so the test stops here instead.
    ASSERT_GE(length, 8u) << "icns entry " << icns.tag(pos);
    icns_types.push_back(icns.tag(pos));
    icns_payloads.push_back(icns.sub(pos + 8, length - 8).bytes());
    pos += length;
  }
  ASSERT_EQ(icns_types, (std::vector<std::string>{"icp5", "ic07", "ic08"}));

  for (std::size_t i = 0; i < kPngs.size(); ++i) {
    SCOPED_TRACE(kPngs[i].path);
    const std::vector<std::uint8_t> png = ReadFile(kPngs[i].path);
    const PngHeader header = ReadPngHeader(ByteView(png));
    EXPECT_EQ(header.width, kPngs[i].side);
    EXPECT_EQ(header.height, kPngs[i].side);
    EXPECT_EQ(header.colour_type, 6);
    // Payloads are paired with the PNG files by position, which the type list checked above fixes
    // as icp5, ic07, ic08.
    EXPECT_EQ(icns_payloads[i], png) << "icns entry " << kPngs[i].icns_type;
  }

  EXPECT_FALSE(ReadFile("icons/icon.ico").empty());
}

}  // namespace
