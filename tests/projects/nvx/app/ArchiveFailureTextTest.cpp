/*
 * Tests ArchiveFailureText: `of` builds the message for an archive that did not open from its
 * path, a State, a detail and a language code, and `stateOfFile` sorts a file on disk into a
 * State. The first test checks each state in English and German, with the file name quoted and the
 * full path repeated. It also checks that an empty code, "en" and "fr" all give English. The
 * second test takes one path through absence, zero length, bytes that are no archive, a folder and
 * two links.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "nvx/app/failure/ArchiveFailureText.h"
#include "tests/support/TempFolder.h"

namespace {

using nvx::ArchiveFailureText;
using State = ArchiveFailureText::State;

TEST(ArchiveFailureTextTest, SaysWhatBecameOfTheArchiveInTheLanguageKnown) {
  const std::filesystem::path path = "/games/nightvault/game.dat";
  const struct {
    State state;
    const char* language;
    std::string text;
  } cases[] = {
      {State::missing,
       "",
       "The data archive \"game.dat\" is missing. It was looked for at /games/nightvault/game.dat."},
      {State::empty, "en", "The data archive \"game.dat\" is empty. It was looked for at /games/nightvault/game.dat."},
      {State::unreadable,
       "",
       "The data archive \"game.dat\" cannot be read (entry m: missing). It was looked for at "
       "/games/nightvault/game.dat."},
      {State::missing, "de", "Das Datenarchiv „game.dat“ fehlt. Es wurde unter /games/nightvault/game.dat gesucht."},
      {State::empty, "de", "Das Datenarchiv „game.dat“ ist leer. Es wurde unter /games/nightvault/game.dat gesucht."},
      {State::unreadable,
       "de",
       "Das Datenarchiv „game.dat“ kann nicht gelesen werden (entry m: missing). Es wurde unter "
       "/games/nightvault/game.dat gesucht."},
      // A language the box has no texts of.
      {State::missing,
       "fr",
       "The data archive \"game.dat\" is missing. It was looked for at /games/nightvault/game.dat."},
  };
  // Only the unreadable texts carry the detail, in parentheses; the missing and empty texts leave
  // it out.
  for (const auto& c : cases)
    EXPECT_EQ(ArchiveFailureText::of(path, c.state, "entry m: missing", c.language), c.text) << c.language;
}

TEST(ArchiveFailureTextTest, TheFileThatDidNotOpenIsMissingEmptyOrUnreadable) {
  const nvtest::TempFolder folder{"nv-failure-text"};
  const std::filesystem::path archive = folder.path() / "game.dat";
  EXPECT_EQ(ArchiveFailureText::stateOfFile(archive), State::missing);
  // Opening truncates, so the file now exists with zero bytes.
  std::ofstream(archive, std::ios::binary).close();
  EXPECT_EQ(ArchiveFailureText::stateOfFile(archive), State::empty);
  // The file now holds ten bytes, so it is no longer empty.
  std::ofstream(archive, std::ios::binary) << "no archive";
  EXPECT_EQ(ArchiveFailureText::stateOfFile(archive), State::unreadable);
  std::filesystem::remove(archive);
  // A folder where the file should be is unreadable, not missing.
  std::filesystem::create_directory(archive);
  EXPECT_EQ(ArchiveFailureText::stateOfFile(archive), State::unreadable);
  // A link to nothing is missing; one the host cannot follow is not.
  std::filesystem::remove(archive);
  // The relative target is read in the link's own folder, where no "elsewhere.dat" exists.
  std::filesystem::create_symlink("elsewhere.dat", archive);
  EXPECT_EQ(ArchiveFailureText::stateOfFile(archive), State::missing);
  std::filesystem::remove(archive);
  // The link names itself, so following it loops.
  std::filesystem::create_symlink("game.dat", archive);
  EXPECT_EQ(ArchiveFailureText::stateOfFile(archive), State::unreadable);
}

}  // namespace
