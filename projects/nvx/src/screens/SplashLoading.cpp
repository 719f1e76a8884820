/*
 * Handles start-up loading, swapping picture sets between screens, and the sound handling around
 * pause and shutdown, all through GameState's shared fields. startupLoad runs its steps in order:
 * mapPlace is reset and the options are loaded before the closing place hint reads both. onPause
 * stores the playing tune and the alarm in resumeSound_ and resumeAlarm_. restartPausedSounds
 * plays them and clears both, so each pause's memory is used at most once. shutdown records the
 * state it left in savedGameState_ before freeing the sounds, the images and the widget engine.
 */
#include <string>

#include "gamelib/SoundManager.h"
#include "guilib/GUIEngine.h"
#include "lang/DObjectArray.h"
#include "lang/DString.h"
#include "lang/DintArray.h"
#include "nvx/src/pictures/Pictures.h"
#include "nvx/src/screens/MapScreen.h"
#include "nvx/src/screens/SplashScreen.h"
#include "nvx/src/screens/Ticker.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/store/GameStore.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/world/Person.h"
#include "nvx/src/world/WorldRules.h"

namespace nvx {

namespace {

// This returns false when the picture array itself does not exist yet, so callers need not check
// the array separately.
bool pictureLoaded(int32_t i) { return GameState::pictures && GameState::pictures[i]; }

// A missing picture array means there is nothing to drop.
void dropPictures(std::initializer_list<int32_t> numbers) {
  if (!GameState::pictures) return;
  for (int32_t i : numbers) GameState::pictures[i].release();
}

void loadPictures(std::initializer_list<int32_t> numbers) {
  for (int32_t i : numbers) Pictures::loadPicture(i);
}

}  // namespace

void SplashScreen::startupLoad(const qel::lang::DObjectPtr& canvas) {
  // A null canvas throws NullPointer before any state is changed.
  if (!canvas) qel::lang::throwException(qel::lang::ExceptionCode::NullPointer);
  // The place hint shown at the end of this method reads the place with this number.
  GameState::mapPlace = 0;
  // The game's data the player reaches later is checked now: what it needs
  // and cannot have ends it before it is played.
  WorldRules::checkLevelFile();
  MapScreen::hand();
  loadSounds();
  GameStore::loadOptions();
  // A first start writes the defaults. When they cannot be written every
  // start would look like the first: after one failed try the game goes on
  // as if they had been.
  if (GameState::optionsMissing == 1 && !GameStore::saveOptions()) GameState::optionsMissing = 0;
  // A save in either slot 1 or slot 2 sets saveExists. Once it is set, later slots are not
  // checked.
  for (int32_t slot = 1; slot <= 2; ++slot)
    if (GameState::saveExists != 1 && GameStore::hasSave(slot)) GameState::saveExists = 1;
  // One Person is created per entry of persons, with its index as its id, replacing whatever the
  // entry held before.
  for (int32_t id = 0; id < GameTables::persons->length(); ++id) GameTables::persons[id] = new Person(id);
  // This runs last because it reads mapPlace and the options loaded above.
  Ticker::showPlaceHint();
}

void SplashScreen::loadSounds() {
  // Only names and kinds are filled in; groups is passed on as it was created.
  qel::lang::DObjectArrayPtr names = new qel::lang::DObjectArray(soundCount);
  qel::lang::DintArrayPtr kinds = new qel::lang::DintArray(soundCount);
  qel::lang::DintArrayPtr groups = new qel::lang::DintArray(soundCount);
  for (int32_t i = 0; i < soundCount; ++i) {
    names[i] = new qel::lang::DString((std::string("snd/") + tables::soundNames[i]).c_str());
    // Indexes from firstTune on are kind 1 and those before it are kind 0. rememberLoopingSounds
    // scans the same firstTune..soundCount range to find tunes.
    kinds[i] = i >= firstTune ? 1 : 0;
  }
  GameState::sounds = new gamelib::SoundManager();
  GameState::sounds->init(names, kinds, groups, 1, true);
  GameState::sounds->setSfxVolume(startEffectsVolume);
  GameState::sounds->setMusicVolume(startMusicVolume);
  // The volumes are set first, and then sound starts disabled.
  GameState::sounds->setEnabled(false);
}

void SplashScreen::swapPictures(int32_t set) {
  // loadingPictures_ stays 1 while pictures are dropped and loaded, and returns to 0 after the
  // switch.
  GameState::loadingPictures_ = 1;
  switch (set) {
    case 0:
      // The set's first picture being present is taken to mean the whole set is loaded, so
      // repeated calls for the current set do nothing.
      if (pictureLoaded(4)) break;
      // The other sets' pictures are dropped before the new ones load.
      dropPictures({2, 3});
      loadPictures({4, 5, 6});
      break;
    case 1:
      if (pictureLoaded(3)) break;
      dropPictures({2, 4, 5, 6});
      loadPictures({3});
      break;
    case 2:
      if (pictureLoaded(2)) break;
      dropPictures({3, 4, 5, 6});
      loadPictures({2});
      break;
    default: break;
  }
  GameState::loadingPictures_ = 0;
}

void SplashScreen::onPause() {
  // A run an earlier pause holds keeps what that pause remembered: nothing
  // plays now.
  if (!GameState::runWaitsAfterPause()) rememberLoopingSounds();
  GameState::mapPainting = 0;
  // The argument -1 stops every sound; whatever was playing was remembered just above.
  if (GameState::sounds) GameState::sounds->stop(-1, false);
}

void SplashScreen::rememberLoopingSounds() {
  // Both memories are cleared first, so with no sound manager nothing will be restarted later.
  GameState::resumeSound_ = -1;
  GameState::resumeAlarm_ = 0;
  if (!GameState::sounds) return;
  // Only the first playing tune at or after firstTune is kept. The alarm is recorded separately,
  // so a tune and the alarm can both be restarted.
  for (int32_t tune = firstTune; tune < soundCount; ++tune) {
    if (GameState::sounds->isPlaying(tune)) {
      GameState::resumeSound_ = tune;
      break;
    }
  }
  GameState::resumeAlarm_ = GameState::sounds->isPlaying(alarmSound) ? 1 : 0;
}

void SplashScreen::restartPausedSounds() {
  if (GameState::sounds) {
    // Sounds are restarted only when a sound manager exists. Both memories are cleared either way,
    // so a second call plays nothing.
    if (GameState::resumeSound >= 0) GameState::sounds->play(GameState::resumeSound, true, 0);
    if (GameState::resumeAlarm) GameState::sounds->play(alarmSound, true, 0);
  }
  GameState::resumeSound_ = -1;
  GameState::resumeAlarm_ = 0;
}

void SplashScreen::shutdown() {
  // The state being left is kept in savedGameState_ before enter switches to stateShutDown.
  GameState::savedGameState_ = GameState::gameState;
  GameState::enter(GameState::stateShutDown);
  if (GameState::sounds) {
    // The manager's own resources are freed first, then the pointer itself is dropped so later
    // checks of GameState::sounds find none.
    GameState::sounds->release();
    GameState::sounds.release();
  }
  GameState::rateImage.release();
  GameState::infoImage.release();
  guilib::GUIEngine::getInstance()->destroyInstance();
}

}  // namespace nvx
