/*
 * Builds the game's menus, questions and messages. Each opener picks items, text numbers, pictures
 * and parameters and passes them to a DialogWindow opener with a window id; the code that reacts
 * to that id handles the result. The title-screen openers set splashStep to 25 first. The briefing
 * and hints start the ticking sound through startTicking. showHint marks each hint in the options
 * table and saves the options. Tip items map offers onto MenuItem values offset by tipItemFirst,
 * and tipOffer maps them back.
 */
#include "nvx/src/screens/GameDialogs.h"

#include <optional>
#include <vector>

#include "lang/DInteger.h"
#include "lang/DShort.h"
#include "lang/DboolArray.h"
#include "lang/DbyteArray.h"
#include "lang/DintArray.h"
#include "lang/DshortArray.h"
#include "microedition/lcdui/DImage.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/store/GameStore.h"
#include "nvx/src/store/SaveFailures.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/Jail.h"
#include "nvx/src/world/Offers.h"
#include "nvx/src/world/Person.h"

namespace nvx {

using qel::lang::DbyteArray;
using qel::lang::DbyteArrayPtr;
using qel::lang::DObjectArray;
using qel::lang::DObjectArrayPtr;
using qel::lang::DshortArray;
using qel::lang::DshortArrayPtr;

namespace {

constexpr int32_t helpText = 8;
constexpr int16_t helpTitle = 135;

// A ticking that already plays is left alone, so repeated briefings and hints do not restart it.
// Otherwise the current sounds are stopped before it starts. Without a sound manager nothing
// happens.
void startTicking() {
  gamelib::SoundManager* sounds = GameState::sounds.get();
  if (!sounds || sounds->isPlaying(GameDialogs::hintTicking)) return;
  sounds->stop(-1, false);
  sounds->play(GameDialogs::hintTicking, true, 0);
}

}  // namespace

void GameDialogs::showMainMenu() {
  std::vector<MenuItem> items = {
      MenuItem::newGame, MenuItem::options, MenuItem::help, MenuItem::info, MenuItem::bestResults, MenuItem::about};
  // The info picture entry appears only with a loaded image; it is pushed before Exit so Exit
  // stays last.
  if (GameState::infoImage) items.push_back(MenuItem::infoPicture);
  items.push_back(MenuItem::exit);
  GameState::splashStep = 25;
  DialogWindow::openMenu(WindowId::mainMenu, nullptr, items, LanguageTexts::getText(129), 1);
}

void GameDialogs::returnToMainMenu() {
  // The state is entered first, so the menu opened next sits over the title state.
  GameState::enter(GameState::stateSplash);
  showMainMenu();
}

void GameDialogs::showStartQuestion() {
  GameState::splashStep = 25;
  DialogWindow::openDialog(WindowId::startQuestion, nullptr, 283, nullptr, DialogWindow::softKeysFor(2), 284);
}

void GameDialogs::showInfoText() {
  GameState::splashStep = 25;
  DialogWindow::openDialog(WindowId::info,
                           DialogWindow::picture(SpriteRows::spritePictureBox, 6),
                           1,
                           nullptr,
                           DialogWindow::softKeysFor(1),
                           210);
}

void GameDialogs::showInfoPicture() {
  DbyteArrayPtr picture;
  // The loaded image's size is written into the sprite table's row, so the dialog sizes the
  // picture to it. The table row keeps these values afterwards.
  if (GameState::infoImage) {
    qel::lang::DshortArray& sprite = *GameTables::spriteTable->at(SpriteRows::spriteInfoPicture);
    sprite.at(tables::spriteWidthColumn) = static_cast<int16_t>(GameState::infoImage->getWidth());
    sprite.at(tables::spriteHeightColumn) = static_cast<int16_t>(GameState::infoImage->getHeight());
    // Eight slots are created so that slot 7 exists for the image. Without infoImage, picture
    // stays null and the dialog opens with no picture.
    if (!GameState::pictures) GameState::pictures = new DObjectArray(8);
    GameState::pictures->at(7) = GameState::infoImage;
    picture = DialogWindow::picture(SpriteRows::spriteInfoPicture, 0);
  }
  GameState::splashStep = 25;
  DialogWindow::openDialog(WindowId::info, picture, 302, nullptr, DialogWindow::softKeysFor(1), 210);
}

void GameDialogs::showHelp() {
  DialogWindow::openDialog(WindowId::notice, nullptr, helpText, nullptr, DialogWindow::softKeysFor(1), helpTitle);
}

void GameDialogs::showSoundOptions() {
  gamelib::SoundManager* sounds = GameState::sounds.get();
  // Volumes go into the dialog divided by 8, e.g. 80 gives 10. Without a sound manager both are 0
  // and the switch is unchecked.
  const int16_t effects = static_cast<int16_t>(sounds ? sounds->sfxVolume() / 8 : 0);
  const int16_t music = static_cast<int16_t>(sounds ? sounds->musicVolume() / 8 : 0);
  // The switch row has no value (null); only its check byte, slot 0 of three, is set.
  DObjectArrayPtr values = DialogWindow::values({nullptr,
                                                 DialogWindow::values({new qel::lang::DShort(effects)}),
                                                 DialogWindow::values({new qel::lang::DShort(music)})});
  DbyteArrayPtr checks = new DbyteArray(3);
  checks->at(0) = sounds && sounds->isEnabled() ? 1 : 0;
  DialogWindow::openValueDialog(
      WindowId::soundOptions,
      nullptr,
      DialogWindow::menuItems({MenuItem::soundSwitch, MenuItem::effectsVolume, MenuItem::musicVolume}),
      values,
      nullptr,
      checks,
      208,
      1);
}

void GameDialogs::showBestResultsMenu() {
  std::vector<MenuItem> items = {MenuItem::showBestResults, MenuItem::resetBestResults};
  // The third entry appears only while bestResultsExtra is set.
  if (GameState::bestResultsExtra) items.push_back(MenuItem::moreBestResults);
  GameState::splashStep = 25;
  DialogWindow::openMenu(WindowId::bestResultsMenu, nullptr, items, LanguageTexts::getText(203), 2);
}

void GameDialogs::showGameMenu() {
  std::vector<MenuItem> items = {MenuItem::nextLevel};
  if (GameState::retryOffered()) items.push_back(MenuItem::retry);
  DialogWindow::openMenu(WindowId::gameMenu, nullptr, items, LanguageTexts::getText(130), 1);
}

void GameDialogs::showRetryNotice(int32_t retriesLeft) {
  qel::lang::DObjectArrayPtr retries = new DObjectArray(1);
  // With counted retries the count is the parameter; otherwise a DShort 257 takes its place.
  if (GameState::retriesCounted())
    retries[0] = new qel::lang::DInteger(retriesLeft);
  else
    retries[0] = new qel::lang::DShort(257);
  DialogWindow::openDialog(WindowId::retryNotice, nullptr, 158, retries, DialogWindow::softKeysFor(1), 191);
}

void GameDialogs::showGameOver() {
  DialogWindow::openDialog(WindowId::gameOver,
                           new DbyteArray(2, 0, WorldState::dialogParamByte, 6),
                           162,
                           nullptr,
                           DialogWindow::softKeysFor(1),
                           163);
}

void GameDialogs::showLevelBriefing() {
  // The ticking starts before the row check, so with no level row it still starts and no dialog
  // opens.
  startTicking();
  const int32_t level = GameState::levelNumber;
  const qel::lang::DshortArray* row = GameTables::currentLevelRow();
  if (!row) return;
  const int32_t time = row->at(tables::levelStepLimitColumn);
  // The step limit splits into minutes, tens of seconds and seconds, e.g. 135 gives 2, 1, 5. time
  // % 10 equals the seconds' units because 60 is a multiple of 10.
  DObjectArrayPtr params = DialogWindow::values({new qel::lang::DInteger(time / 60),
                                                 new qel::lang::DInteger(time % 60 / 10),
                                                 new qel::lang::DInteger(time % 10)});
  int32_t body = row->at(tables::levelBriefingColumn);
  // On touch screens, briefing bodies 9 and 13 are swapped for texts 299 and 300.
  if (GameState::touchInput && body == 9) body = 299;
  if (GameState::touchInput && body == 13) body = 300;
  const DbyteArrayPtr picture = DialogWindow::picture(SpriteRows::spritePictureBox, 5);
  // Levels below 7 use title 133. From level 7 on, title 134 takes level - 6 as its parameter,
  // e.g. level 8 shows 2.
  if (level < 7) {
    DialogWindow::openDialog(WindowId::briefing, picture, body, params, DialogWindow::softKeysFor(1), 133);
  } else {
    DialogWindow::openMessageDialog2(WindowId::briefing,
                                     picture,
                                     body,
                                     params,
                                     DialogWindow::softKeysFor(1),
                                     134,
                                     DialogWindow::values({new qel::lang::DInteger(level - 6)}));
  }
}

bool GameDialogs::showHint(int32_t hint, int32_t set, int32_t frame, bool force) {
  qel::lang::DboolArray& shown = *GameTables::options;
  // Unless forced, the hint is refused once shown or outside training. Forcing skips both checks,
  // and the shown flag is still set.
  if ((shown.at(hint) || !GameState::training()) && !force) return false;
  shown.at(hint) = true;
  // Only on the map screen itself: a window over it keeps its music.
  if (GameState::gameState == GameState::stateMapScreen) startTicking();
  // Hint 3 uses body 2, or 292 on a touch screen.
  const int32_t body = GameState::touchInput ? hint + 289 : hint - 1;
  DialogWindow::openDialog(WindowId::hint,
                           set == -1 ? nullptr : DialogWindow::picture(set, frame),
                           body,
                           nullptr,
                           DialogWindow::softKeysFor(1),
                           135);
  // The options are saved after opening, so the shown flag survives a restart.
  GameStore::saveOptions();
  return true;
}

MenuItem GameDialogs::tipItem(int32_t offer) { return static_cast<MenuItem>(tipItemFirst + offer); }

std::optional<int32_t> GameDialogs::tipOffer(MenuItem item) {
  const int32_t id = static_cast<int32_t>(item);
  // Item ids above tipItemFirst give id - tipItemFirst, e.g. 231 gives offer 3. tipItemFirst and
  // anything below it give none.
  if (id <= tipItemFirst) return std::nullopt;
  return id - tipItemFirst;
}

bool GameDialogs::showTips() {
  std::vector<MenuItem> items;
  // One item for each offer from Offers::first to Offers::last still for sale, in offer order.
  for (int32_t offer = Offers::first; offer <= Offers::last; ++offer)
    if (Offers::forSale(offer)) items.push_back(tipItem(offer));
  if (items.empty()) return false;
  DialogWindow::openListDialog(WindowId::tipsList,
                               DialogWindow::kindList,
                               nullptr,
                               DialogWindow::menuItems(items),
                               nullptr,
                               nullptr,
                               nullptr,
                               143,
                               2);
  return true;
}

void GameDialogs::showTeam() {
  qel::util::DVector& jailed = *GameTables::jailedPersons;
  const int32_t n = jailed.size();
  DshortArrayPtr items = new DshortArray(n);
  DObjectArrayPtr values = new DObjectArray(n);
  DObjectArrayPtr pictures = new DObjectArray(n);
  for (int32_t i = 0; i < n; ++i) {
    // The vector's elements are taken to be Person objects without a check.
    const Person& person = *static_cast<Person*>(jailed.elementAt(i));
    // Item text 46 + the person's id, e.g. person 2 uses text 48. The icon frame is the id as
    // well.
    items->at(i) = static_cast<int16_t>(person.id + 46);
    values->at(i) = DialogWindow::values({new qel::lang::DInteger(Jail::bail(person))});
    pictures->at(i) = DialogWindow::picture(SpriteRows::spritePersonIcon, person.id);
  }
  DialogWindow::openValueMenu(WindowId::team, nullptr, items, values, pictures, nullptr, 46, 2);
}

void GameDialogs::showMapMenu() {
  DialogWindow::openMenu(WindowId::mapMenu,
                         nullptr,
                         {MenuItem::mapOptions, MenuItem::help, MenuItem::savePlan},
                         LanguageTexts::getText(128),
                         2);
}

void GameDialogs::showSaveFailedNotice() {
  const std::optional<SaveFailures::Notice> notice = SaveFailures::takeNotice();
  // At most one notice is taken per call, and none means no window opens. Any notice other than
  // the two named kinds shows saveFailedText.
  if (!notice) return;
  switch (*notice) {
    case SaveFailures::Notice::savedGameKept: DialogWindow::openNotice(saveNotDeletedText); break;
    case SaveFailures::Notice::optionsNotKept: DialogWindow::openNotice(optionsNotSavedText); break;
    default: DialogWindow::openNotice(saveFailedText); break;
  }
}

}  // namespace nvx
