#pragma once
// Zip archives patched byte by byte, for the readers of damaged archives.
// The archive has no comment: its end record closes it.

#include <cstddef>
#include <cstdint>
#include <string>

namespace nvtest {

// The little-endian field of `size` bytes at `at`.
inline std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<std::uint8_t>(bytes.at(at + i));
  return value;
}

// Calls patch(name, record offset) for each central directory record of zip.
template <class Patch>
void forEachCentralRecord(std::string& zip, Patch patch) {
  std::size_t at = littleEndian(zip, zip.size() - 22 + 16, 4);
  while (zip.compare(at, 4, "PK\x01\x02") == 0) {
    const std::size_t nameLength = littleEndian(zip, at + 28, 2);
    patch(zip.substr(at + 46, nameLength), at);
    at += 46 + nameLength + littleEndian(zip, at + 30, 2) + littleEndian(zip, at + 32, 2);
  }
}

// Flips the first data byte of the entry `name`: the entry is still listed,
// but cannot be read. False when zip has no such entry.
inline bool damageZipEntry(std::string& zip, const std::string& name) {
  bool found = false;
  forEachCentralRecord(zip, [&](const std::string& entry, std::size_t at) {
    if (entry != name) return;
    const std::size_t local = littleEndian(zip, at + 42, 4);
    zip[local + 30 + littleEndian(zip, local + 26, 2) + littleEndian(zip, local + 28, 2)] ^= 0x55;
    found = true;
  });
  return found;
}

}  // namespace nvtest
