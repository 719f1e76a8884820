/*
 * Finds the game's resources, trying archive entries first and then files beside the program. A
 * name loses its leading slash, and candidates expands it with each search-path prefix.
 * lookUpResource tries every candidate in the current archive before it tries any of them as a
 * file, and each file is held to an archive entry's size limit. Pictures are looked up as ".png"
 * and then ".jpg" entries and then decoded. A missing required picture or an undecodable one ends
 * the game through endOnDamagedArchive, while a missing optional one is reported through
 * goOnWithout. The search path is shared static state set by setSearchPath; until it is set it
 * holds one empty prefix.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "gamelib/GameLib.h"
#include "gamelib/StringManager.h"
#include "io/DArchive.h"
#include "io/DFileInputStream.h"
#include "io/DInputStream.h"
#include "io/FileWithinLimit.h"
#include "lang/DExceptionBase.h"
#include "lang/DObjectArray.h"
#include "lang/DString.h"
#include "microedition/lcdui/DImage.h"

namespace gamelib {

using qel::io::DArchive;
using qel::io::DArchivePtr;
using qel::io::DFileInputStream;
using qel::io::DInputStreamPtr;
using qel::lang::DExceptionBase;
using qel::lang::DObjectArray;
using qel::lang::DObjectArrayPtr;
using qel::lang::DString;
using qel::lang::DStringPtr;
using qel::lcdui::DImage;
using qel::lcdui::DImagePtr;
namespace ExceptionCode = qel::lang::ExceptionCode;

namespace {

// This stays null until setSearchPath or searchPath fills it.
DObjectArrayPtr& currentSearchPath() {
  static DObjectArrayPtr path;
  return path;
}

// A file beside the program stands for an archive entry, and is held to an
// entry's limit.
constexpr int64_t kResourceFileLimit = DArchive::MaxEntrySize;

// Archive entries are named without a leading slash; for example, "/a.png" becomes "a.png".
DStringPtr withoutLeadingSlash(const DStringPtr& name) {
  if (name->length() > 0 && name->charAt(0) == u'/') return name->substring(1);
  return name;
}

}  // namespace

// The callback gets the failure's message, and the exception is rethrown so the caller still sees
// the failure.
DInputStreamPtr GameLib::openFoundEntry(const DStringPtr& name, UnreadableEntry unreadable) {
  try {
    return DArchive::openCurrentEntryStream(name);
  } catch (DExceptionBase& e) {
    e.rethrowUnless(ExceptionCode::Exception);
    unreadable(e.message());
    throw;
  }
}

void GameLib::setSearchPath(DObjectArrayPtr prefixes) { currentSearchPath() = std::move(prefixes); }

DObjectArrayPtr GameLib::searchPath() {
  // With one empty prefix, candidates tries only the bare name.
  if (!currentSearchPath()) {
    DObjectArrayPtr root = new DObjectArray(1);
    root->at(0) = new DString(u"");
    currentSearchPath() = root;
  }
  return currentSearchPath();
}

// The bare name always comes first, then prefix plus name in the path's order. For example,
// prefixes ["hd/", ""] with "x.dat" give ["x.dat", "hd/x.dat"]. A null prefix counts as empty.
std::vector<DStringPtr> GameLib::candidates(const DStringPtr& bare) {
  std::vector<DStringPtr> names{bare};
  const DObjectArrayPtr prefixes = searchPath();
  for (int32_t i = 0; i < prefixes->length(); ++i) {
    DStringPtr prefix = qel::lang::dynamicPtrCast<DString>(prefixes->at(i));
    DStringPtr name = DString::concat(prefix ? prefix : DStringPtr(u""), bare);
    // An empty prefix, or one given twice, names a file already tried.
    if (std::none_of(
            names.begin(), names.end(), [&](const DStringPtr& tried) { return tried->view() == name->view(); }))
      names.push_back(std::move(name));
  }
  return names;
}

DInputStreamPtr GameLib::getResourceAsStream(const DStringPtr& name) {
  return lookUpResource(name, &endOnDamagedArchive);
}

DInputStreamPtr GameLib::getOptionalResourceAsStream(const DStringPtr& name) {
  return lookUpResource(name, &goOnWithout);
}

// An archive entry under any prefix wins over a file with the bare name, because every candidate
// is tried in the archive first.
DInputStreamPtr GameLib::lookUpResource(const DStringPtr& name, UnreadableEntry unreadable) {
  const std::vector<DStringPtr> names = candidates(withoutLeadingSlash(name));
  try {
    for (const DStringPtr& c : names)
      if (DArchive::lookupCurrentEntry(c) >= 0) return openFoundEntry(c, unreadable);
  } catch (DExceptionBase& e) {
    // A failing lookup or open ends the search with null and no file is tried. When the open
    // failed, unreadable has already been told.
    e.rethrowUnless(ExceptionCode::Exception);
    return nullptr;
  }
  for (DStringPtr c : names) {
    // Candidates are opened as absolute paths, so "hd/x.dat" becomes "/hd/x.dat".
    if (c->length() == 0 || c->charAt(0) != u'/') c = DString::concat(u"/", c);
    try {
      return qel::io::openFileWithinLimit(c, kResourceFileLimit);
    } catch (DExceptionBase& e) {
      // A file that fails to open moves the search on to the next candidate.
      e.rethrowUnless(ExceptionCode::Exception);
    }
  }
  return nullptr;
}

// A failed open has already been reported by openFoundEntry. A decoding failure is reported as a
// damaged archive and then rethrown.
DImagePtr GameLib::decodeFoundImage(const DStringPtr& entry) {
  DInputStreamPtr stream = openFoundEntry(entry, &endOnDamagedArchive);
  try {
    return DImage::createImageFromStream(stream, 0, false);
  } catch (DExceptionBase& e) {
    e.rethrowUnless(ExceptionCode::Exception);
    endOnDamagedArchive(entryProblem(entry, u"no picture it can decode"));
    throw;
  }
}

// The name is given without an extension. Each candidate is tried with ".png" before ".jpg", so
// "flag" tries "flag.png", "flag.jpg", then the prefixed forms. A lookup that throws gives null.
DStringPtr GameLib::findImageEntry(const DStringPtr& name) {
  try {
    for (const DStringPtr& c : candidates(withoutLeadingSlash(name))) {
      for (const char16_t* extension : {u".png", u".jpg"}) {
        DStringPtr entry = DString::concat(c, extension);
        if (DArchive::lookupCurrentEntry(entry) >= 0) return entry;
      }
    }
  } catch (DExceptionBase& e) {
    e.rethrowUnless(ExceptionCode::Exception);
  }
  return nullptr;
}

bool GameLib::hasImage(const DStringPtr& name) { return findImageEntry(name) != nullptr; }

std::u16string GameLib::noPicture(const DStringPtr& name) {
  return u"no entry for the picture " + std::u16string(withoutLeadingSlash(name)->view());
}

std::u16string GameLib::entryProblem(const DStringPtr& name, std::u16string_view problem) {
  return u"entry " + std::u16string(withoutLeadingSlash(name)->view()) + u": " + std::u16string(problem);
}

// The result is null when there is no entry or when decoding threw; a decoding failure has already
// been reported as a damaged archive.
DImagePtr GameLib::loadImage(const DStringPtr& name) {
  try {
    if (DStringPtr entry = findImageEntry(name)) return decodeFoundImage(entry);
  } catch (DExceptionBase& e) {
    e.rethrowUnless(ExceptionCode::Exception);
  }
  return nullptr;
}

DImagePtr GameLib::loadRequiredImage(const DStringPtr& name) {
  DImagePtr image = loadImage(name);
  if (!image) endOnDamagedArchive(noPicture(name));
  return image;
}

DImagePtr GameLib::loadOptionalImage(const DStringPtr& name) {
  DImagePtr image = loadImage(name);
  // One that is there but damaged has ended the game instead.
  if (!image) goOnWithout(noPicture(name));
  return image;
}

// The archive lookup's result is returned as it is. The file is tried only when that lookup
// throws, and -1 comes back when the file cannot be opened either.
int32_t GameLib::getResourceSize(const DStringPtr& name) {
  try {
    return DArchive::lookupCurrentEntry(name);
  } catch (DExceptionBase& e) {
    e.rethrowUnless(ExceptionCode::Exception);
  }
  try {
    DInputStreamPtr file = new DFileInputStream(name);
    int32_t size = file->available();
    file->close();
    return size;
  } catch (DExceptionBase& e) {
    e.rethrowUnless(ExceptionCode::Exception);
    return -1;
  }
}

// For example, 240 by 320 gives "/240x320.dat".
DStringPtr GameLib::resolutionFileName(int32_t width, int32_t height) {
  return DString::concat(DString::concat(DString::concat(DStringPtr(u"/"), width), u"x"), height) + u".dat";
}

bool GameLib::hasResolutionFile(int32_t width, int32_t height) {
  try {
    return DArchive::lookupCurrentEntry(withoutLeadingSlash(resolutionFileName(width, height))) >= 0;
  } catch (DExceptionBase& e) {
    e.rethrowUnless(ExceptionCode::Exception);
    return false;
  }
}

// With no current archive the result is false.
bool GameLib::resolutionFileIsFolder(int32_t width, int32_t height) {
  DArchivePtr archive = DArchive::getCurrent();
  return archive && archive->containsFolder(withoutLeadingSlash(resolutionFileName(width, height)));
}

// For example, "hd;sd/" gives ["hd/", "sd/"]: only the prefixes that do not already end in a slash
// get one.
DObjectArrayPtr GameLib::pathPrefixes(const DStringPtr& pathValue) {
  DObjectArrayPtr prefixes = StringManager::splitString(pathValue, u';');
  for (int32_t i = prefixes->length() - 1; i >= 0; --i) {
    DStringPtr entry = qel::lang::dynamicPtrCast<DString>(prefixes->at(i));
    if (!entry->endsWith(DStringPtr(u"/"))) prefixes->at(i) = DString::concat(entry, u"/");
  }
  return prefixes;
}

}  // namespace gamelib
