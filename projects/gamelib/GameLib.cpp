/*
 * Runs the application's life: startApp opens game.dat, checks that the archive holds a file for
 * the screen size, shows the logos and has the registered factory make the game. After that, step
 * turns each host loop pass into at most one fixed-period game step, and pauseApp, destroyApp and
 * exitApp wind the application down. State that must outlive one call or be reached from static
 * members sits in function-local statics (the application, the game, the factory, the archive
 * failure) and in the class's static fields. The first archive failure recorded wins, and later
 * stages test for it and stop, so a damaged archive ends the start at the step that met it.
 */
#include "gamelib/GameLib.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "gamelib/StringManager.h"
#include "io/DArchive.h"
#include "io/DInputStream.h"
#include "lang/DExceptionBase.h"
#include "lang/DObjectArray.h"
#include "lang/DString.h"
#include "lang/DSystem.h"
#include "lang/DshortArray2d.h"
#include "lang/TextCodec.h"
#include "microedition/displayable/DDisplay.h"
#include "microedition/lcdui/DFont.h"
#include "microedition/lcdui/DGraphics.h"
#include "microedition/lcdui/DImage.h"

namespace gamelib {

using qel::io::DArchive;
using qel::lang::DExceptionBase;
using qel::lang::DString;
using qel::lang::DStringPtr;
using qel::lcdui::DFont;
using qel::lcdui::DGraphics;
using qel::lcdui::DGraphicsPtr;
using qel::lcdui::DImagePtr;
namespace ExceptionCode = qel::lang::ExceptionCode;

namespace {

// Columns of a sprite-table row.
constexpr int32_t frameWidth = 2, frameHeight = 3;
// The sprites the derived layout is measured on: the bottom bar, the item
// line and the sprite whose width is the third value.
constexpr int32_t bottomBarSprite = 9, itemLineSprite = 38, widthSprite = 44;

// Function-local statics give each of these one instance, made on first use and shared by every
// static member below.
GameLib*& currentApplication() {
  static GameLib* application = nullptr;
  return application;
}

GamePtr& currentGame() {
  static GamePtr game;
  return game;
}

GameFactory& gameFactory() {
  static GameFactory factory = nullptr;
  return factory;
}

std::optional<std::u16string>& archiveFailureReason() {
  static std::optional<std::u16string> reason;
  return reason;
}

bool& openedAtStart() {
  static bool opened = false;
  return opened;
}

std::optional<GameLib::ScreenSize>& unsupportedStartScreen() {
  static std::optional<GameLib::ScreenSize> screen;
  return screen;
}

}  // namespace

GameLib::GameLib() {
  // The newest application becomes the one instance() answers.
  currentApplication() = this;
  exiting_ = false;
}

GameLib::~GameLib() {
  // Cleared only while it is still this one, so destroying an older application leaves a newer one
  // reachable.
  if (currentApplication() == this) currentApplication() = nullptr;
}

qel::lang::DPtr<GameLib> GameLib::createApplication() { return new (std::nothrow) GameLib(); }

void GameLib::registerGame(GameFactory factory) { gameFactory() = factory; }

GameLib* GameLib::instance() { return currentApplication(); }
Game* GameLib::mainCanvas() { return currentGame().get(); }

int64_t GameLib::now() { return qel::lang::DSystem::currentTimeMillis(0); }

DStringPtr GameLib::getVersion() { return u"v" NV_VERSION; }

std::optional<std::u16string> GameLib::archiveFailure() { return archiveFailureReason(); }

bool GameLib::archiveOpened() { return openedAtStart(); }

void GameLib::endOnDamagedArchive(std::u16string_view reason) {
  // Only the first reason is kept: a second failure met while ending does not replace the one that
  // caused the end.
  if (!archiveFailureReason()) archiveFailureReason() = std::u16string(reason);
  if (GameLib* application = instance()) application->notifyDestroyed();
}

void GameLib::forgetArchiveFailure() { archiveFailureReason().reset(); }

void GameLib::goOnWithout(std::u16string_view what) {
  // A game ending on damaged data does not go on: its failure is the one word.
  if (archiveFailureReason()) return;
  std::fprintf(stderr, "game.dat: %s; the game goes on without it\n", qel::lang::toMultiByte(what).c_str());
}

std::optional<GameLib::ScreenSize> GameLib::unsupportedScreen() { return unsupportedStartScreen(); }

DStringPtr GameLib::getAppProperty(DStringPtr key) {
  // A null key answers null instead of being compared.
  if (!key) return nullptr;
  if (key->equals(u"app.name")) return u"NVX";
  if (key->equals(u"start_fullscreen")) return u"true";
  return nullptr;
}

void GameLib::startApp() {
  // Every flag a former start may have left is reset before the archive opens, so archiveFailure,
  // archiveOpened and unsupportedScreen describe this start alone.
  scheduleTime_ = now();
  GameLib::setSearchPath(nullptr);
  forgetArchiveFailure();
  stepping_ = false;
  unsupportedStartScreen().reset();
  openedAtStart() = false;
  try {
    DArchive::open(u"game.dat", u"");
  } catch (DExceptionBase& e) {
    // Exceptions of other codes pass on; a plain Exception from opening becomes the failure reason
    // and ends the application before any canvas is made.
    e.rethrowUnless(ExceptionCode::Exception);
    archiveFailureReason() = std::u16string(e.message());
    notifyDestroyed();
    return;
  }
  openedAtStart() = true;
  canvas_ = new ScreenCanvas();
  canvas_->setInputMode(1);
  qel::lang::DPtr<StringManager>(new StringManager())->load(u"/options.dat", StringManager::RecordLines, true);
  // The canvas is made current here, before the resolution checks whose panels draw to the screen.
  qel::lcdui::DDisplay::getDisplay(qel::midlet::DMIDletPtr(this))->setCurrent(qel::lcdui::DCanvasPtr(canvas_.get()));
  // A failure recorded by the loads above ends the start here.
  if (archiveFailureReason()) return;
  resolutionSupported_ = GameLib::hasResolutionFile(ScreenCanvas::screenWidth, ScreenCanvas::screenHeight);
  const DStringPtr resolutionFile = resolutionFileName(ScreenCanvas::screenWidth, ScreenCanvas::screenHeight);
  // For a 320x240 screen the file is "/320x240.dat", and with its leading "/" dropped the name
  // used in reasons is "entry 320x240.dat".
  const std::u16string resolutionEntry = u"entry " + std::u16string(resolutionFile->substring(1)->view());
  // A folder in its place is the data's own resolution file gone missing.
  if (!resolutionSupported_ && GameLib::resolutionFileIsFolder(ScreenCanvas::screenWidth, ScreenCanvas::screenHeight)) {
    endOnDamagedArchive(resolutionEntry + u": missing");
    return;
  }
  if (resolutionSupported_) {
    const qel::io::DInputStreamPtr in = GameLib::getResourceAsStream(resolutionFile);
    // A resolution file that is present but empty counts as damaged data.
    if (in && in->available() <= 0) endOnDamagedArchive(resolutionEntry + u": empty");
    if (archiveFailureReason()) return;
  }
  if (!resolutionSupported_) {
    // No file for this size: the size is remembered for unsupportedScreen, the panel is held for
    // the logo time, and the application ends without making a game.
    unsupportedStartScreen() = ScreenSize{ScreenCanvas::screenWidth, ScreenCanvas::screenHeight};
    showUnsupportedResolution();
    holdFor(logoHoldMs);
    notifyDestroyed();
    return;
  }
  qel::lang::DPtr<StringManager> resolution = new StringManager();
  resolution->load(resolutionFile, StringManager::ByteLines, true);
  // The resolution file's PATH value becomes the search prefixes that every later lookup tries
  // after the bare name.
  GameLib::setSearchPath(GameLib::pathPrefixes(resolution->getString(u"PATH")));

  DImagePtr logo = GameLib::loadOptionalImage(u"logo1");
  showLogo(logo);
  ScreenCanvas::loadFonts(u"");
  // Fonts load under the new search path; a failure they record ends the start before any game is
  // made.
  if (archiveFailureReason()) return;
  currentGame().release();
  holdFor(logoHoldMs);
  // The partner logo is optional: absent, it is skipped, and a plain Exception while loading it is
  // swallowed so the start goes on.
  try {
    DImagePtr partner = GameLib::loadImage(u"logo_partner");
    if (partner) {
      showLogo(partner);
      holdFor(partnerLogoHoldMs);
    }
  } catch (DExceptionBase& e) {
    e.rethrowUnless(ExceptionCode::Exception);
  }
  createMainCanvas();
  // The first logo is held until the game is made, then released.
  logo.release();
  pausedOnce_ = false;
  // The schedule restarts here, so the first step is timed from the end of the start and not from
  // before the logo holds.
  scheduleTime_ = now();
}

void GameLib::showLogo(const DImagePtr& logo) {
  const int32_t w = ScreenCanvas::screenWidth, h = ScreenCanvas::screenHeight;
  DGraphicsPtr g = ScreenCanvas::screenGraphics;
  g->setColor(0xFFFFFFu);
  g->setClip(0, 0, w, h);
  g->fillRect(0, 0, w, h);
  // Centred on the screen; a null logo leaves only the white panel and the version string at the
  // top-left.
  if (logo) g->drawImage(logo, w / 2, h / 2, DGraphics::HCENTER | DGraphics::VCENTER, 0);
  g->setColor(0x000000u);
  g->drawString(getVersion(), 0, 0, 0);
  canvas_->flushGraphics();
}

void GameLib::holdFor(int64_t ms) {
  const int64_t start = now();
  // The hold ends early once the application leaves the running state; held is measured by the
  // clock, so 2000 ms in sleeps of at most 42 ms flushes about 48 times.
  for (int64_t held = 0; held < ms && getState() == StateRunning; held = now() - start) {
    canvas_->flushGraphics();
    qel::lang::DSystem::sleep(static_cast<uint32_t>(std::min<int64_t>(framePeriod, ms - held)));
  }
}

void GameLib::showUnsupportedResolution() {
  ScreenCanvas* canvas = ScreenCanvas::current();
  if (!canvas) return;
  const int32_t w = ScreenCanvas::screenWidth, h = ScreenCanvas::screenHeight;
  DGraphicsPtr g = ScreenCanvas::screenGraphics;
  g->setColor(0xFFFFFFu);
  g->fillRect(0, 0, w, h);
  g->setColor(0x000000u);
  // Three lines centred on the screen, one font height plus 5 apart: with h 320 and a 16-pixel
  // font their y values are 139, 160 and 181.
  const int32_t lineHeight = DFont::getDefaultFont()->getHeight() + 5;
  g->drawString(u"This screen", w >> 1, (h >> 1) - lineHeight, DGraphics::HCENTER);
  g->drawString(u"resolution is", w >> 1, h >> 1, DGraphics::HCENTER);
  g->drawString(u"not supported!", w >> 1, (h >> 1) + lineHeight, DGraphics::HCENTER);
  canvas->flushGraphics();
}

void GameLib::loadResData(ResTables& tables) {
  qel::io::DInputStreamPtr in = GameLib::getResourceAsStream(u"res.dat");
  // Either case records the failure and ends the application, yet control still goes on to
  // tables.read.
  if (!in)
    endOnDamagedArchive(u"entry res.dat: missing");
  else if (in->available() <= 0)
    endOnDamagedArchive(u"entry res.dat: empty");
  tables.read(in);
}

void GameLib::deriveLayout(Game& game, const ResTables& tables) {
  const qel::lang::DshortArray2dPtr& sprites = tables.spriteTable;
  const int32_t barHeight = sprites->at(bottomBarSprite)->at(frameHeight);
  const int32_t lineHeight = sprites->at(itemLineSprite)->at(frameHeight);
  game.setDerivedLayout((barHeight - lineHeight + 1) >> 1, barHeight + 2, sprites->at(widthSprite)->at(frameWidth));
}

void GameLib::createMainCanvas() {
  // A game made before is shut down first, so a second call replaces it instead of leaving two.
  if (currentGame()) {
    currentGame()->shutdown();
    currentGame().release();
  }
  // Without a registered factory there is no game, and step, repaint and pauseApp skip it.
  if (!gameFactory()) return;
  currentGame() = gameFactory()();
  Game& game = *currentGame();
  // initStatics builds the defaults that res.dat then overwrites in the tables, so it must come
  // before loadResData.
  game.initStatics();
  ResTables& tables = game.layoutTables();
  loadResData(tables);
  // A plain Exception from the layout or the game's init is swallowed; the game stays current in
  // whatever state it reached.
  try {
    deriveLayout(game, tables);
    game.init();
  } catch (DExceptionBase& e) {
    e.rethrowUnless(ExceptionCode::Exception);
  }
}

void GameLib::step() {
  // Without a resolution file for the screen, each pass only redraws the unsupported panel and
  // watches for Exit.
  if (!resolutionSupported_) {
    stepUnsupported();
    return;
  }
  const int64_t t = now();
  // lag is how far now is past the next due time, scheduleTime_ + framePeriod: with the schedule
  // at 1000 and now at 1100 it is 58, so a step runs and the schedule moves to 1042.
  const int64_t lag = (t - framePeriod) - scheduleTime_;
  // A clock jump of more than 16 frames (672 ms) either way restarts the schedule from now instead
  // of running catch-up steps or waiting out the gap; lag keeps its old value for the test below.
  if (lag > 16 * framePeriod || lag < -16 * framePeriod) scheduleTime_ = now();
  if (lag >= 0) {
    scheduleTime_ += framePeriod;
    // One queued key event is replayed before each game step, so input is consumed at the step
    // rate.
    ScreenCanvas::pumpKeyEvent();
    // stepping_ stays set if the game's step throws, which keepOnClose reads as a step cut short.
    stepping_ = true;
    if (currentGame()) currentGame()->step();
    stepping_ = false;
    // lastStepDuration_ still holds the previous pass's time: painting is skipped when that pass
    // took 52 ms (42 + 10) or more.
    if (lastStepDuration_ < framePeriod + (framePeriod >> 2)) repaint();
    // Only a call that stepped the game ends the pause, so that the game's step
    // sees it: the first call after the canvas is shown again is never due.
    pausedOnce_ = false;
  }
  // Measured on every pass, due or not.
  lastStepDuration_ = now() - t;
}

int64_t GameLib::millisUntilStep() {
  if (!resolutionSupported_) return 0;
  // Continuing the example, at 1050 with the schedule at 1042 lag is -34, so the host may wait 34
  // ms; a due step, or a clock moved back more than 16 frames, answers 0.
  const int64_t lag = (now() - framePeriod) - scheduleTime_;
  if (lag >= 0 || lag < -16 * framePeriod) return 0;
  return -lag;
}

void GameLib::stepUnsupported() {
  // Key events are still pumped, so the queue drains while the panel is shown.
  ScreenCanvas::pumpKeyEvent();
  showUnsupportedResolution();
  ScreenCanvas* canvas = ScreenCanvas::current();
  if (!canvas) return;
  ScreenCanvas::screenGraphics->drawString(
      u"Exit", 1, ScreenCanvas::screenHeight - 1, DGraphics::LEFT | DGraphics::BOTTOM);
  canvas->flushGraphics();
  if ((ScreenCanvas::keySoftLeft || ScreenCanvas::pointerHeld) && currentGame()) {
    currentGame()->shutdown();
    currentGame().release();
    notifyDestroyed();
  }
}

void GameLib::repaint() {
  ScreenCanvas* canvas = ScreenCanvas::current();
  if (!canvas) return;
  // The graphics are taken anew from the canvas on each repaint and stored as screenGraphics,
  // which the game then paints into.
  ScreenCanvas::screenGraphics = canvas->getGraphics();
  if (currentGame()) currentGame()->paint(ScreenCanvas::screenGraphics);
  canvas->flushGraphics();
}

void GameLib::resetSchedule() { scheduleTime_ = now(); }

void GameLib::pauseApp() {
  // Repeated pauses before the next due step call onPause only once; step clears the flag.
  if (pausedOnce_) return;
  pausedOnce_ = true;
  if (currentGame()) currentGame()->onPause();
  if (canvas_) canvas_->setKeyMap(0);
}

void GameLib::keepOnClose() {
  // A game that met a damaged archive keeps the level saved before, and so
  // does one whose step a failure cut short, which may have left it
  // half-changed.
  if (currentGame() && !stepping_ && currentGame()->closeKeepsWork() && !archiveFailureReason())
    currentGame()->keepWork();
}

void GameLib::destroyApp(bool /*unconditional*/) {
  keepOnClose();
  if (currentGame()) currentGame()->shutdown();
  // The game is moved to a local, so the static slot is already empty while releaseStatics runs on
  // an object that still lives.
  GamePtr game = currentGame();
  currentGame().release();
  if (game) game->releaseStatics();
  ScreenCanvas::releaseFonts();
  ScreenCanvas::screenGraphics.release();
  DArchive::close();
}

void GameLib::exitApp() {
  // notifyDestroyed is asked of the current application if there is one; exiting is set either
  // way.
  if (GameLib* app = instance()) app->notifyDestroyed();
  exiting_ = true;
}

}  // namespace gamelib
