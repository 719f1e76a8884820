#pragma once

#include "lang/DObject.h"
#include "lang/DPtr.h"
#include "nvx/src/game/DialogResults.h"
#include "nvx/src/game/FrameClock.h"
#include "nvx/src/game/MapResults.h"
#include "nvx/src/game/Pointer.h"
#include "nvx/src/game/StateMachine.h"
#include "nvx/src/input/KeyInput.h"
#include "nvx/src/pictures/Pictures.h"
#include "nvx/src/pictures/SpriteDrawing.h"
#include "nvx/src/play/Commands.h"
#include "nvx/src/play/EnteringPlay.h"
#include "nvx/src/play/Keys.h"
#include "nvx/src/play/PausedRun.h"
#include "nvx/src/play/ViewScene.h"
#include "nvx/src/progression/ContinuedGame.h"
#include "nvx/src/progression/GameEnd.h"
#include "nvx/src/progression/HiddenCode.h"
#include "nvx/src/progression/LevelRetry.h"
#include "nvx/src/progression/LevelStart.h"
#include "nvx/src/progression/SavedProgress.h"
#include "nvx/src/screens/BestResults.h"
#include "nvx/src/screens/GameDialogs.h"
#include "nvx/src/screens/LanguageScreen.h"
#include "nvx/src/screens/MapDialogs.h"
#include "nvx/src/screens/MapScreen.h"
#include "nvx/src/screens/Overlays.h"
#include "nvx/src/screens/SplashScreen.h"
#include "nvx/src/screens/Ticker.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/GameTables.h"
#include "nvx/src/state/ItemCodes.h"
#include "nvx/src/state/Rounding.h"
#include "nvx/src/state/SpriteRows.h"
#include "nvx/src/state/WorldState.h"
#include "nvx/src/store/GameStore.h"
#include "nvx/src/text/BitmapText.h"
#include "nvx/src/text/LanguageTexts.h"
#include "nvx/src/text/TextState.h"
#include "nvx/src/windows/DialogWindow.h"
#include "nvx/src/world/Crew.h"
#include "nvx/src/world/Jail.h"
#include "nvx/src/world/LevelView.h"
#include "nvx/src/world/Offers.h"
#include "nvx/src/world/RandomDraws.h"
#include "nvx/src/world/ShopRules.h"
#include "nvx/src/world/WorldRules.h"

namespace nvx {

class MainCanvas;
using MainCanvasPtr = qel::lang::DPtr<MainCanvas>;

// The game. All of its state is static (the bases group it by area); the
// one object carries no data of its own.
class MainCanvas : public qel::lang::DObject,
                   public GameState,
                   public GameTables,
                   public WorldState,
                   public Rounding,
                   public ItemCodes,
                   public SpriteRows,
                   public TextState,
                   public LanguageTexts,
                   public SpriteDrawing,
                   public Pictures,
                   public BitmapText,
                   public KeyInput,
                   public DialogWindow,
                   public WorldRules,
                   public LevelView,
                   public RandomDraws,
                   public Crew,
                   public Jail,
                   public Offers,
                   public ShopRules,
                   public GameStore,
                   public SplashScreen,
                   public LanguageScreen,
                   public MapScreen,
                   public Ticker,
                   public Overlays,
                   public BestResults,
                   public GameDialogs,
                   public MapDialogs,
                   public LevelStart,
                   public LevelRetry,
                   public ContinuedGame,
                   public GameEnd,
                   public HiddenCode,
                   public SavedProgress,
                   public EnteringPlay,
                   public ViewScene,
                   public LevelKeys,
                   public PausedRun,
                   public LevelCommands,
                   public StateMachine,
                   public FrameClock,
                   public Pointer,
                   public DialogResults,
                   public MapResults {
public:
  MainCanvas() = default;

  // Builds every constant table, list and name afresh, releasing what the
  // references held before; scalar fields keep their values. Sprite rows
  // 0, 1, 2 and 4 take the current cellSize, row 43 the text cell.
  static void initStatics();
  // Sets every static reference of the game to null; scalars stay.
  static void releaseStatics();

  // Starts the game on canvas: the language choice (or, with one language,
  // that language applied at once), the GUI image set, the touch arrows,
  // "rate" and "info", and the clock start.
  static void init(const MainCanvasPtr& canvas);

  static inline MainCanvasPtr instance;
};

}  // namespace nvx
