/*
 * Prepares the level screen for a run (setUpLevel) and for planning (enterPlanning), and fits the
 * sprite tables once to the sheets actually loaded. setUpLevel saves money, police step, crew, the
 * leader's pockets, jailed persons, alarm links and bombs into the AtRunSetUp tables. It then
 * resets room objects, adds the leader and starts the van's arrival. enterPlanning instead takes
 * the leader out of the active crew and centres the view on the exit. Both reset keys, swap the
 * picture set, loop music when sounds exist, enter stateLevel and clear the key hot zones.
 */
#include "nvx/src/play/EnteringPlay.h"

#include "gamelib/ScreenCanvas.h"
#include "gamelib/SoundManager.h"
#include "lang/DshortArray.h"
#include "microedition/lcdui/DImage.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/play/Keys.h"
#include "nvx/src/play/ViewScene.h"
#include "nvx/src/progression/LevelStart.h"
#include "nvx/src/progression/SavedProgress.h"
#include "nvx/src/screens/SplashScreen.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/LevelView.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/WorldRules.h"
#include "util/DHashtable.h"
#include "util/DVector.h"

namespace nvx {

namespace {

constexpr int32_t noCrewText = 167;
constexpr int32_t levelPictures = 0;
constexpr int32_t planningPictures = 1;

// The leader is entry 0 of GameTables::persons.
Person& leader() { return *static_cast<Person*>(GameTables::persons[0].get()); }

void resetKeys() {
  gamelib::ScreenCanvas::resetKeys();
  GameState::pendingKey = GameState::noKey;
}

void playLooping(int32_t sound) {
  // Any sound still playing stops before the new piece loops.
  GameState::sounds->stop(-1, false);
  GameState::sounds->play(sound, true, 0);
}

// Frames in a sheet of cells; -1 when the sheet is not loaded.
int32_t sheetFrames(int32_t picture) {
  auto* sheet = GameState::pictures && picture < GameState::pictures->length()
                    ? dynamic_cast<qel::lcdui::DImage*>(GameState::pictures->at(picture).get())
                    : nullptr;
  const int32_t c = GameState::cellSize;
  if (!sheet || c <= 0) return -1;
  // Frames are counted by area: a 64 by 32 sheet with 16-pixel cells holds 2048 / 256 = 8 frames.
  return sheet->getWidth() * sheet->getHeight() / (c * c);
}

}  // namespace

void EnteringPlay::setUpLevel() {
  resetKeys();
  qel::util::DVector& crew = *GameTables::activePersons;
  // Early levels with no crew show a notice and stop here, with only the keys reset.
  if (GameState::levelNumber < LevelStart::firstGameLevel && crew.size() == 0) {
    DialogWindow::openNotice(noCrewText);
    return;
  }
  // The level as the van leaves is what a close during the run, or after a
  // run that failed, gives back.
  SavedProgress::keepLevelInProgress();
  if (GameState::sounds) playLooping(arrivalMusic);
  // The old trail buffer goes before the picture swap; makeTrailImage builds a new one once the
  // level state is entered.
  WorldState::trailGraphics.release();
  WorldState::trailImage.release();
  SplashScreen::swapPictures(levelPictures);
  fitSpriteTables();
  GameState::enter(GameState::stateLevel);
  KeyInput::clearHotZones();
  ViewScene::makeTrailImage();

  WorldState::pendingScreen.release();
  // Values at set-up are kept for the run: money and police step here, and below the crew, the
  // leader's pockets and the jailed persons.
  GameState::moneyAtRunSetUp_ = GameState::money;
  GameState::policeStepAtRunSetUp_ = GameState::policeStep;
  WorldState::levelTicks_ = 0;
  WorldRules::clearRunFlags();
  GameState::hintPending = 0;
  GameState::runHeldByPause = 0;
  GameState::skipWorldLogic_ = 1;

  GameTables::activeAtRunSetUp->removeAllElements();
  for (int32_t i = 0; i < crew.size(); ++i) {
    auto* p = static_cast<Person*>(crew.elementAt(i));
    p->resetToStart();
    GameTables::activeAtRunSetUp->addElement(p);
  }
  for (int32_t i = 0; i < tables::pocketCount; ++i) GameTables::leaderPocketsAtRunSetUp[i] = leader().pockets[i];
  GameTables::jailedAtRunSetUp->removeAllElements();
  for (int32_t i = 0; i < GameTables::jailedPersons->size(); ++i)
    GameTables::jailedAtRunSetUp->addElement(GameTables::jailedPersons->elementAt(i));

  // Alarm links and bombs go into their set-up tables too; bombs are then cleared so the run
  // starts without them.
  WorldRules::shareEntries(GameTables::alarmLinks, GameTables::alarmLinksAtRunSetUp);
  WorldRules::copyObjects(GameTables::bombs, GameTables::bombsAtRunSetUp);
  GameTables::bombs->clear();
  WorldRules::resetRoomObjects(false);

  // Every non-training level, and the last training level, adds the leader to the crew with a
  // fresh plan.
  if (!GameState::training() || GameState::levelNumber == LevelStart::lastTrainingLevel) {
    // A run set up twice without planning in between keeps one leader.
    if (!crew.contains(&leader())) crew.addElement(&leader());
    leader().resetPlan();
  }

  if (crew.size() > 0) {
    // The last crew entry becomes selected, and step index 0 starts the plan from its beginning.
    GameState::selectionIndex = static_cast<uint8_t>(crew.size() - 1);
    WorldState::selectedPerson = ViewScene::selectedFromIndex();
    WorldState::stepIndex = 0;
    const Person& selected = *Person::selected();
    LevelView::centerViewOn(selected.x, selected.y, true, false, false);
    WorldRules::stepVehicle();
    WorldState::vehicleSpeed = WorldState::arrivalSpeed;
    WorldState::phase = VanPhase::arrival;
    WorldState::phaseCounter = 0;
    // The van starts at the screen's right edge in its arrival phase at arrivalSpeed, with every
    // route index back to 0.
    WorldState::vehicleX = GameState::screenWidth;
    for (int32_t i = 0; i < WorldState::routeIndex->length(); ++i) WorldState::routeIndex[i] = 0;
    LevelView::invalidateScene();
  }
}

void EnteringPlay::enterPlanning() {
  resetKeys();
  SplashScreen::swapPictures(planningPictures);
  if (GameState::sounds) playLooping(planMusic);
  WorldState::pendingScreen.release();
  GameState::hintPending = 0;
  GameState::runHeldByPause = 0;
  GameState::selectionIndex = GameState::noSelection;
  GameState::skipWorldLogic_ = 0;
  GameState::pendingKey = GameState::noKey;
  // The leader is not part of the planning crew; with others left, LevelKeys::selectPerson(-1)
  // runs, and otherwise no one is selected.
  GameTables::activePersons->removeElement(&leader());
  if (GameTables::activePersons->size() > 0)
    LevelKeys::selectPerson(-1);
  else
    WorldState::selectedPerson.release();
  // Planning straight from the map screen has no trail image yet.
  if (!WorldState::trailImage) ViewScene::makeTrailImage();
  LevelView::centerViewOn(WorldState::exitX, WorldState::exitY, true, false, false);
  WorldRules::stepVehicle();
  GameState::enter(GameState::stateLevel);
  KeyInput::clearHotZones();
  WorldState::sceneDirty = 1;
}

void EnteringPlay::fitSpriteTables() {
  // A set fitted flag skips all fitting; a sheet that is not loaded skips its own table.
  if (WorldState::spritesFitted) return;
  if (const int32_t frames = sheetFrames(personSheet); frames >= 0) fitPersonAnimations(frames);
  if (const int32_t frames = sheetFrames(objectSheet); frames >= 0) fitObjectKinds(frames);
  WorldState::spritesFitted_ = 1;
}

void EnteringPlay::fitPersonAnimations(int32_t frames) {
  qel::lang::DshortArray2d& rows = *GameTables::animationFrames;
  const qel::lang::DshortArray2d& fallbacks = *GameTables::typeGroups;
  for (int32_t r = 0; r < rows.length() && r < fallbacks.length(); ++r) {
    const auto list = fallbacks.at(r);
    if (!list || list->length() == 0) continue;
    // While the row's first frame lies past the sheet, the row is replaced by the row named at the
    // next list index, and list[0] is never used. For list {3, 7, 9}, row 7 is tried, then row 9,
    // and fitting stops when the list ends even if the frame is still too large.
    for (int32_t k = 0; rows.at(r)[0] >= frames && k + 1 < list->length();) {
      ++k;
      rows.at(r) = rows.at(list[k]);
    }
  }
}

void EnteringPlay::fitObjectKinds(int32_t frames) {
  qel::lang::DintArray2d& kinds = *GameTables::objectTypeTable;
  const qel::lang::DbyteArray2d& fallbacks = *GameTables::objectFallbacks;
  for (int32_t t = 0; t < kinds.length() && t < fallbacks.length(); ++t) {
    const auto list = fallbacks.at(t);
    if (!list || list->length() == 0) continue;
    auto kind = kinds.at(t);
    for (int32_t k = 0; kind[0] >= frames;) {
      // A list opening with -1 sets the kind's first four columns to frames, one past the last
      // frame, and its shape column to -1.
      if (list[0] == -1) {
        for (int32_t column = 0; column < 4; ++column) kind[column] = static_cast<int8_t>(frames);
        kind[tables::objectShapeColumn] = -1;
        break;
      }
      // Otherwise the kinds named from index 1 on are tried in turn, and a list that runs out
      // leaves the last kind taken.
      if (k + 1 >= list->length()) break;
      ++k;
      const auto from = kinds.at(list[k]);
      for (int32_t column = 0; column < 4; ++column) kind[column] = from[column];
      // The flags of how the frame is drawn go with the frames.
      constexpr int32_t halves = tables::facingHalfFlag | tables::shiftedHalfFlag;
      kind[tables::objectFlagsColumn] =
          (kind[tables::objectFlagsColumn] & ~halves) | (from[tables::objectFlagsColumn] & halves);
      // Reach follows the frames too; the kind's other columns keep their own values.
      kind[tables::objectReachColumn] = from[tables::objectReachColumn];
    }
  }
}

}  // namespace nvx
