/*
 * Provides the base fixture for record store tests. SetUp creates a temporary folder and points
 * the registry root at it, and TearDown clears the root before deleting the folder. The static
 * helpers turn text into byte arrays and back. storeFolder gives the on-disk folder a store's
 * registry key maps to, so tests can inspect or alter it.
 */
#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string>

#include "lang/DString.h"
#include "lang/DbyteArray.h"
#include "platform/testing/FolderOverrides.h"
#include "tests/core/tavrine/src/common/lang/TestHost.h"
#include "tests/support/TempFolder.h"

// A fresh registry under the system's temporary folder, and an application
// named "A", for each test.
class RecordStoreFixture : public ::testing::Test {
public:
  // Copies the characters with no terminator, so an empty string gives a zero-length array.
  static qel::lang::DbyteArrayPtr bytes(const std::string& text) {
    qel::lang::DbyteArrayPtr array = new qel::lang::DbyteArray(static_cast<int32_t>(text.size()));
    std::copy(text.begin(), text.end(), reinterpret_cast<char*>(array->data()));
    return array;
  }

  // Takes exactly length() bytes, so NUL bytes survive.
  static std::string text(const qel::lang::DbyteArrayPtr& array) {
    return std::string(reinterpret_cast<const char*>(array->data()), static_cast<size_t>(array->length()));
  }

protected:
  void SetUp() override {
    root_ = std::make_unique<nvtest::TempFolder>("nv-rms", nvtest::memoryBackedRoot());
    wce::setRegistryRoot(root_->path());
  }
  void TearDown() override {
    // The root is cleared first, so nothing keeps pointing at the folder that is about to be
    // deleted.
    wce::setRegistryRoot({});
    root_.reset();
  }

  // The folder of a store key "Software\Palewinds\<app>\<store>" on disk.
  std::filesystem::path storeFolder(const std::string& app, const std::string& store) const {
    // Each key part is stored as a folder prefixed "k.", and the fixed parts are lowercase.
    // storeFolder("A", "s") gives root/HKEY_CURRENT_USER/k.software/k.palewinds/k.A/k.s.
    return root_->path() / "HKEY_CURRENT_USER" / "k.software" / "k.palewinds" / ("k." + app) / ("k." + store);
  }

  std::unique_ptr<nvtest::TempFolder> root_;
  // Constructed with each fixture, so every test runs as the application "A".
  qel::lang::ApplicationNameHost host_{u"A"};
};
