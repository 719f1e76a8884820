/*
 * Loads the current language's numbered texts into the shared text cache, and converts between
 * glyph arrays and strings through the loaded alphabet. loadLanguage sets the font's glyphs per
 * row and opens the file. readLanguage then reads the mode byte and the alphabet, and passes each
 * entry in turn to cacheEntry, which caches it, skips it or applies it as a setting. getText
 * answers from the cache and otherwise calls readEntry, which reopens the file and walks it to the
 * entry. The font mode and alphabet set during loading decide how glyphs are read and mapped to
 * characters, so reads and conversions rely on loading having run first.
 */
#include "nvx/src/text/LanguageTexts.h"

#include <cstdio>
#include <string>

#include "gamelib/GameLib.h"
#include "gamelib/LangInfo.h"
#include "io/DInputStream.h"
#include "lang/DExceptionBase.h"
#include "lang/DInteger.h"
#include "lang/DShort.h"
#include "lang/DStringBuffer.h"
#include "lang/TextCodec.h"
#include "microedition/lcdui/DImage.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/text/TextState.h"

namespace nvx {

using qel::io::DDataInputStream;
using qel::io::DDataInputStreamPtr;
using qel::lang::DExceptionBase;
using qel::lang::DshortArray;
using qel::lang::DshortArrayPtr;
using qel::lang::DString;
using qel::lang::DStringPtr;
namespace ExceptionCode = qel::lang::ExceptionCode;

namespace {

// Highest entry number a DShort cache key holds.
constexpr int32_t lastEntryId = 32767;

}  // namespace

// The id sits between the prefix and the suffix; for example, id "x" gives "lng_x.dat".
DStringPtr LanguageTexts::fileOf(const DStringPtr& id) {
  return DString::concat(DString::concat(u"lng_", id), u".dat");
}

DStringPtr LanguageTexts::languageFileName() { return fileOf(gamelib::LangInfo::languageId(GameState::languageIndex)); }

// Loading sets wideTexts for mode 1, so modes 1 and 2 read two-byte glyphs and every other mode
// reads one byte per glyph.
bool LanguageTexts::wideGlyphs() { return TextState::wideTexts != 0 || TextState::fontMode == 2; }

int32_t LanguageTexts::readCount(DDataInputStream& in) {
  // The field is read as a signed 16-bit value. A count of 32768 or more therefore comes out
  // negative and is refused with the I/O exception instead of sizing an array.
  int32_t count = static_cast<int16_t>(in.readShort());
  if (count < 0) qel::lang::throwException(ExceptionCode::IO);
  return count;
}

DshortArrayPtr LanguageTexts::readGlyphs(DDataInputStream& in, int32_t count) {
  DshortArrayPtr glyphs = new DshortArray(count);
  bool wide = wideGlyphs();
  for (int32_t i = 0; i < count; ++i)
    glyphs->at(i) = static_cast<int16_t>(wide ? in.readShort() : in.readUnsignedByte());
  return glyphs;
}

void LanguageTexts::skipGlyphs(DDataInputStream& in, int32_t count) {
  // Two bytes per glyph when wide. A short skip means the data ended inside the entry.
  int64_t bytes = wideGlyphs() ? 2 * static_cast<int64_t>(count) : count;
  if (in.skip(bytes) < bytes) qel::lang::throwException(ExceptionCode::EndOfFile);
}

void LanguageTexts::setGlyphsPerRow() {
  // The first picture is taken as the font image. Without it, or without a positive character
  // width, nothing changes.
  auto* font = GameState::pictures ? dynamic_cast<qel::lcdui::DImage*>(GameState::pictures->at(0).get()) : nullptr;
  if (!font || GameState::textCharWidth <= 0) return;
  // For example, a 128-pixel-wide font image with 8-pixel cells gives 16 glyphs per row. The value
  // is also written into the font sprite's frames-per-row column so that sprite drawing uses the
  // same layout.
  TextState::glyphsPerRow_ = static_cast<int8_t>(font->getWidth() / GameState::textCharWidth);
  GameTables::spriteTable->at(SpriteRows::fontSprite)->at(tables::spriteFramesPerRowColumn) = TextState::glyphsPerRow;
}

void LanguageTexts::applySetting(int32_t id, const DshortArrayPtr& glyphs) {
  int32_t value = 0;
  try {
    // Settings are decimal numbers spelled in glyphs. A runtime exception while parsing leaves the
    // setting as it was; any other exception propagates.
    value = qel::lang::DInteger::parseInt(glyphsToString(glyphs));
  } catch (DExceptionBase& e) {
    e.rethrowUnless(ExceptionCode::Runtime);
    return;
  }
  switch (id) {
    // Entries 267 and 268 are flags that are on only for the value 1; the others store the number
    // itself.
    case 267: TextState::noSpaceWrap_ = value == 1; break;
    case 268: TextState::settingFlag268_ = value == 1; break;
    case 269: TextState::layoutValue269_ = value; break;
    case 270: TextState::layoutValue270_ = value; break;
    case 271: TextState::layoutValue271_ = value; break;
    case 272: TextState::layoutValue272_ = value; break;
    case 273: TextState::layoutValue273_ = value; break;
    default: break;
  }
}

void LanguageTexts::loadLanguage() {
  setGlyphsPerRow();
  const DStringPtr name = languageFileName();
  // The reason starts as "missing", so an absent resource keeps it. readLanguage replaces it with
  // its own reason, or with an empty string when the file reads to its end.
  std::u16string damage = u"missing";
  try {
    if (DDataInputStreamPtr in = openTextStream(name)) damage = readLanguage(*in);
  } catch (DExceptionBase& e) {
    // An exception of the Exception code family that escapes readLanguage also keeps the starting
    // reason.
    e.rethrowUnless(ExceptionCode::Exception);
  }
  // Returning here keeps the vowel text from being looked up in a damaged file.
  if (!damage.empty()) {
    gamelib::GameLib::endOnDamagedArchive(u"entry " + std::u16string(name->view()) + u": " + damage);
    return;
  }
  TextState::specialGlyphs = getText(vowelsText);
}

std::u16string LanguageTexts::readLanguage(DDataInputStream& in) {
  try {
    // The mode is read before any entry so that wideTexts is already set when readGlyphs chooses
    // the glyph width.
    TextState::fontMode_ = static_cast<int8_t>(in.readByte());
    TextState::wideTexts_ = TextState::fontMode == 1;
    TextState::alphabet = in.readUTF();
  } catch (DExceptionBase& e) {
    e.rethrowUnless(ExceptionCode::IO);
    // An I/O exception here means the file ended before the alphabet was complete.
    return u"ends before its texts";
  }
  // Each of these is -1 when the alphabet lacks that character.
  TextState::lineBreakGlyph_ = static_cast<int16_t>(TextState::alphabet->indexOf(u'_'));
  TextState::hyphenGlyph_ = static_cast<int16_t>(TextState::alphabet->indexOf(u'-'));
  bool saysSomething = false;
  // Ids count from 1 in file order. Reading stops when the data runs out or past 32767, the
  // highest id a DShort key can hold.
  for (int32_t id = 1; id <= lastEntryId && in.available() > 0; ++id) {
    try {
      // cacheEntry is called first so that every entry is read even after one has text. With the
      // operands reversed, the || would short-circuit and leave the stream at the wrong entry.
      saysSomething = cacheEntry(in, id) || saysSomething;
    } catch (DExceptionBase& e) {
      e.rethrowUnless(ExceptionCode::IO);
      return u"text " + qel::lang::fromMultiByte(std::to_string(id)) + u" cannot be read";
    }
  }
  in.close();
  // A file holding only empty texts and settings counts as damaged.
  if (!saysSomething) return u"holds no text";
  return {};
}

bool LanguageTexts::cacheEntry(DDataInputStream& in, int32_t id) {
  const int32_t count = readCount(in);
  // Entry 1 is skipped and not cached, but it still counts as text. getText later rereads it from
  // the file.
  if (id == uncachedText) {
    skipGlyphs(in, count);
    return count > 0;
  }
  DshortArrayPtr glyphs = readGlyphs(in, count);
  // Entries 267 to 274 are settings: they are never cached and never count as text.
  if (id >= noSpaceWrapText && id <= lastSettingText) {
    applySetting(id, glyphs);
    return false;
  }
  // The flag records whether entry 275 has glyphs; the entry is still cached as well.
  if (id == bestResultsExtraText) GameState::bestResultsExtra_ = count > 0;
  GameTables::textCache->put(new qel::lang::DShort(static_cast<int16_t>(id)), glyphs);
  return count > 0;
}

DshortArrayPtr LanguageTexts::readEntry(int32_t id) {
  if (id > lastEntryId) return nullptr;
  try {
    DDataInputStreamPtr in = openTextStream(languageFileName());
    if (!in) return nullptr;
    // This skips the mode byte and the alphabet. The alphabet's length is the unsigned short that
    // readUTF reads first.
    in->readByte();
    int32_t alphabetBytes = in->readUnsignedShort();
    if (in->skip(alphabetBytes) < alphabetBytes) return nullptr;
    int32_t count = readCount(*in);
    // Example for id 3: read entry 1's count and skip its glyphs, read entry 2's count and skip,
    // then read entry 3's count and leave the loop to read its glyphs.
    for (int32_t k = 1; k != id; ++k) {
      skipGlyphs(*in, count);
      count = readCount(*in);
    }
    DshortArrayPtr glyphs = readGlyphs(*in, count);
    in->close();
    return glyphs;
  } catch (DExceptionBase& e) {
    // A failure, such as the data ending before the id, gives null, which getText turns into an
    // empty array.
    e.rethrowUnless(ExceptionCode::Exception);
    return nullptr;
  }
}

DshortArrayPtr LanguageTexts::getText(int32_t id) {
  // Negative ids give an empty array without touching the file.
  if (id < 0) return new DshortArray(0);
  if (GameTables::textCache && id <= lastEntryId) {
    // The key is a DShort of the id, matching how cacheEntry stores entries. A hit returns the
    // cached array itself.
    if (auto* cached = dynamic_cast<DshortArray*>(
            GameTables::textCache->get(qel::lang::DObjectPtr(new qel::lang::DShort(static_cast<int16_t>(id))))))
      return cached;
  }
  // Reached for entry 1, for any lookup before a cache exists, and for ids that loading did not
  // store.
  DshortArrayPtr glyphs = readEntry(id);
  if (glyphs) return glyphs;
#ifndef NDEBUG
  // Only debug builds report the missing text.
  std::fprintf(stderr, "nvx: no text %d\n", static_cast<int>(id));
#endif
  return new DshortArray(0);
}

DStringPtr LanguageTexts::getTextString(int32_t id) { return glyphsToString(getText(id)); }

DStringPtr LanguageTexts::glyphsToString(const DshortArrayPtr& glyphs) {
  qel::lang::DStringBuffer text;
  // Each glyph is the index of its character in the alphabet.
  for (int32_t i = 0; i < glyphs->length(); ++i) text.append(alphabetChar(glyphs->at(i)));
  return text.toString();
}

DStringPtr LanguageTexts::byteGlyphsToString(const qel::lang::DbyteArrayPtr& glyphs) {
  qel::lang::DStringBuffer text;
  for (int32_t i = 0; i < glyphs->length(); ++i) text.append(alphabetChar(glyphs->at(i)));
  return text.toString();
}

char16_t LanguageTexts::alphabetChar(int32_t glyph) {
  // Before any language is loaded, this throws the same exception as a glyph outside the alphabet.
  if (!TextState::alphabet) qel::lang::throwException(ExceptionCode::StringIndexOutOfBounds);
  return TextState::alphabet->charAt(glyph);
}

DshortArrayPtr LanguageTexts::stringToGlyphs(const DStringPtr& text) {
  DshortArrayPtr glyphs = new DshortArray(text->length());
  for (int32_t i = 0; i < text->length(); ++i)
    glyphs->at(i) = static_cast<int16_t>(TextState::alphabet ? TextState::alphabet->indexOf(text->charAt(i)) : -1);
  return glyphs;
}

DDataInputStreamPtr LanguageTexts::openTextStream(const DStringPtr& name) {
  qel::io::DInputStreamPtr stream = gamelib::GameLib::getResourceAsStream(name);
  // A missing resource gives null rather than an exception.
  if (!stream) return nullptr;
  return new DDataInputStream(stream);
}

}  // namespace nvx
