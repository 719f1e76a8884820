/*
 * Decodes a PNG held in memory into a DImage through libpng. readHeader installs the memory
 * reader, size limits and transforms, and picks a Layout; decodePng then checks the size against
 * the decode budget and creates an image in the matching pixel format. readRows streams the rows
 * and storeRow converts each final row into the image's surface. Every libpng call sits in a
 * function with its own setjmp, so an error returns false and becomes an IO exception, while
 * PngRunGuard frees the libpng structures and the row buffer on every path.
 */
#include "microedition/lcdui/PngDecoder.h"

#include <csetjmp>
#include <cstdlib>
#include <png.h>

#include "lang/DExceptionBase.h"
#include "microedition/lcdui/DImage.h"
#include "microedition/lcdui/DecodeBudget.h"
#include "microedition/lcdui/MemoryReader.h"
#include "microedition/raster/DefaultRasterAllocator.h"
#include "microedition/raster/RasterPalette.h"
#include "microedition/raster/RasterSurface.h"

namespace qel::lcdui {

using qel::raster::RasterSurface;

namespace {

// The colour that fully transparent pixels of keyed images and transparent palette entries are
// written as.
constexpr uint32_t kKey = DImage::kKeyColour;
constexpr int32_t kMaxSide = qel::raster::DefaultRasterAllocator::kMaxSide;
// What libpng may allocate for one chunk it keeps: one row of the widest
// image at 16 bits a channel; IDAT is read as it streams.
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t{kMaxSide} * 8 + 1;
// Passed to png_set_chunk_cache_max, which caps how many ancillary chunks libpng stores.
constexpr png_uint_32 kMaxStoredChunks = 128;
// Every chunk but IHDR, PLTE, tRNS, IDAT and IEND is skipped unread. libpng
// would buffer some of them whole (text, pCAL, sCAL, sPLT), zero-filled at the
// length they claim before reading them: the chunk limit above only warns.
constexpr int kAllUnusedChunks = -1;

// Rgba: alpha kept; RgbKeyed: the colour key of a grey or RGB image turned
// into alpha, whose transparent pixels become the key colour.
enum class Layout { Indices, Rgb, Rgba, RgbKeyed };

// Everything the libpng calls touch: plain data only, so that a longjmp
// out of libpng skips no destructor.
struct PngRun {
  png_structp png = nullptr;
  png_infop info = nullptr;
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colourType = 0;
  int interlace = 0;
  bool keyed = false;
  // Each entry is 0xRRGGBB, with fully transparent entries holding kKey instead; only the first
  // paletteCount entries are set.
  uint32_t palette[256] = {};
  int paletteCount = 0;
  Layout layout = Layout::Rgb;
  // Rows read from libpng; allocated with calloc in readRows and freed by PngRunGuard.
  uint8_t* buffer = nullptr;
  // The created image's surface, which storeRow writes each finished row into.
  RasterSurface* surface = nullptr;
};

// Warnings are dropped, so only errors stop a decode.
void ignoreWarning(png_structp, png_const_charp) {}

// Jumps back to the setjmp of readHeader or readRows, which then return false; the message is not
// kept.
void raiseError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// A short read raises a libpng error, which reaches raiseError and so ends the decode as a
// failure.
void readFromMemory(png_structp png, png_bytep target, size_t count) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (reader->read(target, count) != count) png_error(png, "truncated");
}

// Keeps the top 5, 6 and 5 bits: (200, 100, 50) gives 25<<11 | 25<<5 | 6 = 52006.
uint16_t toRgb565(uint32_t r, uint32_t g, uint32_t b) {
  return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

// The palette with the fully transparent entries replaced by the key.
void readPalette(PngRun& run) {
  png_colorp colours = nullptr;
  int count = 0;
  // An image without PLTE ends up with an empty palette.
  if (!png_get_PLTE(run.png, run.info, &colours, &count)) count = 0;
  run.paletteCount = count < 256 ? count : 256;
  for (int i = 0; i < run.paletteCount; ++i)
    run.palette[i] = uint32_t{colours[i].red} << 16 | uint32_t{colours[i].green} << 8 | colours[i].blue;
  png_bytep alpha = nullptr;
  int transparentCount = 0;
  if (png_get_tRNS(run.png, run.info, &alpha, &transparentCount, nullptr) && alpha) {
    // tRNS entries past the palette are ignored, and only alpha 0 counts: a half-transparent entry
    // keeps its opaque colour.
    for (int i = 0; i < transparentCount && i < run.paletteCount; ++i) {
      if (alpha[i] == 0) {
        run.palette[i] = kKey;
        run.keyed = true;
      }
    }
  }
}

bool readHeader(PngRun& run, MemoryReader& reader, bool paletted) {
  // setjmp returns nonzero only after a libpng error longjmps here.
  if (setjmp(png_jmpbuf(run.png))) return false;
  png_set_read_fn(run.png, &reader, &readFromMemory);
  // Sides above kMaxSide make png_read_info raise an error, so they never reach the budget check.
  png_set_user_limits(run.png, kMaxSide, kMaxSide);
  png_set_chunk_malloc_max(run.png, kMaxChunkBytes);
  png_set_chunk_cache_max(run.png, kMaxStoredChunks);
  png_set_keep_unknown_chunks(run.png, PNG_HANDLE_CHUNK_NEVER, nullptr, kAllUnusedChunks);
  png_read_info(run.png, run.info);
  png_get_IHDR(
      run.png, run.info, &run.width, &run.height, &run.bitDepth, &run.colourType, &run.interlace, nullptr, nullptr);
  // A caller that asks for indices gets a failure on any non-palette image.
  if (paletted && run.colourType != PNG_COLOR_TYPE_PALETTE) return false;
  // Sixteen-bit samples are scaled to 8 bits, and 1-, 2- and 4-bit samples are unpacked to one
  // byte each, so every layout works on bytes.
  png_set_scale_16(run.png);
  png_set_packing(run.png);
  if (run.colourType == PNG_COLOR_TYPE_PALETTE) {
    readPalette(run);
    // Without paletted, the indices are looked up in the palette in storeRow and come out as
    // RGB565.
    run.layout = paletted ? Layout::Indices : Layout::Rgb;
  } else if (run.colourType == PNG_COLOR_TYPE_RGB_ALPHA) {
    run.layout = Layout::Rgba;
  } else {
    // A grey image with its own alpha channel never counts as keyed: that channel is stripped
    // below and the image decodes opaque.
    const bool colourKey =
        run.colourType != PNG_COLOR_TYPE_GRAY_ALPHA && png_get_valid(run.png, run.info, PNG_INFO_tRNS);
    if (colourKey) {
      png_set_tRNS_to_alpha(run.png);
      run.keyed = true;
    } else {
      png_set_strip_alpha(run.png);
    }
    if (run.colourType == PNG_COLOR_TYPE_GRAY || run.colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
      // Grey is widened to three channels so that grey and RGB images share the Rgb and RgbKeyed
      // paths.
      png_set_expand_gray_1_2_4_to_8(run.png);
      png_set_gray_to_rgb(run.png);
    }
    run.layout = colourKey ? Layout::RgbKeyed : Layout::Rgb;
  }
  // Must come before png_read_update_info so that libpng de-interlaces; readRows calls it again
  // for the pass count.
  png_set_interlace_handling(run.png);
  png_read_update_info(run.png, run.info);
  const int channels = png_get_channels(run.png, run.info);
  const int depth = png_get_bit_depth(run.png, run.info);
  // After the transforms a palette image must give one byte a pixel, RGBA and keyed images four,
  // and the rest three; any other shape fails.
  const int expected = run.colourType == PNG_COLOR_TYPE_PALETTE                       ? 1
                       : run.layout == Layout::Rgba || run.layout == Layout::RgbKeyed ? 4
                                                                                      : 3;
  return depth == 8 && channels == expected;
}

void storeRow(PngRun& run, png_uint_32 y, const uint8_t* row) {
  auto* target = static_cast<uint8_t*>(run.surface->pixels()) + static_cast<size_t>(y) * run.surface->stride();
  const png_uint_32 width = run.width;
  switch (run.layout) {
    case Layout::Indices:
      for (png_uint_32 x = 0; x < width; ++x) target[x] = row[x];
      break;
    case Layout::Rgba: {
      auto* pixels = reinterpret_cast<uint32_t*>(target);
      for (png_uint_32 x = 0; x < width; ++x, row += 4)
        pixels[x] = uint32_t{row[3]} << 24 | uint32_t{row[0]} << 16 | uint32_t{row[1]} << 8 | row[2];
      break;
    }
    case Layout::RgbKeyed: {
      auto* pixels = reinterpret_cast<uint16_t*>(target);
      for (png_uint_32 x = 0; x < width; ++x, row += 4)
        pixels[x] =
            row[3] == 0 ? toRgb565(kKey >> 16, kKey >> 8 & 0xFF, kKey & 0xFF) : toRgb565(row[0], row[1], row[2]);
      break;
    }
    case Layout::Rgb: {
      auto* pixels = reinterpret_cast<uint16_t*>(target);
      if (run.colourType == PNG_COLOR_TYPE_PALETTE) {
        for (png_uint_32 x = 0; x < width; ++x) {
          // Transparent entries already hold kKey, so they come out in the key colour.
          const uint32_t c = run.palette[row[x]];
          pixels[x] = toRgb565(c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF);
        }
      } else {
        for (png_uint_32 x = 0; x < width; ++x, row += 3) pixels[x] = toRgb565(row[0], row[1], row[2]);
      }
      break;
    }
  }
}

// Reads every pass; an interlaced image keeps all rows in the buffer so
// that later passes fill in earlier ones.
bool readRows(PngRun& run) {
  if (setjmp(png_jmpbuf(run.png))) return false;
  // Gives seven passes for an Adam7 image and one otherwise.
  const int passes = png_set_interlace_handling(run.png);
  const size_t rowBytes = png_get_rowbytes(run.png, run.info);
  // Without interlacing a single row is reused; with it every row is kept, because png_read_row
  // merges each pass into the row's earlier contents.
  const size_t rows = passes > 1 ? run.height : 1;
  run.buffer = static_cast<uint8_t*>(std::calloc(rows, rowBytes));
  if (!run.buffer) return false;
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < run.height; ++y) {
      // y is widened by the size_t multiplication, so the offset does not wrap in 32 bits.
      uint8_t* row = run.buffer + (passes > 1 ? y * rowBytes : 0);
      png_read_row(run.png, row, nullptr);
      // Only the last pass leaves a row complete, so earlier passes are not stored.
      if (pass == passes - 1) storeRow(run, y, row);
    }
  }
  return true;
}

// Destroys the libpng structures and the row buffer on every path.
class PngRunGuard {
public:
  explicit PngRunGuard(PngRun& run) : run_(run) {}
  ~PngRunGuard() {
    std::free(run_.buffer);
    // info may still be null if its creation failed; libpng is then given no info pointer to free.
    png_destroy_read_struct(&run_.png, run_.info ? &run_.info : nullptr, nullptr);
  }
  PngRunGuard(const PngRunGuard&) = delete;
  PngRunGuard& operator=(const PngRunGuard&) = delete;

private:
  PngRun& run_;
};

// Every decoding failure reaches the caller as this one IO exception, whatever its cause.
[[noreturn]] void fail() { qel::lang::throwException(qel::lang::ExceptionCode::IO); }

}  // namespace

DImagePtr decodePng(const uint8_t* data, size_t length, bool paletted) {
  PngRun run;
  MemoryReader reader{data, length, 0};
  // The handlers make every libpng error a longjmp and silence warnings.
  run.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &raiseError, &ignoreWarning);
  if (!run.png) fail();
  // The guard is created only once png exists, so it never destroys a null structure.
  PngRunGuard guard(run);
  run.info = png_create_info_struct(run.png);
  // The budget is checked after the header and before any pixel memory is asked for.
  if (!run.info || !readHeader(run, reader, paletted) || !fitsDecodeBudget(run.width, run.height)) fail();
  // Indices map to INDEX8 and Rgba to ARGB8888; Rgb and RgbKeyed both end as RGB565, with the key
  // standing in for transparency.
  const auto format = run.layout == Layout::Indices ? qel::raster::PF_INDEX8
                      : run.layout == Layout::Rgba  ? qel::raster::PF_ARGB8888
                                                    : qel::raster::PF_RGB565;
  DImagePtr image;
  try {
    image = DImage::createImageOfFormat(static_cast<int32_t>(run.width), static_cast<int32_t>(run.height), format);
  } catch (const qel::lang::DExceptionBase&) {
    fail();
  }
  // The image outlives run and the guard, so storeRow can keep writing into this surface.
  run.surface = &image->surface();
  if (!readRows(run)) fail();
  image->setKeyed(run.keyed);
  if (run.layout == Layout::Indices) {
    qel::raster::RasterPalette& palette = *image->surface().palette();
    for (int i = 0; i < run.paletteCount; ++i) palette.setEntry(i, run.palette[i]);
    // The indices only reach the surface's palette after all rows are read; its RGB565 cache is
    // then built from those entries.
    palette.buildCache(qel::raster::PF_RGB565);
  }
  return image;
}

}  // namespace qel::lcdui
