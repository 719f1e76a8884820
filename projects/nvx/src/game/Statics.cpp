/*
 * Builds and frees the shared tables that MainCanvas holds as statics. initStatics turns the
 * constant arrays in tables into the library's array, vector and hashtable objects using the
 * makeRow and makeTable helpers. It patches a few entries from GameState values such as the cell
 * size and text metrics, and creates the random generators and store names. releaseStatics drops
 * these references again, together with the pictures, images, texts and canvas instance that other
 * code fills in.
 */
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>

#include "lang/DString.h"
#include "nvx/src/game/MainCanvas.h"
#include "nvx/src/state/GameState.h"
#include "nvx/src/state/ItemCodes.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/world/Path.h"

namespace nvx {

using namespace qel::lang;
using qel::util::DHashtable;
using qel::util::DHashtablePtr;
using qel::util::DVector;
using qel::util::DVectorPtr;

namespace {

// These values are shared by every hashtable levelHashtable makes, the text cache included.
constexpr int32_t levelTableCapacity = 11;
constexpr int32_t levelTableLoadPercent = 75;

// A seed no earlier start of the game is likely to have had.
int64_t unpredictableSeed() {
  std::random_device device;
  // Two 32-bit draws fill the 64 bits: the first goes into the high half, the second into the low
  // half.
  return static_cast<int64_t>(uint64_t{device()} << 32 | device());
}

template <class Array, class E, size_t N>
DPtr<Array> makeRow(const E (&values)[N]) {
  DPtr<Array> row = new Array(static_cast<int32_t>(N));
  for (size_t i = 0; i < N; ++i) row->at(static_cast<int32_t>(i)) = values[i];
  return row;
}

template <class Array, class E>
DPtr<Array> makeRow(std::initializer_list<E> values) {
  DPtr<Array> row = new Array(static_cast<int32_t>(values.size()));
  int32_t i = 0;
  for (E v : values) row->at(i++) = v;
  return row;
}

template <class Array2d, class Row, class Table, size_t N>
DPtr<Array2d> makeTable(const Table (&rows)[N]) {
  DPtr<Array2d> table = new Array2d(static_cast<int32_t>(N));
  for (size_t r = 0; r < N; ++r) table->at(static_cast<int32_t>(r)) = makeRow<Row>(rows[r]);
  return table;
}

DHashtablePtr levelHashtable() { return new DHashtable(levelTableCapacity, levelTableLoadPercent); }

DshortArray2dPtr buildSpriteTable() {
  DshortArray2dPtr table = makeTable<DshortArray2d, DshortArray>(tables::sprites);
  // The cell-sized sprites and the font sprite take their sizes from GameState at build time.
  // Later changes to those values do not reach the table.
  for (int row : tables::cellSizedSprites) {
    table->at(row)->at(tables::spriteWidthColumn) = GameState::cellSize;
    table->at(row)->at(tables::spriteHeightColumn) = GameState::cellSize;
  }
  table->at(tables::fontSpriteRow)->at(tables::spriteWidthColumn) = GameState::textCharWidth;
  table->at(tables::fontSpriteRow)->at(tables::spriteHeightColumn) = GameState::textLineHeight;
  return table;
}

DObjectArray2dPtr buildRouteTable() {
  const int32_t persons = static_cast<int32_t>(std::size(tables::routeTable));
  // Rows are persons and columns are route steps. Each step becomes a Path from the step's first
  // two bytes, with the other arguments zero.
  DObjectArray2dPtr table = new DObjectArray2d(persons, tables::routeSteps);
  for (int32_t p = 0; p < persons; ++p)
    for (int32_t s = 0; s < tables::routeSteps; ++s) {
      const int8_t* step = tables::routeTable[p][s];
      table->at(p)->at(s) = new Path(0, 0, step[0], step[1], 0);
    }
  return table;
}

DObjectArrayPtr buildPictureNames() {
  DObjectArrayPtr names = new DObjectArray(tables::pictureCount);
  for (int32_t i = 0; i < tables::pictureCount; ++i) names->at(i) = new DString(tables::pictureNames[i]);
  return names;
}

}  // namespace

void MainCanvas::initStatics() {
  mapPlaces_ = makeTable<DintArray2d, DintArray>(tables::mapPlaces);
  // The group rows start out unset. NightvaultGame hands this table to the library as shortRows,
  // and Pointer skips groups that are still null.
  resShortRows_ = new DshortArray2d(tables::shortRowGroups);
  mapPoints_ = makeTable<DshortArray2d, DshortArray>(tables::mapPoints);
  spriteTable_ = buildSpriteTable();
  objectTypeTable_ = makeTable<DintArray2d, DintArray>(tables::objectKindTable);
  bestResults = new DVector();
  // Four ints per zone, matching the left, right, top and bottom that Pointer reads.
  hotZones_ = new DintArray2d(tables::touchZoneCount, 4);
  keyCodeList_ = makeRow<DintArray>(tables::keyCodeList);
  mapRoutes_ = makeTable<DbyteArray2d, DbyteArray>(tables::mapRoutes);
  mapLinks_ = makeTable<DbyteArray2d, DbyteArray>(tables::mapLinks);
  persons_ = new DObjectArray(tables::personCount);
  jailedPersons_ = new DVector();
  jailedAtRunSetUp_ = new DVector();
  itemTable_ = makeTable<DshortArray2d, DshortArray>(tables::itemValueTable);
  // This is integer division. Example: 12 items over 3 shop rows give 4, and shopGrid is that many
  // columns wide.
  itemPairCount_ = itemTable->length() / tables::shopRows;
  shopGrid_ = new DbyteArray2d(tables::shopRows, itemPairCount);
  carrySlots_ = new DbyteArray(tables::pocketCount);
  options_ = new DboolArray(tables::optionCount);
  // Only defaultOption starts switched on.
  options->at(tables::defaultOption) = 1;
  directionSteps_ = makeTable<DshortArray2d, DshortArray>(tables::directionSteps);
  diagonalSteps_ = makeTable<DshortArray2d, DshortArray>(tables::diagonalSteps);
  bounceOffsets_ = makeRow<DbyteArray>(tables::bounceOffsets);
  halfPhase_ = makeRow<DshortArray>(tables::halfPhase);
  animationFrames_ = makeTable<DshortArray2d, DshortArray>(tables::animationFrames);
  typeGroups_ = makeTable<DshortArray2d, DshortArray>(tables::typeGroups);
  turnSteps_ = makeTable<DbyteArray2d, DbyteArray>(tables::turnSteps);
  routeTable_ = buildRouteTable();
  objectFallbacks_ = makeTable<DbyteArray2d, DbyteArray>(tables::objectFallbacks);
  levelTable_ = makeTable<DshortArray2d, DshortArray>(tables::levelTable);
  crewTable_ = makeTable<DbyteArray2d, DbyteArray>(tables::crewTable);
  lootTable_ = makeTable<DshortArray2d, DshortArray>(tables::lootTable);
  levelLootWorth = new DintArray(tables::levelLootWorthCount);
  offerPrices = new DintArray(tables::offerPriceCount);
  roomObjects_ = levelHashtable();
  bombs_ = levelHashtable();
  alarmLinks_ = levelHashtable();
  alarmLinksAtRunSetUp_ = levelHashtable();
  bombsAtRunSetUp_ = levelHashtable();
  activePersons_ = new DVector();
  activeAtRunSetUp_ = new DVector();
  leaderPocketsAtRunSetUp_ = new DbyteArray(tables::pocketCount);
  // The pockets saved at run set-up start as emptyPocket rather than as zero.
  for (int32_t i = 0; i < tables::pocketCount; ++i) leaderPocketsAtRunSetUp->at(i) = ItemCodes::emptyPocket;
  colourTable_ = makeRow<DintArray>(tables::colourTable);
  // This is minus the HUD sprite's width. It is computed after spriteTable_ is built above.
  hudOffsetX_ = -spriteWidth(spriteHud);
  objectChances_ = makeTable<DbyteArray2d, DbyteArray>(tables::objectChances);
  levelScores_ = new DintArray(tables::levelScoreCount);
  glyphWidths_ = makeRow<DbyteArray>(tables::glyphWidths);
  random_ = new qel::util::DRandom();
  // random_ takes the library's default seeding, while gameIdentities_ gets a fresh seed from the
  // system device.
  gameIdentities_ = new qel::util::DRandom(unpredictableSeed());
  pictureNames_ = buildPictureNames();
  pictureAreas_ = makeTable<DshortArray2d, DshortArray>(tables::pictureAreas);
  textCache_ = levelHashtable();
  storeSave_ = new DString("save");
  storeOption_ = new DString("option");
  storeWinner_ = new DString("winner");
  storePath_ = new DString("path");

  reportedPersons_ = new DVector();
  // One slot per person, the same count as persons_.
  routeIndex = new DintArray(tables::personCount);
  resultValues = new DObjectArray(3);
}

void MainCanvas::releaseStatics() {
  // Each braced list of addresses releases several pointers of one type in a single loop. The
  // object references come first.
  for (DPtr<DObject>* slot : {&chosenPerson, &selectedPerson, &pendingScreen}) slot->release();
  spriteTable_.release();
  mapPlaces_.release();
  mapPoints_.release();
  resShortRows_.release();
  objectTypeTable_.release();
  hotZones_.release();
  keyCodeList_.release();
  mapRoutes_.release();
  mapLinks_.release();
  itemTable_.release();
  shopGrid_.release();
  carrySlots_.release();
  options_.release();
  directionSteps_.release();
  diagonalSteps_.release();
  bounceOffsets_.release();
  halfPhase_.release();
  animationFrames_.release();
  typeGroups_.release();
  turnSteps_.release();
  routeTable_.release();
  objectFallbacks_.release();
  levelTable_.release();
  crewTable_.release();
  lootTable_.release();
  levelLootWorth.release();
  offerPrices.release();
  colourTable_.release();
  leaderPocketsAtRunSetUp_.release();
  objectChances_.release();
  levelScores_.release();
  glyphWidths_.release();
  pictureAreas_.release();
  pictureNames_.release();
  // The object arrays include pictures and resultValues.
  for (DObjectArrayPtr* array : {&persons_, &pictures, &resultValues}) array->release();
  for (DVectorPtr* list :
       {&bestResults, &jailedPersons_, &jailedAtRunSetUp_, &activePersons_, &activeAtRunSetUp_, &reportedPersons_})
    list->release();
  for (DHashtablePtr* table :
       {&roomObjects_, &bombs_, &alarmLinks_, &alarmLinksAtRunSetUp_, &bombsAtRunSetUp_, &textCache_})
    table->release();
  random_.release();
  // The store names are released here, after the generator.
  for (DStringPtr* name : {&storeSave_, &storeOption_, &storeWinner_, &storePath_}) name->release();
  grid.release();
  routeIndex.release();
  screenAnimation.release();
  trailImage.release();
  trailGraphics.release();
  tickerText.release();
  alphabet.release();
  specialGlyphs.release();
  sounds.release();
  texts.release();
  guiImages.release();
  // The splash and back images are released here through their storage fields.
  for (qel::lcdui::DImagePtr* image :
       {&rateImage, &infoImage, &arrowUp, &arrowDown, &arrowLeft, &arrowRight, &splashImage_, &backImage_})
    image->release();
  instance.release();
}

}  // namespace nvx
