#pragma once
// Pixels in system memory that start on a cache-line boundary, black at
// first, so the copies that read and write them run the same wherever the
// heap puts them.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tdlx {

class AlignedPixels {
public:
  static constexpr std::size_t kAlignment = 64;

  AlignedPixels() = default;
  explicit AlignedPixels(std::size_t count);

  std::uint16_t* data() { return pixels_.get(); }
  const std::uint16_t* data() const { return pixels_.get(); }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

private:
  struct AlignedDelete {
    void operator()(std::uint16_t* pixels) const;
  };

  std::unique_ptr<std::uint16_t[], AlignedDelete> pixels_;
  std::size_t count_ = 0;
};

}  // namespace tdlx
