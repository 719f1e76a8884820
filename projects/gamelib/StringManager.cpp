/*
 * Loads key/value text resources into a hashtable. load opens the resource, and parse reads it
 * line by line through a TextLineReader: it skips "//" comments, follows include lines through
 * include (which calls load again without reset), and stores "key=value" pairs. A value that is
 * itself an include directive is replaced by the named file's whole text from readTextResource.
 * The nested load calls share includeDepth_ and includedFiles_, and every include path is joined
 * to folder(), the folder of the file last loaded with reset.
 */
#include "gamelib/StringManager.h"

#include <string>

#include "gamelib/GameLib.h"
#include "io/DDataInputStream.h"
#include "io/DInputStream.h"
#include "lang/DExceptionBase.h"
#include "lang/DObjectArray.h"
#include "lang/DString.h"
#include "util/DHashtable.h"
#include "util/TextLines.h"

namespace gamelib {

using qel::io::DDataInputStream;
using qel::io::DDataInputStreamPtr;
using qel::io::DInputStreamPtr;
using qel::lang::DExceptionBase;
using qel::lang::DObjectArray;
using qel::lang::DObjectArrayPtr;
using qel::lang::DString;
using qel::lang::DStringPtr;
using qel::util::DHashtable;
using qel::util::IncludeDirective;
using qel::util::LineFormat;
using qel::util::TextLineReader;
namespace ExceptionCode = qel::lang::ExceptionCode;

namespace {

// Only the end of the data ends the reading quietly; other read errors pass out.
TextLineReader linesOf(DDataInputStreamPtr in, int encoding) {
  return TextLineReader(std::move(in),
                        encoding == StringManager::RecordLines ? LineFormat::Records : LineFormat::Bytes,
                        TextLineReader::Errors::PassOut);
}

}  // namespace

StringManager::StringManager(bool upperCase) : upperCase_(upperCase), table_(new DHashtable(11, 75)) {}

StringManager::~StringManager() = default;

bool StringManager::load(const DStringPtr& name, int encoding, bool reset) {
  // The file budget restarts only on an outermost load, so MaxIncludedFiles covers all the nested
  // includes of one load together.
  if (includeDepth_ == 0) includedFiles_ = 0;
  DInputStreamPtr stream = GameLib::getResourceAsStream(name);
  // A missing resource still goes through parse, so a reset still clears the table and sets
  // currentFile_.
  const bool found = !stream.isNull();
  parse(name, std::move(stream), encoding, reset);
  return found;
}

bool StringManager::contains(const DStringPtr& key) const { return table_->containsKey(key); }

DStringPtr StringManager::getString(const DStringPtr& key) const {
  auto* value = dynamic_cast<DString*>(table_->get(key));
  // An absent key, or a value that is not a DString, answers the key itself.
  if (!value) return key;
  return upperCase_ ? value->toUpperCase() : DStringPtr(value);
}

DObjectArrayPtr StringManager::splitString(const DStringPtr& text, char16_t separator) {
  std::u16string_view units = text->view();
  int32_t pieces = 1;
  // There is one piece more than there are separators: "a,,b" with ',' gives 3 pieces, "a", "" and
  // "b", and a trailing separator gives an empty last piece.
  for (char16_t unit : units)
    if (unit == separator) ++pieces;
  DObjectArrayPtr result = new DObjectArray(pieces);
  size_t start = 0;
  for (int32_t i = 0; i < pieces; ++i) {
    size_t end = units.find(separator, start);
    if (end == std::u16string_view::npos) end = units.size();
    result->at(i) = new DString(units.substr(start, end - start));
    start = end + 1;
  }
  return result;
}

bool StringManager::parseDirective(const DStringPtr& text, int encoding, Directive& directive) {
  const IncludeDirective* form = qel::util::includeDirectiveAt(text);
  if (!form) return false;
  // A directive without its own format keeps the encoding of the file that contains it.
  directive.encoding = !form->format ? encoding : *form->format == LineFormat::Records ? RecordLines : ByteLines;
  directive.fileName =
      text->length() > form->nameStart() ? text->substring(form->nameStart())->toLowerCase()->trim() : DStringPtr(u"");
  return true;
}

DStringPtr StringManager::folder() const {
  if (!currentFile_) return u"";
  // This is everything up to and including the last '/', so "text/en/lang.dat" gives "text/en/",
  // and a name with no '/' gives the empty prefix.
  return currentFile_->substring(0, currentFile_->lastIndexOf(u'/') + 1);
}

bool StringManager::takeIncludeSlot() {
  if (includedFiles_ >= MaxIncludedFiles) return false;
  ++includedFiles_;
  return true;
}

void StringManager::include(const Directive& directive) {
  // An empty name, too deep a nesting or a spent budget makes the include do nothing.
  if (directive.fileName->length() == 0 || includeDepth_ >= MaxIncludeDepth || !takeIncludeSlot()) return;
  ++includeDepth_;
  try {
    // Nested loads never reset, so folder() stays that of the outermost reset load, and includes
    // inside included files resolve against that same folder.
    load(DString::concat(folder(), directive.fileName), directive.encoding, false);
  } catch (DExceptionBase& e) {
    // An exception with the plain Exception code ends the included file's reading quietly, and the
    // entries it already stored stay; any other code passes out with the depth restored first.
    if (!e.is(ExceptionCode::Exception)) {
      --includeDepth_;
      throw;
    }
  }
  --includeDepth_;
}

void StringManager::parse(const DStringPtr& name, DInputStreamPtr stream, int encoding, bool reset) {
  if (reset) {
    table_ = new DHashtable(11, 75);
    currentFile_ = name;
  }
  if (!stream) return;
  DDataInputStreamPtr in = new DDataInputStream(stream);
  TextLineReader lines = linesOf(in, encoding);
  for (DStringPtr line = lines.next(); line; line = lines.next()) {
    // Comments are skipped before the directive check, so an include that is commented out is
    // ignored.
    if (line->startsWith(DStringPtr(u"//"))) continue;
    Directive directive;
    if (parseDirective(line, encoding, directive)) {
      include(directive);
      continue;
    }
    int32_t equals = line->indexOf(u'=');
    // Lines without '=' are dropped. The key is everything before the first '=', untrimmed, and
    // the value is everything after it, so "A=b=c" stores "b=c" under "A".
    if (equals < 0) continue;
    DStringPtr value = line->substring(equals + 1);
    // This takes an include slot but no nesting depth; an empty name or a spent budget stores an
    // empty value.
    if (parseDirective(value, encoding, directive))
      value = directive.fileName->length() == 0 || !takeIncludeSlot()
                  ? DStringPtr(u"")
                  : readTextResource(DString::concat(folder(), directive.fileName), directive.encoding);
    table_->put(line->substring(0, equals), value);
  }
  in->close();
}

DStringPtr StringManager::readTextResource(const DStringPtr& name, int encoding) const {
  DInputStreamPtr stream = GameLib::getResourceAsStream(name);
  if (!stream) return u"";
  DDataInputStreamPtr in = new DDataInputStream(stream);
  TextLineReader lines = linesOf(in, encoding);
  std::u16string text;
  for (DStringPtr line = lines.next(); line; line = lines.next()) {
    text.append(line->view());
    // Every line, the last one included, ends with a newline in the result.
    text.push_back(u'\n');
  }
  in->close();
  return new DString(std::move(text));
}

}  // namespace gamelib
