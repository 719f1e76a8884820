#pragma once
// Zip archives patched byte by byte, for the readers of damaged archives.
// The archive has no comment: its end record closes it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <zlib.h>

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

// `value` as `size` little-endian bytes.
inline std::string littleEndianBytes(std::uint32_t value, int size) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
  return bytes;
}

// Adds a stored entry `name` holding `data` after every other entry, its
// record last in the central directory: a later entry of a name another
// entry has, as zip tools leave when they add to an archive.
inline void appendStoredEntry(std::string& zip, const std::string& name, const std::string& data) {
  const std::size_t endAt = zip.size() - 22;
  const std::uint32_t directoryAt = littleEndian(zip, endAt + 16, 4);
  const std::uint32_t directorySize = littleEndian(zip, endAt + 12, 4);
  const auto u16 = [](std::size_t v) { return littleEndianBytes(static_cast<std::uint32_t>(v), 2); };
  const auto u32 = [](std::size_t v) { return littleEndianBytes(static_cast<std::uint32_t>(v), 4); };
  const std::uint32_t crc =
      static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
  const std::string sizes = u32(crc) + u32(data.size()) + u32(data.size()) + u16(name.size());
  const std::string local = "PK\x03\x04" + u16(20) + u16(0) + u16(0) + u32(0) + sizes + u16(0) + name + data;
  const std::string central = "PK\x01\x02" + u16(20) + u16(20) + u16(0) + u16(0) + u32(0) + sizes + u16(0) + u16(0) +
                              u16(0) + u16(0) + u32(0) + u32(directoryAt) + name;
  const std::string directory = zip.substr(directoryAt, directorySize) + central;
  std::string end = zip.substr(endAt);
  const std::uint32_t entries = littleEndian(end, 10, 2) + 1;
  end.replace(8, 4, u16(entries) + u16(entries));
  end.replace(12, 8, u32(directory.size()) + u32(directoryAt + local.size()));
  zip = zip.substr(0, directoryAt) + local + directory + end;
}

}  // namespace nvtest
