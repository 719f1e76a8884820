#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamelib/Game.h"
#include "gamelib/ScreenCanvas.h"
#include "io/DInputStream.ptr.h"
#include "lang/DObject.ptr.h"
#include "lang/DString.ptr.h"
#include "microedition/lcdui/DImage.ptr.h"
#include "microedition/midlet/DMIDlet.h"

namespace gamelib {

// The application object: opens the data archive, checks the resolution,
// shows the logos, makes the game and turns the host's loop passes into
// fixed-period game steps.
//
//   GameLib::registerGame(&makeGame);
//   GameLibPtr app = GameLib::createApplication();
//   app->startApp();
//   while (running) app->step();
class GameLib : public qel::midlet::DMIDlet {
public:
  static constexpr int32_t framePeriod = 42;
  static constexpr int32_t logoHoldMs = 2000;
  static constexpr int32_t partnerLogoHoldMs = 1000;

  GameLib();
  ~GameLib() override;

  // A new application, null when it cannot be made.
  static qel::lang::DPtr<GameLib> createApplication();
  // The factory of the game; GameLib makes no game without one.
  static void registerGame(GameFactory factory);

  void startApp() override;
  void step() override;
  int64_t millisUntilStep() override;
  void pauseApp() override;
  void destroyApp(bool unconditional) override;
  // "app.name" "NVX", "start_fullscreen" "true", else null.
  qel::lang::DStringPtr getAppProperty(qel::lang::DStringPtr key) override;

  static GameLib* instance();
  static Game* mainCanvas();
  static void exitApp();
  // What a close of the window keeps of the game: the work the game keeps
  // at a close, unless the archive was found damaged or a failure cut the
  // game's step short.
  static void keepOnClose();
  static void repaint();
  static void resetSchedule();
  // "v" and the build's project version: "v1.1".
  static qel::lang::DStringPtr getVersion();
  // Why the data archive did not open at the last start, or why the first
  // of its entries that could not be read or used was not; none when all
  // went well.
  static std::optional<std::u16string> archiveFailure();
  // The data archive opened at the last start: a failure after it is that
  // of an entry, whatever became of the file since.
  static bool archiveOpened();
  // The game's data is damaged (an entry the game needs is missing, or one
  // that is there cannot be read or used): the application ends, and reason
  // becomes the archive's failure unless one was met before. Nothing of the
  // game is saved after it (destroyApp).
  static void endOnDamagedArchive(std::u16string_view reason);
  // A start begins without a failure.
  static void forgetArchiveFailure();
  // What the game can do without is missing from its data, or is there but
  // cannot be used: one line on standard error saying what (a reason such
  // as endOnDamagedArchive's), and that the game goes on without it;
  // nothing once the game is ending on damaged data.
  static void goOnWithout(std::u16string_view what);
  struct ScreenSize {
    int32_t width;
    int32_t height;
  };
  // The screen size that ended the last start at the unsupported-resolution
  // screen; none when the start went on.
  static std::optional<ScreenSize> unsupportedScreen();
  static void createMainCanvas();
  // Without "res.dat", or with an empty one, the game ends as on a damaged
  // archive; the tables keep what they held.
  static void loadResData(ResTables& tables);
  // Hands the game the three layout values measured on the sprite table of
  // tables, the game's layout tables as res.dat filled them.
  static void deriveLayout(Game& game, const ResTables& tables);
  static void showUnsupportedResolution();

  // The resource lookup of the game: the data archive first (the name
  // itself, then each search prefix + name), then files beside the program.
  // Prefixes ending in "/"; a null array means the one empty prefix.
  static void setSearchPath(qel::lang::DObjectArrayPtr prefixes);
  static qel::lang::DObjectArrayPtr searchPath();

  // One leading "/" is dropped. The first candidate in the archive opens;
  // when none is there, the candidates are tried as files. An archive error
  // (none open, say) ends the lookup with null; a candidate the archive
  // lists but cannot read ends the application too.
  static qel::io::DInputStreamPtr getResourceAsStream(const qel::lang::DStringPtr& name);
  // getResourceAsStream for what the game can do without: a candidate the
  // archive lists but cannot read gives null, said in a line (goOnWithout),
  // and the application goes on.
  static qel::io::DInputStreamPtr getOptionalResourceAsStream(const qel::lang::DStringPtr& name);
  // For each candidate, candidate + ".png" and then + ".jpg" in the archive
  // only; the first present is decoded anew. Null when none is found or
  // decoding fails; an entry that is there but decodes to no picture ends
  // the application as a damaged archive.
  static qel::lcdui::DImagePtr loadImage(const qel::lang::DStringPtr& name);
  // loadImage for a picture the game cannot be played without: none found
  // ends the application as a damaged archive too.
  static qel::lcdui::DImagePtr loadRequiredImage(const qel::lang::DStringPtr& name);
  // loadImage for a picture of the game's data that it can do without: none
  // found is said in a line (goOnWithout), and the application goes on.
  static qel::lcdui::DImagePtr loadOptionalImage(const qel::lang::DStringPtr& name);
  // Whether loadImage finds an entry for the picture; decodes nothing.
  static bool hasImage(const qel::lang::DStringPtr& name);
  // The reason for a picture loadImage finds no entry for: "no entry for
  // the picture " and its name.
  static std::u16string noPicture(const qel::lang::DStringPtr& name);
  // What is wrong with the archive entry: "entry ", its name and the problem.
  static std::u16string entryProblem(const qel::lang::DStringPtr& name, std::u16string_view problem);
  // The archive entry's size (-1 when absent, no search path); the file's
  // available() only when the archive cannot be asked; -1 on failure.
  static int32_t getResourceSize(const qel::lang::DStringPtr& name);

  // "/" + width + "x" + height + ".dat".
  static qel::lang::DStringPtr resolutionFileName(int32_t width, int32_t height);
  // The resolution file is an entry of the archive.
  static bool hasResolutionFile(int32_t width, int32_t height);
  // The archive holds a folder under the resolution file's name.
  static bool resolutionFileIsFolder(int32_t width, int32_t height);
  // The prefixes of a "PATH" value: split on ';', each made to end in "/".
  static qel::lang::DObjectArrayPtr pathPrefixes(const qel::lang::DStringPtr& pathValue);

  // The schedule and the application's flags: read-only names of storage
  // that only the application (and, for the resolution, the canvas) writes.
  static const int64_t& scheduleTime;
  static const int64_t& lastStepDuration;
  static const bool& resolutionSupported;
  static const bool& exiting;
  // Set from a pause until the game's next frame step has run (step clears
  // it), so that the game's step sees it.
  static const bool& pausedOnce;

private:
  // The canvas checks the resolution when the screen size changes.
  friend class ScreenCanvas;

  static inline int64_t scheduleTime_ = 0;
  static inline int64_t lastStepDuration_ = 0;
  static inline bool resolutionSupported_ = false;
  static inline bool exiting_ = false;
  static inline bool pausedOnce_ = false;
  // From the game's step until it returns: still set once a failure cut the
  // step short.
  static inline bool stepping_ = false;

  // What becomes of an entry the archive lists but cannot read: the reason
  // is handed to endOnDamagedArchive or goOnWithout.
  using UnreadableEntry = void (*)(std::u16string_view reason);
  // The archive entry name, which the archive lists. One that cannot be
  // read throws, its reason handed to unreadable first.
  static qel::io::DInputStreamPtr openFoundEntry(const qel::lang::DStringPtr& name, UnreadableEntry unreadable);
  static qel::io::DInputStreamPtr lookUpResource(const qel::lang::DStringPtr& name, UnreadableEntry unreadable);
  // The first of loadImage's candidates the archive lists; null for none.
  static qel::lang::DStringPtr findImageEntry(const qel::lang::DStringPtr& name);
  // The picture of the entry name, which the archive lists; one that does
  // not decode means the archive is damaged, as openFoundEntry's failure.
  static qel::lcdui::DImagePtr decodeFoundImage(const qel::lang::DStringPtr& entry);
  // The names a lookup of bare tries, in order: bare, then each search
  // prefix + bare, each name once.
  static std::vector<qel::lang::DStringPtr> candidates(const qel::lang::DStringPtr& bare);
  static int64_t now();
  void showLogo(const qel::lcdui::DImagePtr& logo);
  // Shows the panel once a frame for ms, asleep in between.
  void holdFor(int64_t ms);
  void stepUnsupported();

  qel::lang::DPtr<ScreenCanvas> canvas_;
};

inline const int64_t& GameLib::scheduleTime = scheduleTime_;
inline const int64_t& GameLib::lastStepDuration = lastStepDuration_;
inline const bool& GameLib::resolutionSupported = resolutionSupported_;
inline const bool& GameLib::exiting = exiting_;
inline const bool& GameLib::pausedOnce = pausedOnce_;

using GameLibPtr = qel::lang::DPtr<GameLib>;

}  // namespace gamelib
