/*
 * Provides a DArchive test double whose entries are strings in a public map, filled directly by
 * the test. open ignores its arguments. Names are matched exactly, with none of the slash handling
 * the ZIP archive does. Each openEntryStream call copies the entry into a new byte array and wraps
 * it in a DByteArrayInputStream.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "io/DArchive.h"
#include "io/DByteArrayInputStream.h"
#include "lang/DExceptionBase.h"
#include "lang/DString.h"
#include "lang/DbyteArray.h"

namespace qel::io {

// An archive whose entries are served from memory; a missing entry throws
// 0x03000000 like a missing file.
class MemoryArchive final : public DArchive {
public:
  // Maps each UTF-16 entry name to the entry's bytes, held as a std::string.
  std::map<std::u16string, std::string> entries;

  DInputStreamPtr openEntryStream(qel::lang::DStringPtr name) override {
    auto found = entries.find(std::u16string(name->view()));
    // A name with no entry throws IO, as a missing file does.
    if (found == entries.end()) qel::lang::throwException(qel::lang::ExceptionCode::IO);
    qel::lang::DbyteArrayPtr bytes = new qel::lang::DbyteArray(static_cast<int32_t>(found->second.size()));
    // An empty entry yields a zero-length array, and no copy is made.
    if (!found->second.empty()) std::memcpy(bytes->data(), found->second.data(), found->second.size());
    return new DByteArrayInputStream(bytes);
  }
  bool containsEntry(qel::lang::DStringPtr name) override { return entries.count(std::u16string(name->view())) != 0; }
  bool containsFolder(qel::lang::DStringPtr name) override {
    // Adding '/' limits matches to real children: "img" matches "img/logo.png" but not "imgs/a",
    // nor a plain entry named "img".
    const std::u16string prefix = std::u16string(name->view()) + u"/";
    for (const auto& entry : entries)
      if (entry.first.starts_with(prefix)) return true;
    return false;
  }
  int32_t lookupEntry(qel::lang::DStringPtr name) override {
    auto found = entries.find(std::u16string(name->view()));
    // Gives the entry's byte count, or -1 for an unknown name.
    return found == entries.end() ? -1 : static_cast<int32_t>(found->second.size());
  }
  void open(DInputStreamPtr, qel::lang::DStringPtr) override {}
};

}  // namespace qel::io
