/*
 * Tests the language catalogue singleton. It reads the "LANG" and "ID" lists of the archive entry
 * "lang.dat", a flag picture "lang_<id>.png" for each language, and the choice kept in "langid" as
 * a four-byte index, most significant byte first. Each test opens the archive before the first
 * getInstance, and TearDown releases the instance so the next read starts from the files again.
 * Listener calls are collected in the shared static vector `notified`.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "GameFolder.h"
#include "TestPng.h"
#include "gamelib/GameLib.h"
#include "gamelib/LangInfo.h"
#include "lang/DExceptionBase.h"
#include "microedition/lcdui/DImage.h"
#include "util/DCallBack.h"

using gamelib::LangInfo;
using gamelib::LangInfoPtr;

namespace {

class LangInfoTest : public ::testing::Test {
protected:
  void SetUp() override {
    // "Fran" is four characters, so the two-byte UTF-8 character that follows must arrive as the
    // single char16_t at index 4, as the first test checks.
    folder.addEntry("lang.dat",
                    recordLines({"LANG=English;Deutsch;Fran\xC3\xA7"
                                 "ais",
                                 "ID=en;de;fr"}));
    // Flags exist only for "en" and "de", so language 2 ("fr") has none.
    folder.addEntry("lang_en.png", solidPng(4, 3, 0xFF0000));
    folder.addEntry("lang_de.png", solidPng(4, 3, 0x00FF00));
    // `notified` is static and outlives each fixture, so it is emptied here for every test.
    notified.clear();
  }
  void TearDown() override { LangInfo::releaseInstance(); }

  std::string storedId() const { return GameFolder::contentOf(folder.user() / "langid"); }

  // A plain function that DCallBack can call; its argument is the value the callback was made
  // with.
  static void record(intptr_t argument) { notified.push_back(static_cast<int>(argument)); }
  static inline std::vector<int> notified;

  GameFolder folder;
};

TEST_F(LangInfoTest, ReadsNamesIdsAndFlags) {
  folder.openArchive();
  LangInfoPtr languages = LangInfo::getInstance();
  ASSERT_EQ(languages->getLanguageCount(), 3);
  EXPECT_EQ(text(languages->getName(0)), "English");
  EXPECT_EQ(languages->getName(2)->charAt(4), u'\u00E7');
  EXPECT_EQ(text(LangInfo::languageId(1)), "de");
  EXPECT_NE(languages->getFlag(0), nullptr);
  EXPECT_EQ(languages->getFlag(2), nullptr);
  // No "langid" exists yet, so the first language is current.
  EXPECT_EQ(LangInfo::currentLanguage(), 0);
  // Index 3 is one past the three listed ids.
  EXPECT_THROW(LangInfo::languageId(3), qel::lang::DExceptionBase);
}

TEST_F(LangInfoTest, AChoiceIsWrittenBeforeListenersHearAndASecondInstanceReadsIt) {
  folder.openArchive();
  LangInfoPtr languages = LangInfo::getInstance();
  // The listener captures nothing, so what it needs and what it sees go through these statics.
  static std::string seenByListener;
  static GameFolder* watched;
  watched = &folder;
  auto listener = [](intptr_t argument) {
    // Reading the file inside the callback shows that the choice is already stored when listeners
    // hear of it.
    seenByListener = GameFolder::contentOf(watched->user() / "langid");
    notified.push_back(static_cast<int>(argument));
  };
  qel::util::DCallBackPtr callback = new qel::util::DCallBack(listener, 5);
  languages->addListener(callback);
  // The same callback is added twice, yet `notified` ends as {5}: a duplicate is heard only once.
  languages->addListener(callback);
  languages->setLanguage(2);
  EXPECT_EQ(storedId(), std::string("\0\0\0\2", 4));
  EXPECT_EQ(seenByListener, std::string("\0\0\0\2", 4));
  EXPECT_EQ(notified, std::vector<int>{5});

  // After release, currentLanguage reads the stored bytes again and gives 2.
  LangInfo::releaseInstance();
  EXPECT_EQ(LangInfo::currentLanguage(), 2);
}

TEST_F(LangInfoTest, ChoosingTheCurrentLanguageWritesOnceAndTellsNobody) {
  folder.openArchive();
  LangInfoPtr languages = LangInfo::getInstance();
  languages->addListener(new qel::util::DCallBack(&record, 1));
  // The first setLanguage(0) writes the file even though 0 is already current.
  languages->setLanguage(0);
  EXPECT_EQ(storedId(), std::string("\0\0\0\0", 4));
  std::filesystem::remove(folder.user() / "langid");
  // With the file removed, choosing 0 again writes nothing, and neither does -1, which is outside
  // the list.
  languages->setLanguage(0);
  languages->setLanguage(-1);
  EXPECT_FALSE(std::filesystem::exists(folder.user() / "langid"));
  EXPECT_TRUE(notified.empty());
}

// A named pipe where the choice is kept is neither waited on nor written:
// the choice holds for the run and the listeners hear of it.
TEST_F(LangInfoTest, ANamedPipeWhereTheChoiceIsKeptIsLeftAlone) {
  folder.openArchive();
  ASSERT_EQ(::mkfifo((folder.user() / "langid").c_str(), 0600), 0);
  LangInfoPtr languages = LangInfo::getInstance();
  languages->addListener(new qel::util::DCallBack(&record, 1));
  languages->setLanguage(1);
  EXPECT_EQ(notified, std::vector<int>{1});
  EXPECT_EQ(LangInfo::currentLanguage(), 1);
  EXPECT_TRUE(std::filesystem::is_fifo(folder.user() / "langid"));
}

TEST_F(LangInfoTest, AStoredIndexOutsideTheListOrAShortFileGivesTheFirstLanguage) {
  folder.openArchive();
  for (const std::string& stored :
       {std::string("\0\0\0\7", 4), std::string("\xFF\xFF\xFF\xFF", 4), std::string("\0\0", 2)}) {
    folder.writeProgramFile("langid", stored);
    // The instance is released before each read so that currentLanguage reads this file rather
    // than a kept result.
    LangInfo::releaseInstance();
    EXPECT_EQ(LangInfo::currentLanguage(), 0);
  }
  // A valid index read after the bad ones shows that the fallback to 0 was not kept.
  folder.writeProgramFile("langid", std::string("\0\0\0\1", 4));
  LangInfo::releaseInstance();
  EXPECT_EQ(LangInfo::currentLanguage(), 1);
}

// Without a catalogue the keys name one language, and the game ends on its
// damaged data.
TEST(LangInfoFallbackTest, NoCatalogueGivesOneLanguageNamedByTheKeys) {
  GameFolder folder;
  folder.openArchive();
  LangInfoPtr languages = LangInfo::getInstance();
  ASSERT_EQ(languages->getLanguageCount(), 1);
  EXPECT_EQ(text(languages->getName(0)), "LANG");
  EXPECT_EQ(text(languages->getId(0)), "ID");
  // The failure is recorded for the game, not thrown, so getInstance still returns a one-language
  // catalogue.
  EXPECT_EQ(gamelib::GameLib::archiveFailure(), u"entry lang.dat: missing");
  LangInfo::releaseInstance();
  // This test has no fixture, so it clears the failure and the instance itself.
  gamelib::GameLib::forgetArchiveFailure();
}

// A catalogue the game cannot take a language from, or that names one
// twice, ends the game naming it and what is wrong, the choice kept is
// neither reset nor written over, and no language is known.
TEST(LangInfoDamageTest, ACatalogueWithoutEveryIdEndsTheGameAndKeepsTheChoice) {
  const struct {
    const char* what;
    std::string list;
    // The expected failure text, or null when the catalogue is whole.
    const char16_t* failure;  // null: whole
  } cases[] = {
      {"whole", recordLines({"LANG=English;Deutsch", "ID=en;de"}), nullptr},
      {"no names", recordLines({"ID=en;de"}), u"entry lang.dat: no LANG list"},
      {"no ids", recordLines({"LANG=English;Deutsch"}), u"entry lang.dat: no ID list"},
      {"an id fewer",
       recordLines({"LANG=English;Deutsch", "ID=en"}),
       u"entry lang.dat: LANG and ID lists of different lengths"},
      {"an empty id", recordLines({"LANG=English;Deutsch", "ID=en;"}), u"entry lang.dat: an empty ID"},
      {"an id twice", recordLines({"LANG=English;Deutsch", "ID=en;en"}), u"entry lang.dat: the ID en listed twice"},
      {"a name twice",
       recordLines({"LANG=Deutsch;Deutsch", "ID=en;de"}),
       u"entry lang.dat: the LANG name Deutsch listed twice"},
      {"a record of bytes no text has",
       recordLines({"LANG=English;Deutsch"}) + std::string("\0\x02\xC0\x41", 4),
       u"entry lang.dat: cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameFolder folder;
    folder.addEntry("lang.dat", c.list);
    folder.openArchive();
    // Language 1 is kept in the program folder so each case can show that the choice is neither
    // reset nor overwritten.
    folder.writeProgramFile("langid", std::string("\0\0\0\1", 4));
    LangInfoPtr languages = LangInfo::getInstance();
    // On failure no id is known; a whole catalogue turns the kept index 1 into "de".
    EXPECT_EQ(text(LangInfo::knownLanguageId()), c.failure ? "<null>" : "de");
    // Choosing 0 writes "langid" in the user folder only when the catalogue is whole.
    languages->setLanguage(0);
    if (c.failure) {
      EXPECT_EQ(gamelib::GameLib::archiveFailure(), c.failure);
      EXPECT_EQ(GameFolder::contentOf(folder.program() / "langid"), std::string("\0\0\0\1", 4));
      EXPECT_FALSE(std::filesystem::exists(folder.user() / "langid"));
    } else {
      EXPECT_EQ(gamelib::GameLib::archiveFailure(), std::nullopt);
      EXPECT_EQ(GameFolder::contentOf(folder.user() / "langid"), std::string("\0\0\0\0", 4));
      EXPECT_EQ(text(LangInfo::knownLanguageId()), "en");
    }
    // Each case releases the instance and clears the failure so the next case reads its own
    // catalogue.
    LangInfo::releaseInstance();
    gamelib::GameLib::forgetArchiveFailure();
  }
}

}  // namespace
