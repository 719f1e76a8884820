/*
 * Holds the languages listed in the "lang.dat" entry, one flag picture per id, and the player's
 * chosen index, which is stored in "/langid". getInstance makes the one shared instance and loads
 * it on first use, and every static helper except knownLanguageId goes through it. load reads and
 * checks the list once and loads flags only from a whole list. It reads the stored index last, so
 * that the index can be checked against the list's length. setLanguage writes a new choice and
 * then tells each callback given to addListener.
 */
#include "gamelib/LangInfo.h"

#include <string>

#include "gamelib/GameLib.h"
#include "gamelib/StringManager.h"
#include "io/DDataInputStream.h"
#include "io/DDataOutputStream.h"
#include "io/DFileInputStream.h"
#include "io/DFileOutputStream.h"
#include "lang/DExceptionBase.h"
#include "lang/DObjectArray.h"
#include "lang/DString.h"
#include "microedition/lcdui/DImage.h"
#include "util/DCallBack.h"
#include "util/DEnumeration.h"
#include "util/DHashtable.h"

namespace gamelib {

using qel::io::DDataInputStream;
using qel::io::DDataInputStreamPtr;
using qel::io::DDataOutputStream;
using qel::io::DDataOutputStreamPtr;
using qel::io::DFileInputStream;
using qel::io::DFileOutputStream;
using qel::lang::DExceptionBase;
using qel::lang::DObjectArray;
using qel::lang::DObjectArrayPtr;
using qel::lang::DObjectPtr;
using qel::lang::DString;
using qel::lang::DStringPtr;
using qel::util::DCallBack;
using qel::util::DHashtable;
namespace ExceptionCode = qel::lang::ExceptionCode;

namespace {

constexpr const char16_t* listEntry = u"lang.dat";

LangInfoPtr& singleton() {
  static LangInfoPtr instance;
  return instance;
}

DStringPtr listed(const DObjectArrayPtr& list, int32_t i) { return qel::lang::dynamicPtrCast<DString>(list->at(i)); }

// The first value of the list that an earlier one repeats; none when each
// is listed once.
DStringPtr listedTwice(const DObjectArrayPtr& list) {
  // Each value is compared with every value before it. For example, with ["en","de","en"] the
  // match is found at later=2, earlier=0, and "en" is returned.
  for (int32_t later = 1; later < list->length(); ++later)
    for (int32_t earlier = 0; earlier < later; ++earlier)
      if (listed(list, later)->equals(listed(list, earlier).get())) return listed(list, later);
  return nullptr;
}

// What is wrong with a language list read into table: nothing when it
// names as many languages as it has ids, each id given and each language
// named once.
std::u16string listDamage(const StringManager& table, const DObjectArrayPtr& names, const DObjectArrayPtr& ids) {
  // The checks run in this order and the first problem found is reported. Three names with two ids
  // report the length mismatch before any empty id is looked at, and an id listed twice is
  // reported before a repeated name.
  if (!table.contains(u"LANG")) return u"no LANG list";
  if (!table.contains(u"ID")) return u"no ID list";
  if (names->length() != ids->length()) return u"LANG and ID lists of different lengths";
  for (int32_t i = 0; i < ids->length(); ++i)
    if (listed(ids, i)->length() == 0) return u"an empty ID";
  if (const DStringPtr id = listedTwice(ids)) return u"the ID " + std::u16string(id->view()) + u" listed twice";
  if (const DStringPtr name = listedTwice(names))
    return u"the LANG name " + std::u16string(name->view()) + u" listed twice";
  return {};
}

}  // namespace

LangInfo::LangInfo() = default;
LangInfo::~LangInfo() = default;

LangInfoPtr LangInfo::getInstance() {
  // The pointer is stored before load runs, so a getInstance reached during load returns this
  // instance instead of making a second one.
  if (!singleton()) {
    singleton() = new LangInfo();
    singleton()->load();
  }
  return singleton();
}

// The next getInstance makes a new instance and loads it again, reading both the list and the
// stored index anew.
void LangInfo::releaseInstance() { singleton().release(); }

int32_t LangInfo::currentLanguage() {
  LangInfoPtr languages = getInstance();
  // The stored choice is read only while index_ is still negative; after that the cached index is
  // returned.
  if (languages->index_ < 0) languages->index_ = languages->loadLangId();
  return languages->index_;
}

int32_t LangInfo::languageCount() { return getInstance()->getLanguageCount(); }

DStringPtr LangInfo::languageId(int32_t i) { return getInstance()->getId(i); }

DStringPtr LangInfo::languageName(int32_t i) { return getInstance()->getName(i); }

qel::lcdui::DImagePtr LangInfo::languageFlag(int32_t i) { return getInstance()->getFlag(i); }

void LangInfo::selectLanguage(int32_t i) { getInstance()->setLanguage(i); }

DStringPtr LangInfo::knownLanguageId() {
  const LangInfoPtr& languages = singleton();
  // whole_ is required because only a whole list has as many ids as names. getLanguageCount counts
  // names, so on a damaged list the index could lie past the end of ids_.
  if (!languages || !languages->whole_ || languages->index_ < 0 || languages->index_ >= languages->getLanguageCount())
    return nullptr;
  return languages->getId(languages->index_);
}

void LangInfo::load() {
  // The list is read only while either array is missing, so a second call to load skips this step
  // and goes on to the flags and the index.
  if (!names_ || !ids_) {
    qel::lang::DPtr<StringManager> table = new StringManager();
    std::u16string damage;
    try {
      // A false result means there is no entry. An exception with the general Exception code means
      // the entry cannot be read, and any other code propagates.
      if (!table->load(listEntry, StringManager::RecordLines, true)) damage = u"missing";
    } catch (DExceptionBase& e) {
      e.rethrowUnless(ExceptionCode::Exception);
      damage = u"cannot be read";
    }
    // The lists are split even from a damaged table, because listDamage compares their lengths and
    // values.
    names_ = StringManager::splitString(table->getString(u"LANG"), u';');
    ids_ = StringManager::splitString(table->getString(u"ID"), u';');
    // A reading failure takes priority over the content checks.
    if (damage.empty()) damage = listDamage(*table, names_, ids_);
    whole_ = damage.empty();
    if (!whole_) GameLib::endOnDamagedArchive(u"entry " + std::u16string(listEntry) + u": " + damage);
  }
  // A damaged list never gets flags, so getFlag returns null for every index.
  if (!flags_ && whole_) {
    flags_ = new DObjectArray(ids_->length());
    // Flags are shown on the language screen alone, which a list of one
    // language does without.
    const auto load = ids_->length() > 1 ? &GameLib::loadOptionalImage : &GameLib::loadImage;
    // For example, id "de" gives the name "lang_de", which is looked up as "lang_de.png" and then
    // "lang_de.jpg" in each search-path prefix.
    for (int32_t i = 0; i < ids_->length(); ++i) flags_->at(i) = load(DString::concat(DStringPtr(u"lang_"), getId(i)));
  }
  // This runs after the lists are set because loadLangId checks the stored value against
  // getLanguageCount.
  if (index_ < 0) index_ = loadLangId();
}

// The count is taken from the names list, not from the ids list.
int32_t LangInfo::getLanguageCount() const { return names_ ? names_->length() : 0; }

DStringPtr LangInfo::getName(int32_t i) const {
  // Before any list is read this throws IndexOutOfBounds.
  if (!names_) qel::lang::throwException(ExceptionCode::IndexOutOfBounds);
  return qel::lang::dynamicPtrCast<DString>(names_->at(i));
}

DStringPtr LangInfo::getId(int32_t i) const {
  if (!ids_) qel::lang::throwException(ExceptionCode::IndexOutOfBounds);
  return qel::lang::dynamicPtrCast<DString>(ids_->at(i));
}

qel::lcdui::DImagePtr LangInfo::getFlag(int32_t i) const {
  if (!flags_) return nullptr;
  return qel::lang::dynamicPtrCast<qel::lcdui::DImage>(flags_->at(i));
}

int32_t LangInfo::loadLangId() const {
  try {
    DDataInputStreamPtr in = new DDataInputStream(new DFileInputStream(u"/langid"));
    int32_t stored = in->readInt();
    in->close();
    // For example, a stored 5 with three languages gives 0. With no languages every stored value
    // gives 0.
    return stored >= 0 && stored < getLanguageCount() ? stored : 0;
  } catch (DExceptionBase& e) {
    // A missing or short file ends here, and the result is 0.
    e.rethrowUnless(ExceptionCode::Exception);
    return 0;
  }
}

void LangInfo::saveLangId(int32_t i) {
  // The game is ending on damaged data: the player's choice stays as it is.
  if (GameLib::archiveFailure()) return;
  try {
    DDataOutputStreamPtr out = new DDataOutputStream(new DFileOutputStream(u"/langid"));
    out->writeInt(i);
    // saved_ is set once the int is written and before close, so a failing close still counts as
    // saved.
    saved_ = true;
    out->close();
  } catch (DExceptionBase& e) {
    e.rethrowUnless(ExceptionCode::Exception);
  }
}

void LangInfo::setLanguage(int32_t i) {
  // Only negative indices are ignored; the upper end of the list is not checked here.
  if (i < 0) return;
  // Selecting the current index again writes it only if this instance has not yet saved it, for
  // example when the first selection equals the index read from the file.
  if (i == index_) {
    if (!saved_) saveLangId(index_);
    return;
  }
  // The index changes before the write, so the choice in memory changes and the listeners are told
  // even when saveLangId skips the write or fails.
  index_ = i;
  saveLangId(i);
  if (!listeners_) return;
  // Values that are not DCallBack objects are skipped.
  for (qel::util::DEnumerationPtr e = listeners_->elements(); e->hasMoreElements();)
    if (auto* callback = dynamic_cast<DCallBack*>(e->nextElement())) callback->notify();
}

void LangInfo::addListener(qel::util::DCallBackPtr callback) {
  // The table is made on the first listener. The callback is both key and value, so adding the
  // same callback twice leaves one entry.
  if (!listeners_) listeners_ = new DHashtable(11, 75);
  listeners_->put(callback, callback);
}

}  // namespace gamelib
