// Raster kernels beside their pixman (and memcpy, std::fill) peers; prints
// how many times faster the raster kernel is than each peer. Run with
// --benchmark_repetitions to compare medians.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <pixman.h>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "microedition/raster/RasterPalette.h"
#include "microedition/raster/RasterSurface.h"

using namespace qel::raster;

namespace {

// A width and height in pixels. name() gives the "240x320" form that ends every registered
// benchmark name, and so every name in the ratio pairs.
struct Size {
  int32_t w;
  int32_t h;
  std::string name() const { return std::to_string(w) + "x" + std::to_string(h); }
};

// Screen sizes are drawn whole at the origin, while sprites are drawn at shifting spots on a 240 x
// 320 screen.
const Size kScreens[] = {{240, 320}, {480, 640}};
const Size kSprites[] = {{16, 16}, {32, 32}};

// Covers every byte of every row, stride padding included, with a fixed pattern, so every run of
// the benchmark sees the same pixels.
void fillPattern(RasterSurface& s) {
  auto* bytes = static_cast<uint8_t*>(s.pixels());
  for (int64_t i = 0; i < int64_t{s.stride()} * s.height(); ++i) {
    bytes[i] = static_cast<uint8_t>(i * 37 + (i >> 7));
  }
}

// A sprite with a transparent (key-coloured) border and varied alpha.
void fillSprite(RasterSurface& s) {
  // The pattern supplies the colour bits. The loop then overwrites the two-pixel border and, for
  // ARGB8888, the alpha byte.
  fillPattern(s);
  for (int32_t y = 0; y < s.height(); ++y) {
    for (int32_t x = 0; x < s.width(); ++x) {
      const bool border = x < 2 || y < 2 || x >= s.width() - 2 || y >= s.height() - 2;
      auto* row = static_cast<uint8_t*>(s.pixels()) + y * s.stride();
      // Only the RGB565 border gets the key colour; inner RGB565 pixels keep the pattern, and
      // formats other than these two stay as patterned.
      if (s.format() == PF_RGB565 && border) {
        reinterpret_cast<uint16_t*>(row)[x] = 0xF81F;
      } else if (s.format() == PF_ARGB8888) {
        uint32_t& p = reinterpret_cast<uint32_t*>(row)[x];
        // The low 24 bits keep the pattern and the top byte becomes alpha: 0 on the border, 0x80
        // where x is a multiple of 3, 0xFF elsewhere. So x = 3 gives 0x80 and x = 4 gives 0xFF.
        p = (p & 0xFFFFFF) | (border ? 0u : (x % 3 == 0 ? 0x80000000u : 0xFF000000u));
      }
    }
  }
}

// Surfaces are made once per format, size and use and kept for the run, so
// that a kernel and its peers work on the same memory: where the heap puts a
// buffer, and how its pages are mapped, weighs on them alike.
enum class Use { Source, Sprite, Dest };

// Returns the one surface for this format, size and use, made on first request. The map owns it
// until exit, and std::map never moves its nodes, so returned references stay valid. Dest surfaces
// are not filled here: the 240 x 320 Dest is shared by screen and sprite benchmarks and holds
// whatever was drawn last.
RasterSurface& kept(PixelFormat format, Size size, Use use) {
  static std::map<std::tuple<PixelFormat, int32_t, int32_t, Use>, std::unique_ptr<RasterSurface>> surfaces;
  std::unique_ptr<RasterSurface>& surface = surfaces[{format, size.w, size.h, use}];
  if (!surface) {
    surface = std::make_unique<RasterSurface>(format, size.w, size.h);
    if (use == Use::Source) {
      fillPattern(*surface);
    } else if (use == Use::Sprite) {
      fillSprite(*surface);
    }
  }
  return *surface;
}

// Wraps the surface's own pixels with its byte stride, so pixman works on the very memory the
// raster kernel uses. Each caller unrefs the image after its loop.
pixman_image_t* wrap(const RasterSurface& s, pixman_format_code_t code) {
  return pixman_image_create_bits(code, s.width(), s.height(), static_cast<uint32_t*>(s.pixels()), s.stride());
}

// Items are pixels, so the rate shown is pixels per second: iterations times the pixels one
// iteration touches.
void setPixels(benchmark::State& state, int64_t pixels) { state.SetItemsProcessed(state.iterations() * pixels); }

// A fill of the whole surface, or of all but a border: the rows of an inset
// fill start off any block boundary.
struct Fill {
  Size size;
  int32_t border;
  // The border comes off both sides: 240 x 320 with border 3 leaves 234 x 314, which is 73476
  // pixels.
  int32_t width() const { return size.w - 2 * border; }
  int32_t height() const { return size.h - 2 * border; }
  int64_t pixels() const { return int64_t{width()} * height(); }
};

void fill565Raster(benchmark::State& state, Fill fill) {
  RasterSurface& dest = kept(PF_RGB565, fill.size, Use::Dest);
  uint32_t colour = 0;
  for (auto _ : state) {
    // The colour argument changes every iteration rather than repeating one constant fill.
    dest.fillRect(fill.border, fill.border, fill.width(), fill.height(), colour += 0x010203);
    benchmark::ClobberMemory();
  }
  setPixels(state, fill.pixels());
}

void fill565Pixman(benchmark::State& state, Fill fill) {
  RasterSurface& dest = kept(PF_RGB565, fill.size, Use::Dest);
  uint32_t colour = 0;
  for (auto _ : state) {
    // pixman_fill takes the stride in 32-bit words, hence stride / 4, and 16 as the bits per
    // pixel. The colour is kept to its low 16 bits.
    pixman_fill(static_cast<uint32_t*>(dest.pixels()),
                dest.stride() / 4,
                16,
                fill.border,
                fill.border,
                fill.width(),
                fill.height(),
                (colour += 0x0103) & 0xFFFF);
    benchmark::ClobberMemory();
  }
  setPixels(state, fill.pixels());
}

// The anchor of a fill: std::fill along each row.
void fill565StdFill(benchmark::State& state, Fill fill) {
  RasterSurface& dest = kept(PF_RGB565, fill.size, Use::Dest);
  // The inset's first pixel lies border rows down and border pixels across at 2 bytes each; border
  // 3 with a 480-byte stride gives 3 * 482 = 1446 bytes.
  auto* const first = static_cast<uint8_t*>(dest.pixels()) + fill.border * (dest.stride() + 2);
  const bool whole = fill.border == 0;
  uint16_t colour = 0;
  for (auto _ : state) {
    colour += 0x0103;
    if (whole) {
      // With no border, one fill_n of width times height pixels runs from the first byte, instead
      // of going row by row.
      std::fill_n(reinterpret_cast<uint16_t*>(first), fill.pixels(), colour);
    } else {
      for (int32_t row = 0; row < fill.height(); ++row) {
        // Each inset row is filled on its own, stepping by the stride so the border columns stay
        // untouched.
        std::fill_n(reinterpret_cast<uint16_t*>(first + row * dest.stride()), fill.width(), colour);
      }
    }
    benchmark::ClobberMemory();
  }
  setPixels(state, fill.pixels());
}

void copy565Raster(benchmark::State& state, Size size) {
  RasterSurface& source = kept(PF_RGB565, size, Use::Source);
  RasterSurface& dest = kept(PF_RGB565, size, Use::Dest);
  for (auto _ : state) {
    // The whole source is drawn at the origin of an equally sized dest with no transform, which
    // makes it a plain copy.
    dest.drawSurface(0, 0, source, nullptr, RT_NONE);
    benchmark::ClobberMemory();
  }
  setPixels(state, int64_t{size.w} * size.h);
}

void copy565Memcpy(benchmark::State& state, Size size) {
  RasterSurface& source = kept(PF_RGB565, size, Use::Source);
  RasterSurface& dest = kept(PF_RGB565, size, Use::Dest);
  for (auto _ : state) {
    // Copies stride times height bytes in one call, row padding included.
    std::memcpy(dest.pixels(), source.pixels(), static_cast<size_t>(source.stride()) * size.h);
    benchmark::ClobberMemory();
  }
  setPixels(state, int64_t{size.w} * size.h);
}

// Times one pixman composite per iteration: source and mask are read from their origin and written
// at x, y of the destination over size.w by size.h pixels.
void composite(benchmark::State& state, pixman_op_t op, pixman_image_t* src, pixman_image_t* mask, pixman_image_t* dst,
               int32_t x, int32_t y, Size size) {
  for (auto _ : state) {
    pixman_image_composite32(op, src, mask, dst, 0, 0, 0, 0, x, y, size.w, size.h);
    benchmark::ClobberMemory();
  }
  setPixels(state, int64_t{size.w} * size.h);
}

void copy565Pixman(benchmark::State& state, Size size) {
  RasterSurface& source = kept(PF_RGB565, size, Use::Source);
  RasterSurface& dest = kept(PF_RGB565, size, Use::Dest);
  pixman_image_t* src = wrap(source, PIXMAN_r5g6b5);
  pixman_image_t* dst = wrap(dest, PIXMAN_r5g6b5);
  // The SRC operator replaces the destination with the source, which is pixman's plain copy.
  composite(state, PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, size);
  pixman_image_unref(src);
  pixman_image_unref(dst);
}

// Sprites are drawn at a spread of positions on a 240 x 320 screen.
template <typename Draw>
void spriteLoop(benchmark::State& state, Size size, Draw draw) {
  int32_t n = 0;
  for (auto _ : state) {
    // The multipliers spread the spots and the modulus keeps the sprite wholly inside 240 x 320. A
    // 16 x 16 sprite at n = 7 lands at x = 259 % 224 = 35, y = 371 % 304 = 67.
    draw((n * 37) % (240 - size.w), (n * 53) % (320 - size.h));
    ++n;
    benchmark::ClobberMemory();
  }
  setPixels(state, int64_t{size.w} * size.h);
}

void copy565Sprite(benchmark::State& state, Size size) {
  RasterSurface& sprite = kept(PF_RGB565, size, Use::Sprite);
  RasterSurface& screen = kept(PF_RGB565, {240, 320}, Use::Dest);
  spriteLoop(state, size, [&](int32_t x, int32_t y) { screen.drawSurface(x, y, sprite, nullptr, RT_NONE); });
}

// The anchor of a plain sprite blit: a memcpy of each of its rows into the screen.
void copy565SpriteRows(benchmark::State& state, Size size) {
  RasterSurface& sprite = kept(PF_RGB565, size, Use::Sprite);
  RasterSurface& screen = kept(PF_RGB565, {240, 320}, Use::Dest);
  auto* const screenBytes = static_cast<uint8_t*>(screen.pixels());
  const auto* const spriteBytes = static_cast<const uint8_t*>(sprite.pixels());
  const auto rowBytes = static_cast<size_t>(size.w) * 2;
  spriteLoop(state, size, [&](int32_t x, int32_t y) {
    // Two bytes per RGB565 pixel: sprite row `row` goes to screen row y + row at column x, with
    // each surface stepped by its own stride.
    for (int32_t row = 0; row < size.h; ++row)
      std::memcpy(screenBytes + (y + row) * screen.stride() + x * 2, spriteBytes + row * sprite.stride(), rowBytes);
  });
}

void keyed565Raster(benchmark::State& state, Size size, RasterTransform transform) {
  RasterSurface& sprite = kept(PF_RGB565, size, Use::Sprite);
  RasterSurface& screen = kept(PF_RGB565, {240, 320}, Use::Dest);
  spriteLoop(state, size, [&](int32_t x, int32_t y) {
    // 0xFF00FF is the key passed for the sprite's key-coloured border. The transform argument lets
    // the same loop time the mirrored draw.
    screen.drawSurfaceKeyed(x, y, sprite, 0xFF00FF, nullptr, transform, 0.0f);
  });
}

void maskedRaster(benchmark::State& state, Size size) {
  RasterSurface& sprite = kept(PF_ARGB8888, size, Use::Sprite);
  // The screen is at least 240 x 320 and grows to fit a screen-sized sprite, so 480 x 640 fits; at
  // 240 x 320 it is the shared Dest surface.
  RasterSurface& screen = kept(PF_RGB565, {std::max(240, size.w), std::max(320, size.h)}, Use::Dest);
  // Sprites wider than 32 are the screen sizes; they are drawn whole at the origin each iteration
  // instead of being moved about.
  if (size.w > 32) {
    for (auto _ : state) {
      screen.drawSurfaceMasked(0, 0, sprite, nullptr, 0xFF00FF, RT_NONE);
      benchmark::ClobberMemory();
    }
    setPixels(state, int64_t{size.w} * size.h);
    return;
  }
  spriteLoop(
      state, size, [&](int32_t x, int32_t y) { screen.drawSurfaceMasked(x, y, sprite, nullptr, 0xFF00FF, RT_NONE); });
}

void maskedPixman(benchmark::State& state, Size size) {
  RasterSurface& sprite = kept(PF_ARGB8888, size, Use::Sprite);
  RasterSurface& screen = kept(PF_RGB565, {std::max(240, size.w), std::max(320, size.h)}, Use::Dest);
  pixman_image_t* src = wrap(sprite, PIXMAN_a8r8g8b8);
  pixman_image_t* dst = wrap(screen, PIXMAN_r5g6b5);
  if (size.w > 32) {
    // Screen sizes composite once at the origin per iteration, the pixman peer timed against
    // drawSurfaceMasked on the same surfaces.
    composite(state, PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, size);
  } else {
    spriteLoop(state, size, [&](int32_t x, int32_t y) {
      pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, x, y, size.w, size.h);
    });
  }
  pixman_image_unref(src);
  pixman_image_unref(dst);
}

void blendRaster(benchmark::State& state, Size size) {
  RasterSurface& source = kept(PF_RGB565, size, Use::Source);
  RasterSurface& dest = kept(PF_RGB565, size, Use::Dest);
  for (auto _ : state) {
    // Alpha 128 with no key and no transform, over the whole dest each iteration.
    dest.drawSurfaceAlpha(0, 0, source, 128, nullptr, kNoKey, RT_NONE);
    benchmark::ClobberMemory();
  }
  setPixels(state, int64_t{size.w} * size.h);
}

void blendPixman(benchmark::State& state, Size size) {
  RasterSurface& source = kept(PF_RGB565, size, Use::Source);
  RasterSurface& dest = kept(PF_RGB565, size, Use::Dest);
  pixman_image_t* src = wrap(source, PIXMAN_r5g6b5);
  pixman_image_t* dst = wrap(dest, PIXMAN_r5g6b5);
  // A solid mask under OVER scales the opaque RGB565 source. Its alpha 0x8080 over 0xFFFF equals
  // 128 over 255, the raster kernel's alpha.
  const pixman_color_t half{0, 0, 0, 0x8080};
  pixman_image_t* mask = pixman_image_create_solid_fill(&half);
  composite(state, PIXMAN_OP_OVER, src, mask, dst, 0, 0, size);
  pixman_image_unref(src);
  pixman_image_unref(mask);
  pixman_image_unref(dst);
}

// Collects the real time of every benchmark, the median of its repetitions
// when repeated, to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  // Keeps one time per name: the plain run when not repeated, otherwise the median aggregate, so
  // the mean, the stddev and the single repetitions are skipped.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (single || median) {
        // run_name.str() carries no aggregate suffix, so the key matches the names in the pairs.
        // All rows use the default time unit, so the ratios compare like with like.
        times_[run.run_name.str()] = run.GetAdjustedRealTime();
      }
    }
    // The console table is still printed as usual after the times are noted.
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios(const std::vector<std::pair<std::string, std::string>>& pairs) const {
    std::printf("\nSpeed of the raster kernel relative to its peer (above 1: raster is faster)\n");
    for (const auto& [ours, peer] : pairs) {
      const auto a = times_.find(ours);
      const auto b = times_.find(peer);
      // Pairs missing a time (filtered out or never run), or whose raster time is zero, are left
      // out. The ratio is peer over raster, so raster at 2 ms and pixman at 3 ms prints 1.500.
      if (a != times_.end() && b != times_.end() && a->second > 0) {
        std::printf("  %-40s vs %-40s %6.3f\n", ours.c_str(), peer.c_str(), b->second / a->second);
      }
    }
  }

private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::pair<std::string, std::string>> pairs;
  // Builds the two registered names: ("copy565", "240x320", "memcpy") pairs copy565/raster/240x320
  // with copy565/memcpy/240x320.
  auto pair = [&](const std::string& kernel, const std::string& size, const char* peer) {
    pairs.emplace_back(kernel + "/raster/" + size, kernel + "/" + peer + "/" + size);
  };
  for (const Size& s : kScreens) {
    const std::string n = s.name();
    // The inset fill's 3-pixel border makes each of its rows start 6 bytes past the row's start.
    for (const auto& [kernel, border] : {std::pair{"fill565", 0}, std::pair{"fill565inset", 3}}) {
      const std::string name = kernel;
      benchmark::RegisterBenchmark((name + "/raster/" + n).c_str(), fill565Raster, Fill{s, border});
      benchmark::RegisterBenchmark((name + "/pixman/" + n).c_str(), fill565Pixman, Fill{s, border});
      benchmark::RegisterBenchmark((name + "/stdfill/" + n).c_str(), fill565StdFill, Fill{s, border});
      pair(name, n, "pixman");
      pair(name, n, "stdfill");
    }
    benchmark::RegisterBenchmark(("copy565/raster/" + n).c_str(), copy565Raster, s);
    benchmark::RegisterBenchmark(("copy565/pixman/" + n).c_str(), copy565Pixman, s);
    benchmark::RegisterBenchmark(("copy565/memcpy/" + n).c_str(), copy565Memcpy, s);
    benchmark::RegisterBenchmark(("blend565/raster/" + n).c_str(), blendRaster, s);
    benchmark::RegisterBenchmark(("blend565/pixman/" + n).c_str(), blendPixman, s);
    benchmark::RegisterBenchmark(("masked8888/raster/" + n).c_str(), maskedRaster, s);
    benchmark::RegisterBenchmark(("masked8888/pixman/" + n).c_str(), maskedPixman, s);
    pair("copy565", n, "pixman");
    pair("copy565", n, "memcpy");
    pair("blend565", n, "pixman");
    pair("masked8888", n, "pixman");
  }
  for (const Size& s : kSprites) {
    const std::string n = s.name();
    benchmark::RegisterBenchmark(("keyed565/raster/" + n).c_str(), keyed565Raster, s, RT_NONE);
    benchmark::RegisterBenchmark(("sprite565/raster/" + n).c_str(), copy565Sprite, s);
    benchmark::RegisterBenchmark(("sprite565/memcpy/" + n).c_str(), copy565SpriteRows, s);
    // Both names here are raster kernels: the ratio is keyed time over plain-copy time, so above 1
    // means the plain copy is faster.
    pairs.emplace_back("sprite565/raster/" + n, "keyed565/raster/" + n);
    pair("sprite565", n, "memcpy");
    // The mirrored keyed draw is registered without a pair, so it shows only in the console table.
    benchmark::RegisterBenchmark(("keyed565mirrored/raster/" + n).c_str(), keyed565Raster, s, RT_MIRROR_X);
    benchmark::RegisterBenchmark(("masked8888/raster/" + n).c_str(), maskedRaster, s);
    benchmark::RegisterBenchmark(("masked8888/pixman/" + n).c_str(), maskedPixman, s);
    pair("masked8888", n, "pixman");
  }
  // Every benchmark is registered before Initialize parses the flags. A filter then picks among
  // them when they run, and printRatios drops any pair left without times.
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios(pairs);
  benchmark::Shutdown();
  return 0;
}
