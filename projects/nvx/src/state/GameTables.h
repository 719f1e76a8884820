#pragma once

#include "lang/DObjectArray.h"
#include "lang/DObjectArray2d.h"
#include "lang/DString.h"
#include "lang/DboolArray.h"
#include "lang/DbyteArray.h"
#include "lang/DbyteArray2d.h"
#include "lang/DintArray.h"
#include "lang/DintArray2d.h"
#include "lang/DshortArray.h"
#include "lang/DshortArray2d.h"
#include "util/DHashtable.h"
#include "util/DRandom.h"
#include "util/DVector.h"

namespace nvx {

// The tables and lists initStatics builds (values in tables/TableData.h).
// The two-dimensional ones are arrays of rows; rows may differ in length.
struct GameTables {
  static const qel::lang::DshortArray2dPtr& spriteTable;
  static const qel::lang::DintArray2dPtr& mapPlaces;
  static const qel::lang::DshortArray2dPtr& mapPoints;
  // Tap rectangles of the map spots; rows exist only once "res.dat" made them.
  static const qel::lang::DshortArray2dPtr& resShortRows;
  static const qel::lang::DintArray2dPtr& objectTypeTable;
  // Touch zones {left, right, top, bottom} and the keys of zones 0 to 13.
  static const qel::lang::DintArray2dPtr& hotZones;
  static const qel::lang::DintArrayPtr& keyCodeList;
  static const qel::lang::DbyteArray2dPtr& mapRoutes;
  static const qel::lang::DbyteArray2dPtr& mapLinks;
  // Prices and weights of items 'h' to 's'.
  static const qel::lang::DshortArray2dPtr& itemTable;
  // The shop's cells, item codes, 0 empty.
  static const qel::lang::DbyteArray2dPtr& shopGrid;
  // The chosen person's pockets as the shop opened for them: leaving the
  // shop with one of them changed erases the person's plan.
  static const qel::lang::DbyteArrayPtr& carrySlots;
  // Entry 2 is a default; entries 7 to 15 the hint lines of map places 0 to 8.
  static const qel::lang::DboolArrayPtr& options;
  static const qel::lang::DshortArray2dPtr& directionSteps;
  static const qel::lang::DshortArray2dPtr& diagonalSteps;
  static const qel::lang::DbyteArrayPtr& bounceOffsets;
  static const qel::lang::DshortArrayPtr& halfPhase;
  static const qel::lang::DshortArray2dPtr& animationFrames;
  static const qel::lang::DshortArray2dPtr& typeGroups;
  static const qel::lang::DbyteArray2dPtr& turnSteps;
  // Per person id, three Path steps of the departure route.
  static const qel::lang::DObjectArray2dPtr& routeTable;
  static const qel::lang::DbyteArray2dPtr& objectFallbacks;
  static const qel::lang::DshortArray2dPtr& levelTable;
  // The level table's row of level (1 to the table's length); null for a
  // level outside the table, or before the table is built.
  static const qel::lang::DshortArray* levelRow(int32_t level);
  // The row of the level in play (GameState::levelNumber).
  static const qel::lang::DshortArray* currentLevelRow();
  // Per person id {carrying capacity, share %, bail in thousands}, the same
  // at every difficulty.
  static const qel::lang::DbyteArray2dPtr& crewTable;
  // Per loot kind {value, weight}.
  static const qel::lang::DshortArray2dPtr& lootTable;
  // The level's loot: element 0 the target (its whole worth, rounded down to
  // thousands), element k the worth of loot kind k.
  static inline qel::lang::DintArrayPtr levelLootWorth;
  // Prices of the level's offers, element k for offer k, 0 once bought.
  static inline qel::lang::DintArrayPtr offerPrices;
  static const qel::lang::DintArrayPtr& colourTable;
  // The leader's pockets as the level's run was set up, which a retry gives
  // back.
  static const qel::lang::DbyteArrayPtr& leaderPocketsAtRunSetUp;
  // Work steps by room-object kind and item class.
  static const qel::lang::DbyteArray2dPtr& objectChances;
  static const qel::lang::DintArrayPtr& levelScores;
  static const qel::lang::DbyteArrayPtr& glyphWidths;
  // Outline shapes, rectangles in 1/128 of a cell.
  static const qel::lang::DshortArray2dPtr& pictureAreas;
  static const qel::lang::DObjectArrayPtr& pictureNames;

  // Persons by id, and the lists of the game.
  static const qel::lang::DObjectArrayPtr& persons;
  static inline qel::util::DVectorPtr bestResults;
  // Persons under arrest, and as the level's run was set up; the crew, and
  // as the run was set up. A retry restores both.
  static const qel::util::DVectorPtr& jailedPersons;
  static const qel::util::DVectorPtr& jailedAtRunSetUp;
  static const qel::util::DVectorPtr& activePersons;
  static const qel::util::DVectorPtr& activeAtRunSetUp;

  // Tables of the level, keyed by cell (x << 8 | y).
  static const qel::util::DHashtablePtr& roomObjects;
  static const qel::util::DHashtablePtr& bombs;
  static const qel::util::DHashtablePtr& alarmLinks;
  // The alarm links as the level's run was set up, which a retry restores.
  static const qel::util::DHashtablePtr& alarmLinksAtRunSetUp;
  // The bombs planned as the level's run was set up, which a retry restores.
  static const qel::util::DHashtablePtr& bombsAtRunSetUp;

  static const qel::util::DHashtablePtr& textCache;
  static const qel::util::DRandomPtr& random;
  // Draws the identities of new games (GameState::gameIdentity), apart from
  // random so that a new game's identity changes no draw of play.
  static const qel::util::DRandomPtr& gameIdentities;

  static const qel::lang::DStringPtr& storeSave;
  static const qel::lang::DStringPtr& storeOption;
  static const qel::lang::DStringPtr& storeWinner;
  static const qel::lang::DStringPtr& storePath;

private:
  friend class MainCanvas;
  // Storage of the fields only this class and its friends write; each
  // one's public name is a read-only reference to it, bound after the class.
  static inline qel::lang::DshortArray2dPtr spriteTable_;
  static inline qel::lang::DintArray2dPtr mapPlaces_;
  static inline qel::lang::DshortArray2dPtr mapPoints_;
  static inline qel::lang::DshortArray2dPtr resShortRows_;
  static inline qel::lang::DintArray2dPtr objectTypeTable_;
  static inline qel::lang::DintArray2dPtr hotZones_;
  static inline qel::lang::DintArrayPtr keyCodeList_;
  static inline qel::lang::DbyteArray2dPtr mapRoutes_;
  static inline qel::lang::DbyteArray2dPtr mapLinks_;
  static inline qel::lang::DshortArray2dPtr itemTable_;
  static inline qel::lang::DbyteArray2dPtr shopGrid_;
  static inline qel::lang::DbyteArrayPtr carrySlots_;
  static inline qel::lang::DboolArrayPtr options_;
  static inline qel::lang::DshortArray2dPtr directionSteps_;
  static inline qel::lang::DshortArray2dPtr diagonalSteps_;
  static inline qel::lang::DbyteArrayPtr bounceOffsets_;
  static inline qel::lang::DshortArrayPtr halfPhase_;
  static inline qel::lang::DshortArray2dPtr animationFrames_;
  static inline qel::lang::DshortArray2dPtr typeGroups_;
  static inline qel::lang::DbyteArray2dPtr turnSteps_;
  static inline qel::lang::DObjectArray2dPtr routeTable_;
  static inline qel::lang::DbyteArray2dPtr objectFallbacks_;
  static inline qel::lang::DshortArray2dPtr levelTable_;
  static inline qel::lang::DbyteArray2dPtr crewTable_;
  static inline qel::lang::DshortArray2dPtr lootTable_;
  static inline qel::lang::DintArrayPtr colourTable_;
  static inline qel::lang::DbyteArrayPtr leaderPocketsAtRunSetUp_;
  static inline qel::lang::DbyteArray2dPtr objectChances_;
  static inline qel::lang::DintArrayPtr levelScores_;
  static inline qel::lang::DbyteArrayPtr glyphWidths_;
  static inline qel::lang::DshortArray2dPtr pictureAreas_;
  static inline qel::lang::DObjectArrayPtr pictureNames_;
  static inline qel::lang::DObjectArrayPtr persons_;
  static inline qel::util::DVectorPtr jailedPersons_;
  static inline qel::util::DVectorPtr jailedAtRunSetUp_;
  static inline qel::util::DVectorPtr activePersons_;
  static inline qel::util::DVectorPtr activeAtRunSetUp_;
  static inline qel::util::DHashtablePtr roomObjects_;
  static inline qel::util::DHashtablePtr bombs_;
  static inline qel::util::DHashtablePtr alarmLinks_;
  static inline qel::util::DHashtablePtr alarmLinksAtRunSetUp_;
  static inline qel::util::DHashtablePtr bombsAtRunSetUp_;
  static inline qel::util::DHashtablePtr textCache_;
  static inline qel::util::DRandomPtr random_;
  static inline qel::util::DRandomPtr gameIdentities_;
  static inline qel::lang::DStringPtr storeSave_;
  static inline qel::lang::DStringPtr storeOption_;
  static inline qel::lang::DStringPtr storeWinner_;
  static inline qel::lang::DStringPtr storePath_;
};

inline const qel::lang::DshortArray2dPtr& GameTables::spriteTable = spriteTable_;
inline const qel::lang::DintArray2dPtr& GameTables::mapPlaces = mapPlaces_;
inline const qel::lang::DshortArray2dPtr& GameTables::mapPoints = mapPoints_;
inline const qel::lang::DshortArray2dPtr& GameTables::resShortRows = resShortRows_;
inline const qel::lang::DintArray2dPtr& GameTables::objectTypeTable = objectTypeTable_;
inline const qel::lang::DintArray2dPtr& GameTables::hotZones = hotZones_;
inline const qel::lang::DintArrayPtr& GameTables::keyCodeList = keyCodeList_;
inline const qel::lang::DbyteArray2dPtr& GameTables::mapRoutes = mapRoutes_;
inline const qel::lang::DbyteArray2dPtr& GameTables::mapLinks = mapLinks_;
inline const qel::lang::DshortArray2dPtr& GameTables::itemTable = itemTable_;
inline const qel::lang::DbyteArray2dPtr& GameTables::shopGrid = shopGrid_;
inline const qel::lang::DbyteArrayPtr& GameTables::carrySlots = carrySlots_;
inline const qel::lang::DboolArrayPtr& GameTables::options = options_;
inline const qel::lang::DshortArray2dPtr& GameTables::directionSteps = directionSteps_;
inline const qel::lang::DshortArray2dPtr& GameTables::diagonalSteps = diagonalSteps_;
inline const qel::lang::DbyteArrayPtr& GameTables::bounceOffsets = bounceOffsets_;
inline const qel::lang::DshortArrayPtr& GameTables::halfPhase = halfPhase_;
inline const qel::lang::DshortArray2dPtr& GameTables::animationFrames = animationFrames_;
inline const qel::lang::DshortArray2dPtr& GameTables::typeGroups = typeGroups_;
inline const qel::lang::DbyteArray2dPtr& GameTables::turnSteps = turnSteps_;
inline const qel::lang::DObjectArray2dPtr& GameTables::routeTable = routeTable_;
inline const qel::lang::DbyteArray2dPtr& GameTables::objectFallbacks = objectFallbacks_;
inline const qel::lang::DshortArray2dPtr& GameTables::levelTable = levelTable_;
inline const qel::lang::DbyteArray2dPtr& GameTables::crewTable = crewTable_;
inline const qel::lang::DshortArray2dPtr& GameTables::lootTable = lootTable_;
inline const qel::lang::DintArrayPtr& GameTables::colourTable = colourTable_;
inline const qel::lang::DbyteArrayPtr& GameTables::leaderPocketsAtRunSetUp = leaderPocketsAtRunSetUp_;
inline const qel::lang::DbyteArray2dPtr& GameTables::objectChances = objectChances_;
inline const qel::lang::DintArrayPtr& GameTables::levelScores = levelScores_;
inline const qel::lang::DbyteArrayPtr& GameTables::glyphWidths = glyphWidths_;
inline const qel::lang::DshortArray2dPtr& GameTables::pictureAreas = pictureAreas_;
inline const qel::lang::DObjectArrayPtr& GameTables::pictureNames = pictureNames_;
inline const qel::lang::DObjectArrayPtr& GameTables::persons = persons_;
inline const qel::util::DVectorPtr& GameTables::jailedPersons = jailedPersons_;
inline const qel::util::DVectorPtr& GameTables::jailedAtRunSetUp = jailedAtRunSetUp_;
inline const qel::util::DVectorPtr& GameTables::activePersons = activePersons_;
inline const qel::util::DVectorPtr& GameTables::activeAtRunSetUp = activeAtRunSetUp_;
inline const qel::util::DHashtablePtr& GameTables::roomObjects = roomObjects_;
inline const qel::util::DHashtablePtr& GameTables::bombs = bombs_;
inline const qel::util::DHashtablePtr& GameTables::alarmLinks = alarmLinks_;
inline const qel::util::DHashtablePtr& GameTables::alarmLinksAtRunSetUp = alarmLinksAtRunSetUp_;
inline const qel::util::DHashtablePtr& GameTables::bombsAtRunSetUp = bombsAtRunSetUp_;
inline const qel::util::DHashtablePtr& GameTables::textCache = textCache_;
inline const qel::util::DRandomPtr& GameTables::random = random_;
inline const qel::util::DRandomPtr& GameTables::gameIdentities = gameIdentities_;
inline const qel::lang::DStringPtr& GameTables::storeSave = storeSave_;
inline const qel::lang::DStringPtr& GameTables::storeOption = storeOption_;
inline const qel::lang::DStringPtr& GameTables::storeWinner = storeWinner_;
inline const qel::lang::DStringPtr& GameTables::storePath = storePath_;

}  // namespace nvx
