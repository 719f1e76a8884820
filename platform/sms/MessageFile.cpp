/*
 * Converts inbox and outbox messages to and from their file form, and stores them as files.
 * Formatting builds the header lines and the blank line from a message, turning its UTF-16 into
 * UTF-8. Parsing passes the bytes through parseFile, which checks the header's shape and its set
 * of keys, and then converts each value strictly. writeMessageFile writes bytes under a fresh name
 * into a hidden temporary file, flushes it and renames it into place; deliverToInbox chains
 * formatting with that write for the inbox folder. Readers pick files with isMessageFileName and
 * load them with readMessageFile, which holds them to the same size limit that parsing uses.
 */
#include "platform/sms/MessageFile.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <map>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/files/Text.h"
#include "platform/sms/MessageFolders.h"
#include "platform/system/ClockSource.h"
#include "platform/system/WholeFile.h"

namespace wce {

namespace {

using Header = std::map<std::string, std::string, std::less<>>;

// header holds each key once, because parseFile refuses repeats; text is every byte after the
// blank line, unchanged.
struct ParsedFile {
  Header header;
  std::string text;
};

// Header lines run up to the first empty line, and every line, the empty one too, must end in '\n'
// or the file is refused. Example: "from: a\ndelivered: 5\n\nhi" gives two keys and the text "hi".
std::optional<ParsedFile> parseFile(std::string_view bytes, std::initializer_list<std::string_view> keys) {
  if (bytes.size() > kMaxMessageFileBytes) return std::nullopt;
  ParsedFile parsed;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = bytes.substr(at, end - at);
    at = end + 1;
    // A trailing CR is dropped so CR LF files read like LF ones; a line holding only "\r" counts
    // as the blank line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) break;
    const std::size_t colon = line.find(": ");
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view key = line.substr(0, colon);
    bool known = false;
    for (std::string_view k : keys) known = known || k == key;
    // Unknown and repeated keys both refuse the file. With both excluded, the size check below
    // passes only when every key in keys appeared.
    if (!known || parsed.header.count(key)) return std::nullopt;
    parsed.header.emplace(std::string(key), std::string(line.substr(colon + 2)));
  }
  if (parsed.header.size() != keys.size()) return std::nullopt;
  // The text may be empty and may hold further line breaks; it is not split.
  parsed.text = std::string(bytes.substr(at));
  return parsed;
}

template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole string must be the number: an empty string, a '+' sign, blanks or trailing
  // characters all give none.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<std::string> addressLine(std::u16string_view address) {
  // An address goes on one header line, so a line break in it would end that line early and break
  // the file's shape.
  if (address.empty() || address.find_first_of(u"\r\n") != std::u16string_view::npos) return std::nullopt;
  return toUtf8Lossy(address, U'\uFFFD');
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Stamped with the real time, not the installed clock, so that names stay
// unique across runs.
std::string uniqueName() {
  // The counter keeps names apart when one process writes two files in the same millisecond; the
  // process ID keeps apart processes that write at once.
  static std::atomic<std::uint64_t> sequence{0};
  return std::to_string(SystemClock().wallMillis()) + "-" + std::to_string(::getpid()) + "-" +
         std::to_string(++sequence) + ".sms";
}

void syncFolder(const std::filesystem::path& folder) {
  // Syncing the folder makes the rename itself durable, not only the file's bytes; a failure here
  // leaves the already renamed file in place.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> formatInboxMessage(const InboxMessage& message) {
  const auto sender = addressLine(message.sender);
  if (!sender) return std::nullopt;
  return "from: " + *sender + "\ndelivered: " + std::to_string(message.deliveredMillis) + "\n\n" +
         toUtf8Lossy(message.text, U'\uFFFD');
}

std::optional<InboxMessage> parseInboxMessage(std::string_view bytes) {
  const auto parsed = parseFile(bytes, {"from", "delivered"});
  if (!parsed) return std::nullopt;
  const auto sender = fromUtf8Strict(parsed->header.find("from")->second);
  const auto delivered = parseNumber<std::int64_t>(parsed->header.find("delivered")->second);
  const auto text = fromUtf8Strict(parsed->text);
  // An empty sender is refused, as formatInboxMessage never writes one.
  if (!sender || sender->empty() || !delivered || !text) return std::nullopt;
  return InboxMessage{*sender, *text, *delivered};
}

std::optional<std::string> formatOutboxMessage(const OutboxMessage& message) {
  const auto address = addressLine(message.address);
  if (!address) return std::nullopt;
  return "to: " + *address + "\ntype: " + (message.international ? "international" : "unknown") +
         "\nclass: " + std::to_string(message.messageClass) + "\nsent: " + std::to_string(message.sentMillis) + "\n\n" +
         toUtf8Lossy(message.text, U'\uFFFD');
}

std::optional<OutboxMessage> parseOutboxMessage(std::string_view bytes) {
  const auto parsed = parseFile(bytes, {"to", "type", "class", "sent"});
  if (!parsed) return std::nullopt;
  const std::string& type = parsed->header.find("type")->second;
  const auto address = fromUtf8Strict(parsed->header.find("to")->second);
  const auto messageClass = parseNumber<std::uint32_t>(parsed->header.find("class")->second);
  const auto sent = parseNumber<std::int64_t>(parsed->header.find("sent")->second);
  const auto text = fromUtf8Strict(parsed->text);
  // type must be one of the two words formatOutboxMessage writes; any other spelling refuses the
  // file.
  if (!address || address->empty() || (type != "international" && type != "unknown") || !messageClass || !sent ||
      !text) {
    return std::nullopt;
  }
  return OutboxMessage{*address, type == "international", *messageClass, *text, *sent};
}

bool isMessageFileName(const std::filesystem::path& name) {
  const std::string text = name.filename().string();
  // Names starting with '.' are the temporaries writeMessageFile has not yet renamed, so they are
  // never read as messages.
  return !text.empty() && text.front() != '.' && name.extension() == ".sms";
}

std::optional<std::string> readMessageFile(const std::filesystem::path& file) {
  return readWholeFile(file, kMaxMessageFileBytes).bytes;
}

std::optional<std::filesystem::path> writeMessageFile(const std::filesystem::path& folder, std::string_view bytes) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return std::nullopt;
  const std::string name = uniqueName();
  // The temporary is hidden and ends in ".tmp", so isMessageFileName passes it over until the
  // rename gives it its ".sms" name.
  const std::filesystem::path temporary = folder / ("." + name + ".tmp");
  const std::filesystem::path target = folder / name;
  // O_EXCL makes creation fail rather than reuse a file already at that name.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return std::nullopt;
  const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  // rename within one folder replaces the name in one step, so a reader sees either no file or the
  // whole file; on any failure the temporary is removed.
  if (!written || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return std::nullopt;
  }
  syncFolder(folder);
  return target;
}

std::optional<std::filesystem::path> deliverToInbox(const InboxMessage& message) {
  const auto folder = inboxFolder();
  const auto bytes = formatInboxMessage(message);
  if (!folder || !bytes) return std::nullopt;
  return writeMessageFile(*folder, *bytes);
}

}  // namespace wce
