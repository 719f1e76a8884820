/*
 * Acts on a closed window's result on the map screen. mapDialogResult picks a helper by window id,
 * and each returns true when it treats the answer as handled, mostly by opening a further window;
 * true makes dispatchDialogResult skip re-entering the map and repaint the money bar under the new
 * window. The offer and bail chains pass their choice between windows through
 * MapResults::chosenOffer and WorldState::chosenPerson. A declined answer returns false at once
 * through the short-circuit on resultAccepted.
 */
#include "nvx/src/game/MapResults.h"

#include <optional>
#include <vector>

#include "gamelib/SoundManager.h"
#include "lang/DExceptionBase.h"
#include "lang/DInteger.h"
#include "lang/DString.h"
#include "nvx/src/game/DialogResults.h"
#include "nvx/src/progression/LevelRetry.h"
#include "nvx/src/progression/LevelStart.h"
#include "nvx/src/progression/SavedProgress.h"
#include "nvx/src/screens/BestResults.h"
#include "nvx/src/screens/GameDialogs.h"
#include "nvx/src/screens/MapDialogs.h"
#include "nvx/src/screens/MapScreen.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/store/GameStore.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/Crew.h"
#include "nvx/src/world/Jail.h"
#include "nvx/src/world/Offers.h"
#include "nvx/src/world/Person.h"

namespace nvx {

using qel::lang::DString;
using qel::lang::DStringPtr;

namespace {

bool personResult(Person& person, MenuItem item) {
  switch (item) {
    case MenuItem::details: MapDialogs::showPersonDetails(person); return true;
    case MenuItem::dismiss: Crew::dismiss(person); return false;
    case MenuItem::hire:
      // A failed hire ends here; a successful one opens the shop, then hint 5 with the new
      // person's picture, whose result is returned.
      if (!Crew::hire(person)) return false;
      MapScreen::openShopForNewHire();
      return GameDialogs::showHint(5, SpriteRows::spritePictureBox, person.id, false);
    case MenuItem::equip: MapScreen::openShop(); return false;
    default: return false;
  }
}

bool jobMenuResult(MenuItem item) {
  switch (item) {
    case MenuItem::briefing: GameDialogs::showLevelBriefing(); return true;
    case MenuItem::alarmPlan:
      if (!Offers::alarmPlanOffered()) return false;
      MapDialogs::showAlarmPlan();
      return true;
    case MenuItem::jobSummary: MapDialogs::showJobSummary(); return true;
    case MenuItem::bailOut: GameDialogs::showTeam(); return true;
    default: return false;
  }
}

bool askOffer() {
  if (!Offers::isOffer(MapResults::chosenOffer)) return false;
  MapDialogs::showOffer(MapResults::chosenOffer);
  return true;
}

bool buyOffer() {
  const int32_t offer = MapResults::chosenOffer;
  if (!Offers::isOffer(offer)) return false;
  const int32_t price = Offers::price(offer);
  // A refused purchase shows the price as refused and counts as handled; a bought offer with no
  // inside story opens the tips instead.
  if (!Offers::buy(offer)) {
    MapScreen::refuseAmount(price);
    return true;
  }
  const std::optional<int16_t> story = Offers::insideStory(offer);
  if (!story) return GameDialogs::showTips();
  MapDialogs::showInsideStory(*story);
  return true;
}

bool buyAlarmPlan() {
  if (!Offers::alarmPlanOffered()) return false;
  // No value means the fee was refused; an empty list opens no window and returns to the map.
  const std::optional<std::vector<Person*>> cut = Offers::buyAlarmPlan();
  if (!cut) {
    MapScreen::refuseAmount(WorldState::alarmPlanFee);
    return true;
  }
  if (cut->empty()) return false;
  MapDialogs::showPlansCut(*cut);
  return true;
}

// The bail window's answer: the index of a jailed person.
bool askBail(const DStringPtr& text) {
  int32_t index = -1;
  try {
    // Base-10 parse; an IllegalArgument failure means no number and returns false, other
    // exceptions pass on; an index with no jailed person also returns false.
    index = qel::lang::DInteger::parseInt(text, 10);
  } catch (qel::lang::DExceptionBase& e) {
    e.rethrowUnless(qel::lang::ExceptionCode::IllegalArgument);
    return false;
  }
  Person* person = Jail::jailed(index);
  if (!person) return false;
  // Kept as the chosen person for the bail window that follows.
  WorldState::chosenPerson = qel::lang::DObjectPtr(person);
  MapDialogs::showBail(*person);
  return true;
}

bool payBail() {
  Person* person = MapScreen::chosen();
  // Nothing is shown when no person is chosen, the person is no longer jailed, or the bail was
  // paid; only a refused payment shows its amount.
  if (!person || !Jail::holds(*person) || Jail::payBail(*person)) return false;
  MapScreen::refuseAmount(Jail::bail(*person));
  return true;
}

bool mapMenuResult(MenuItem item) {
  switch (item) {
    case MenuItem::mapOptions: GameDialogs::showSoundOptions(); return true;
    case MenuItem::savePlan:
      SavedProgress::keepLevelInProgress();
      GameDialogs::returnToMainMenu();
      return true;
    case MenuItem::help: GameDialogs::showHelp(); return true;
    default: return false;
  }
}

bool levelEndResult(MenuItem item) {
  if (item == MenuItem::nextLevel) {
    LevelStart::nextLevel();
    return false;
  }
  // Next level returns false; retry counts as handled only when retryFromLevelEnd says so.
  return item == MenuItem::retry && LevelRetry::retryFromLevelEnd();
}

void playMenuMusic() {
  if (!GameState::sounds) return;
  GameState::sounds->stop(-1, false);
  GameState::sounds->play(MapScreen::mapMusic, true, 0);
}

}  // namespace

bool DialogResults::mapDialogResult() {
  // Clears the pending key and marks full repaints before the null check, so a window closed with
  // no result still repaints the map and the shop.
  GameState::pendingKey = GameState::noKey;
  GameState::mapFullRepaint_ = 1;
  if (GameState::shopMode) MapScreen::shopRepaint_ = 1;
  const qel::lang::DObjectPtr result = DialogWindow::result;
  if (!result) return false;
  // Null when the result is not a string; only the team window uses the text.
  const DStringPtr text = dynamic_cast<DString*>(result.get());
  const MenuItem item = DialogWindow::resultItem();
  switch (DialogWindow::dialogId) {
    case WindowId::personMenu:
      if (Person* person = MapScreen::chosen()) return personResult(*person, item);
      return false;
    case WindowId::mapMenu: return mapMenuResult(item);
    case WindowId::soundOptions: GameStore::saveOptions(); return false;
    case WindowId::jobMenu: return jobMenuResult(item);
    case WindowId::payOut:
    case WindowId::noLoot: MapDialogs::reportArrests(); return true;
    case WindowId::arrests:
    case WindowId::trainingGoal: GameDialogs::showGameMenu(); return true;
    case WindowId::gameMenu: return levelEndResult(item);
    case WindowId::gameCompleted: BestResults::enterBestResults(); return true;
    case WindowId::tipsList: {
      const std::optional<int32_t> offer = GameDialogs::tipOffer(item);
      if (!offer) return false;
      // Stores the tip's offer so that the offer window and its answer refer to it.
      MapResults::chosenOffer_ = *offer;
      return askOffer();
    }
    case WindowId::offer: return DialogWindow::resultAccepted() && buyOffer();
    case WindowId::jobSummary:
    case WindowId::insideStory: return DialogWindow::resultAccepted() && GameDialogs::showTips();
    case WindowId::alarmPlan: return DialogWindow::resultAccepted() && buyAlarmPlan();
    case WindowId::team: return text && askBail(text);
    case WindowId::bail: return DialogWindow::resultAccepted() && payBail();
    case WindowId::gameOver: BestResults::enterBestResults(); return true;
    // Only requests a transition; returning false lets the dispatcher re-enter the map state if
    // the state is unchanged.
    case WindowId::nobodyHired: GameState::pendingTransition = Transition::planning; return false;
    case WindowId::retryNotice: LevelRetry::retryLevel(); return false;
    case WindowId::trainingDone: GameDialogs::returnToMainMenu(); return true;
    case WindowId::briefing: playMenuMusic(); return false;
    case WindowId::hint:
      // After a hint, the menu music restarts only when it is not already playing and the map
      // message is not the briefing.
      if ((GameState::sounds && GameState::sounds->isPlaying(MapScreen::mapMusic)) ||
          GameState::mapMessage == MapScreen::briefingMessage)
        return false;
      playMenuMusic();
      return false;
    default: return false;
  }
}

}  // namespace nvx
