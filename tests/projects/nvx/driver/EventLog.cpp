/*
 * Turns the running game's globals into a text log by polling: each observe call compares the game
 * state, the open dialog, the bottom line, the playing sounds and the saved user-folder records
 * with what it saw last time, and notes a line only on a change. Records are files under the user
 * folder, named by recordName, with their bytes shown by describeBytes. files_ holds the last
 * snapshot of them and changesTo compares a new snapshot against it. The constructor runs
 * observeFiles once and then clears the log, so records already on disk become the baseline rather
 * than log lines.
 */
#include "EventLog.h"

#include <cstdio>
#include <system_error>
#include <utility>

#include "ScenarioScripts.h"
#include "gamelib/PlayerInfo.h"
#include "gamelib/SoundManager.h"
#include "lang/DString.h"
#include "lang/DshortArray.h"
#include "nvx/src/game/StateMachine.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/windows/DialogWindow.h"
#include "platform/registry/KeyName.h"

using nvx::DialogWindow;
using nvx::GameState;
using nvx::LanguageTexts;
using nvx::StateMachine;

namespace {

// Keeps ASCII code units and turns every other unit into '?', so "Übung" becomes "?bung".
std::string narrow(std::u16string_view text) {
  std::string out;
  for (char16_t unit : text) out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  return out;
}

// Strips the folder and the extension, so "sfx/alarm.wav" gives "alarm"; without info or a file
// name it falls back to "#" and the index, such as "#7".
std::string soundName(int32_t index) {
  gamelib::PlayerInfoPtr info = GameState::sounds->info(index);
  if (!info || !info->fileName) return "#" + std::to_string(index);
  std::string name = narrow(info->fileName->view());
  if (const std::size_t slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name = name.substr(0, dot);
  return name;
}

// Encodes each UTF-16 unit on its own as one to three bytes; Ü (0xDC) is below 0x800 and gives
// 0xC3 0x9C. Null text gives an empty string.
std::string utf8(const qel::lang::DStringPtr& text) {
  std::string out;
  if (!text) return out;
  for (char16_t unit : text->view()) {
    if (unit < 0x80) {
      out.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (unit >> 6)));
      out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (unit >> 12)));
      out.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
  }
  return out;
}

// The quotes tell empty text ("") apart from missing text, which shows as "-".
std::string glyphText(const qel::lang::DshortArrayPtr& glyphs) {
  return glyphs ? "\"" + utf8(LanguageTexts::glyphsToString(glyphs)) + "\"" : "-";
}

std::string itemText(int16_t id) {
  // Negative ids are values rather than text ids and are shown as such, for example "value -3".
  if (id < 0) return "value " + std::to_string(id);
  return glyphText(LanguageTexts::getText(id));
}

// The open window's content in one line.
std::string dialogLine() {
  // Builds one line from the title and only those of body, items and soft keys that are set.
  std::string line = "dialog " + std::to_string(static_cast<int>(DialogWindow::dialogId)) + " title " +
                     glyphText(DialogWindow::titleText);
  if (DialogWindow::bodyText) line += " body " + glyphText(DialogWindow::bodyText);
  if (DialogWindow::itemIds) {
    line += " items";
    for (int32_t i = 0; i < DialogWindow::itemIds->length(); ++i) {
      const int16_t id = DialogWindow::itemIds->at(i);
      // An item as the window shows it, its values put in.
      line += (i ? " | " : " ") + (id < 0 ? itemText(id) : glyphText(DialogWindow::getItemText(i)));
    }
  }
  if (DialogWindow::softKeys) {
    line += " keys";
    for (int32_t i = 0; i < DialogWindow::softKeys->length(); ++i)
      line += (i ? " | " : " ") + itemText(DialogWindow::softKeys->at(i));
  }
  return line;
}

}  // namespace

std::string recordName(const std::filesystem::path& relative) {
  auto part = relative.begin();
  if (part == relative.end()) return {};
  // Files outside registry are named by their generic path, except .txt files, which are not
  // recorded.
  if (*part != "registry") return relative.extension() == ".txt" ? std::string() : relative.generic_string();
  // registry/<root key>/k.software/k.<company>/k.<application>/k.<store>/v.<id>
  if (++part == relative.end()) return {};
  std::vector<std::string> names;
  for (++part; part != relative.end(); ++part) {
    const std::string entry = part->string();
    // A single part without a k. or v. prefix rejects the whole path.
    if (entry.size() < 2 || (entry.rfind("k.", 0) != 0 && entry.rfind("v.", 0) != 0)) return {};
    names.push_back(narrow(wce::decodeKeyName(entry.substr(2))));
  }
  if (names.size() < 2 || relative.filename().string().rfind("v.", 0) != 0) return {};
  // Keeps the last key and the value, so registry/root/k.a/k.b/v.c gives "b/c" once the names are
  // decoded.
  return names[names.size() - 2] + "/" + names.back();
}

std::string describeBytes(const std::string& bytes) {
  // Up to 64 bytes are written as spaced hex pairs such as "01 ff"; longer contents become the
  // size and a 32-bit FNV-1a hash.
  if (bytes.size() > 64) {
    uint32_t hash = 2166136261u;
    for (unsigned char b : bytes) hash = (hash ^ b) * 16777619u;
    char text[64];
    std::snprintf(text, sizeof text, "%zu bytes, hash %08x", bytes.size(), hash);
    return text;
  }
  std::string out;
  for (unsigned char b : bytes) {
    char pair[4];
    // Four chars hold the space, two hex digits and the terminator.
    std::snprintf(pair, sizeof pair, "%s%02x", out.empty() ? "" : " ", b);
    out += pair;
  }
  return out.empty() ? "(empty)" : out;
}

EventLog::EventLog(std::filesystem::path userFolder) : user_(std::move(userFolder)), userChanges_(user_) {
  observeFiles();
  lines_.clear();
  recordsWritten_.clear();
}

void EventLog::observe() {
  observeState();
  observeDialog();
  observeLine();
  observeSounds();
  observeFiles();
}

std::string EventLog::text() const {
  std::string out;
  for (const std::string& line : lines_) out += line + "\n";
  return out;
}

void EventLog::observeState() {
  if (GameState::gameState != state_) {
    state_ = GameState::gameState;
    note("state " + std::to_string(state_));
  }
  // The first level seen is taken silently; only later changes are noted.
  if (GameState::levelNumber != level_) {
    if (levelSeen_) note("level " + std::to_string(GameState::levelNumber));
    level_ = GameState::levelNumber;
    levelSeen_ = true;
  }
  // Money is noted on the first observe even when it equals the initial money_.
  if (GameState::money != money_ || !moneySeen_) {
    money_ = GameState::money;
    moneySeen_ = true;
    note("money " + std::to_string(money_));
  }
  if (static_cast<int32_t>(GameState::pendingTransition) != transition_) {
    // Going from 0 to 5 notes "transition 5 requested", and going from 5 back to 0 notes
    // "transition 5 run".
    if (transition_ != 0) note("transition " + std::to_string(transition_) + " run");
    transition_ = static_cast<int32_t>(GameState::pendingTransition);
    if (transition_ != 0) note("transition " + std::to_string(transition_) + " requested");
  }
}

void EventLog::observeDialog() {
  if (GameState::gameState != GameState::stateDialog) {
    // Clearing on leaving the dialog state makes a reopened, identical dialog log again.
    dialog_.clear();
    return;
  }
  std::string line = dialogLine();
  if (line != dialog_) {
    dialog_ = line;
    // A new dialog line resets the selection baseline without noting a selection.
    selection_ = DialogWindow::selection;
    note(line);
    return;
  }
  if (DialogWindow::selection == selection_ || !DialogWindow::itemIds) return;
  selection_ = DialogWindow::selection;
  // A selection outside the items logs only its number.
  const bool item = selection_ >= 0 && selection_ < DialogWindow::itemIds->length();
  note("selection " + std::to_string(selection_) + (item ? " " + itemText(DialogWindow::itemIds->at(selection_)) : ""));
}

// A place's text is set for the line along the bottom; the bubble's painter
// moves the line into the bubble when it draws it.
void EventLog::observeLine() {
  const bool shown = GameState::gameState == GameState::stateMapScreen && !GameState::shopMode &&
                     GameState::tickerRunning && GameState::tickerText &&
                     GameState::tickerWidth != GameState::placeLineWidth;
  const std::string line = shown ? glyphText(GameState::tickerText) : std::string();
  // When the line is hidden, line_ becomes empty without a note, so the same text shown again is
  // logged once more.
  if (line == line_) return;
  line_ = line;
  if (shown) note("line " + line);
}

void EventLog::observeSounds() {
  if (!GameState::sounds) return;
  const int32_t count = GameState::sounds->soundCount();
  // Resizing keeps the existing flags; newly counted sounds start as not playing.
  playing_.resize(static_cast<std::size_t>(count), false);
  for (int32_t i = 0; i < count; ++i) {
    const bool now = GameState::sounds->isPlaying(i);
    if (now == playing_[static_cast<std::size_t>(i)]) continue;
    playing_[static_cast<std::size_t>(i)] = now;
    note(std::string("sound ") + (now ? "start " : "stop ") + soundName(i));
  }
}

void EventLog::observeFiles() {
  // The directory walk runs only when the watcher reports a change.
  if (!userChanges_.changed()) return;
  std::map<std::string, std::string> now = records();
  const RecordChanges changes = changesTo(now);
  for (const std::string& name : changes.written) {
    note("record " + name + ": " + describeBytes(now.at(name)));
    // Written names are also queued for takeRecordsWritten.
    recordsWritten_.push_back(name);
  }
  for (const std::string& name : changes.deleted) note("record " + name + " deleted");
  files_ = std::move(now);
}

// Hands out the queued names and leaves the queue empty.
std::vector<std::string> EventLog::takeRecordsWritten() { return std::exchange(recordsWritten_, {}); }

// Compares the disk with the last snapshot without updating files_ or logging anything.
std::vector<std::string> EventLog::recordsWrittenUnobserved() const { return changesTo(records()).written; }

std::map<std::string, std::string> EventLog::records() const {
  std::map<std::string, std::string> now;
  std::error_code error;
  // With the error_code overloads, a walk error ends the loop and returns what was gathered so
  // far; a missing folder gives an empty map.
  for (auto it = std::filesystem::recursive_directory_iterator(user_, error);
       !error && it != std::filesystem::recursive_directory_iterator();
       it.increment(error)) {
    if (!it->is_regular_file()) continue;
    const std::string name = recordName(it->path().lexically_relative(user_));
    if (!name.empty()) now[name] = contentOf(it->path());
  }
  return now;
}

EventLog::RecordChanges EventLog::changesTo(const std::map<std::string, std::string>& now) const {
  // Written means new or changed bytes, and deleted means in files_ but gone now; both come out in
  // name order because the maps are ordered.
  RecordChanges changes;
  for (const auto& [name, bytes] : now) {
    auto before = files_.find(name);
    if (before == files_.end() || before->second != bytes) changes.written.push_back(name);
  }
  for (const auto& [name, bytes] : files_)
    if (!now.count(name)) changes.deleted.push_back(name);
  return changes;
}
