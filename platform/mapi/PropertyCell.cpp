/*
 * Turns stored property cells into MAPI property values, and Unix times into FileTime.
 * copyProperty finds a tag in a row and fills a PropValue. Strings and byte arrays go in memory
 * chained to root through MAPIAllocateMore, so they are released when root is freed.
 */
#include "platform/mapi/PropertyCell.h"

#include <algorithm>

#include "platform/mapi/Mapi.h"

namespace wce::mapi {

namespace {

// 100 ns intervals between 1601-01-01 and 1970-01-01.
constexpr std::int64_t kUnixEpochAsFileTime = 116444736000000000;

template <typename Unit>
const Unit* copyInto(const std::basic_string<Unit>& units, std::size_t count, void* root) {
  void* block = nullptr;
  // count is in units; at most count units are copied.
  if (failed(MAPIAllocateMore(static_cast<ULONG>(count * sizeof(Unit)), root, &block))) return nullptr;
  std::copy_n(units.data(), std::min(units.size(), count), static_cast<Unit*>(block));
  return static_cast<const Unit*>(block);
}

}  // namespace

// A time before 1601 or past the year 58000 is held to the first or the
// last time a FileTime holds.
FileTime fileTimeFromUnixMillis(std::int64_t millis) {
  constexpr auto epoch = static_cast<std::uint64_t>(kUnixEpochAsFileTime);
  std::uint64_t ticks = 0;
  if (millis >= 0) {
    const auto after = static_cast<std::uint64_t>(millis);
    // Past (UINT64_MAX - epoch) / 10000 milliseconds the sum would overflow, so the largest value
    // is held instead.
    ticks = after > (UINT64_MAX - epoch) / 10000 ? UINT64_MAX : epoch + after * 10000;
  } else {
    // Negating millis + 1 keeps INT64_MIN from overflowing; millis = -1 gives before = 1 and ticks
    // = epoch - 10000.
    const std::uint64_t before = static_cast<std::uint64_t>(-(millis + 1)) + 1;
    ticks = before >= epoch / 10000 ? 0 : epoch - before * 10000;
  }
  return FileTime{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
}

const PropertyCell* findCell(const PropertyRow& row, ULONG tag) {
  const auto found = std::find_if(row.begin(), row.end(), [tag](const PropertyCell& cell) { return cell.tag == tag; });
  return found == row.end() ? nullptr : &*found;
}

bool copyProperty(const PropertyRow& row, ULONG tag, void* root, PropValue& value) {
  const PropertyCell* cell = findCell(row, tag);
  if (!cell) {
    // A missing property still succeeds: the slot carries the error form of the tag and
    // MAPI_E_NOT_FOUND.
    value.tag = errorTag(tag);
    value.value.error = MAPI_E_NOT_FOUND;
    return true;
  }
  value.tag = tag;
  if (const auto* number = std::get_if<std::int32_t>(&cell->value)) {
    value.value.number = *number;
  } else if (const auto* time = std::get_if<FileTime>(&cell->value)) {
    value.value.time = *time;
  } else if (const auto* text = std::get_if<std::u16string>(&cell->value)) {
    value.value.unicode = copyInto(*text, text->size() + 1, root);
    return value.value.unicode != nullptr;
  } else {
    // Every other alternative is read as Bytes; std::get throws bad_variant_access if it is not.
    const Bytes& bytes = std::get<Bytes>(cell->value);
    void* block = nullptr;
    if (failed(MAPIAllocateMore(static_cast<ULONG>(bytes.size()), root, &block))) return false;
    std::copy(bytes.begin(), bytes.end(), static_cast<std::uint8_t*>(block));
    value.value.binary = MapiBinary{static_cast<ULONG>(bytes.size()), static_cast<std::uint8_t*>(block)};
  }
  return true;
}

}  // namespace wce::mapi
