#pragma once

#include <cstdint>
#include <initializer_list>

// The game's built-in constant tables as plain data. MainCanvas::initStatics
// builds its framework arrays from them; the demo data builder reads them
// directly, so pictures and levels are made to the same numbers.
namespace nvx::tables {

using ShortRow = std::initializer_list<int16_t>;
using ByteRow = std::initializer_list<int8_t>;

// Sprite rows {x, y, width, height, framesPerRow, picture}: a frame's place
// in the picture and its size, the frames in a line of the picture, and the
// picture. Rows 0, 1, 2 and 4 take width and height from cellSize, row 43
// from the text cell, when the initialiser runs; the values here are those
// of the initial sizes.
inline constexpr int spriteRows = 53;
inline constexpr int spriteXColumn = 0;
inline constexpr int spriteYColumn = 1;
inline constexpr int spriteWidthColumn = 2;
inline constexpr int spriteHeightColumn = 3;
inline constexpr int spriteFramesPerRowColumn = 4;
inline constexpr int spritePictureColumn = 5;
inline constexpr int16_t sprites[spriteRows][6] = {
    {0, 24, 24, 24, 6, 4},    {0, 0, 24, 24, 8, 6},     {0, 0, 24, 24, 6, 3},     {116, 111, 25, 16, 1, 1},
    {0, 0, 24, 24, 8, 5},     {0, 0, 35, 38, 5, 1},     {70, 68, 7, 7, 2, 1},     {0, 0, 240, 171, 1, 2},
    {0, 76, 16, 16, 6, 1},    {94, 38, 21, 29, 1, 1},   {0, 0, 48, 24, 1, 4},     {0, 0, 24, 24, 6, 6},
    {70, 38, 24, 29, 2, 1},   {71, 81, 44, 39, 1, 2},   {48, 0, 48, 24, 1, 4},    {141, 111, 15, 15, 1, 1},
    {156, 111, 10, 10, 1, 1}, {166, 111, 8, 8, 1, 1},   {123, 111, 11, 16, 1, 1}, {96, 76, 24, 24, 1, 1},
    {112, 0, 16, 20, 1, 4},   {128, 0, 16, 5, 1, 4},    {96, 0, 16, 20, 1, 4},    {128, 5, 16, 5, 1, 4},
    {132, 38, 43, 45, 1, 1},  {120, 74, 6, 21, 1, 1},   {96, 100, 20, 20, 1, 1},  {38, 108, 41, 15, 1, 1},
    {139, 237, 15, 23, 1, 2}, {113, 237, 26, 23, 1, 2}, {185, 232, 55, 23, 1, 2}, {77, 251, 35, 13, 1, 2},
    {79, 251, 31, 13, 1, 2},  {169, 237, 9, 9, 1, 2},   {64, 171, 49, 78, 1, 2},  {113, 171, 72, 66, 1, 2},
    {0, 171, 64, 81, 1, 2},   {185, 171, 55, 61, 1, 2}, {0, 108, 38, 17, 1, 1},   {84, 67, 11, 9, 3, 1},
    {154, 237, 15, 24, 1, 2}, {96, 76, 16, 16, 1, 1},   {0, 252, 15, 16, 5, 2},   {0, 0, 7, 9, 0, 0},
    {118, 38, 12, 12, 1, 1},  {120, 95, 4, 4, 1, 1},    {48, 72, 48, 24, 1, 3},   {96, 72, 24, 24, 1, 3},
    {127, 83, 48, 28, 1, 1},  {79, 108, 16, 16, 1, 1},  {0, 96, 24, 24, 4, 3},    {96, 96, 6, 6, 4, 3},
    {0, 0, 100, 100, 1, 7},
};
inline constexpr int cellSizedSprites[] = {0, 1, 2, 4};
inline constexpr int fontSpriteRow = 43;
// Rows of pictures the game draws beside the named ones: the window's scroll
// bar (frame 0 its top end, 1 its bottom end, 2 the track between) and the
// take entry of a use window.
inline constexpr int scrollPiecesSpriteRow = 19;
inline constexpr int takeIconSpriteRow = 27;

// The 48 named sprite rows, in storage order: rows 1 to 16, 18 to 34, 38 to 52.
inline constexpr int8_t spriteNames[48] = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23, 24, 25,
    26, 27, 28, 29, 30, 31, 32, 33, 34, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52,
};

// Map places {x, y, textId}.
inline constexpr int32_t mapPlaces[9][3] = {
    {95, 106, 242},
    {200, 10, 243},
    {22, 84, 250},
    {107, 49, 244},
    {90, 75, 245},
    {174, 45, 246},
    {203, 78, 247},
    {181, 111, 248},
    {12, 12, 249},
};
inline constexpr int16_t mapPoints[5][2] = {{0, 0}, {87, 11}, {48, 36}, {142, 8}, {183, 34}};
inline constexpr int shortRowGroups = 7;
// The map place each group of tap rectangles stands for.
inline constexpr int8_t placeOfSpotGroup[shortRowGroups] = {2, 0, 7, 4, 6, 3, 5};

// Room-object kinds {frame west, north, east, south, shape (-1 none), flags, reach}.
inline constexpr int objectKinds = 29;
// The kinds that rules or pictures single out, by their rows.
inline constexpr int doorKind = 1;
inline constexpr int steelDoorKind = 2;
inline constexpr int cardLockerKind = 4;
inline constexpr int alarmBoxKind = 6;
// A bomb a person planted; no level places one.
inline constexpr int bombKind = 9;
inline constexpr int wardrobeKind = 11;
inline constexpr int rugKind = 20;
inline constexpr int chairKind = 22;
inline constexpr int stoolKind = 23;
inline constexpr int lampKind = 24;
inline constexpr int matKind = 25;
// The kind table's columns after the four frames: the outline shape, the
// flags and the reach.
inline constexpr int objectShapeColumn = 4;
inline constexpr int objectFlagsColumn = 5;
inline constexpr int objectReachColumn = 6;
// Flag bits of the flags column above the four sides it is worked from: a
// container of loot, inert decoration, drawn as the half on its facing side,
// drawn moved half a cell towards its facing side.
inline constexpr int containerFlag = 1 << 4;
inline constexpr int inertFlag = 1 << 5;
inline constexpr int facingHalfFlag = 1 << 6;
inline constexpr int shiftedHalfFlag = 1 << 7;
inline constexpr int32_t objectKindTable[objectKinds][7] = {
    {0, 2, 4, 6, 0, 17, 13},      {32, 34, 32, 34, 1, 5, 10},   {80, 82, 80, 82, 2, 5, 10},
    {8, 10, 12, 14, 3, 17, 10},   {16, 17, 18, 19, 4, 17, 6},   {20, 22, 20, 22, 5, 31, 7},
    {24, 26, 28, 30, 6, 65, 6},   {60, 61, 62, 63, 7, 17, 7},   {72, 74, 76, 78, 8, 17, 9},
    {40, 40, 40, 40, 21, 32, 0},  {36, 36, 36, 36, 9, 31, 5},   {44, 44, 46, 46, 10, 31, 9},
    {24, 26, 28, 30, 11, 145, 5}, {48, 50, 52, 54, 12, 81, 4},  {48, 50, 52, 54, 13, 145, 4},
    {64, 65, 66, 67, 14, 96, 0},  {56, 57, 58, 59, 15, 32, 0},  {84, 84, 85, 85, -1, 32, 0},
    {68, 68, 69, 69, 17, 32, 0},  {64, 65, 66, 67, -1, 160, 0}, {94, 94, 94, 94, -1, 32, 0},
    {70, 70, 70, 70, 16, 32, 0},  {38, 38, 38, 38, 17, 32, 0},  {39, 39, 39, 39, 17, 32, 0},
    {71, 71, 71, 71, 17, 32, 0},  {95, 95, 95, 95, -1, 32, 0},  {42, 42, 42, 42, 22, 31, 5},
    {86, 86, 86, 86, 23, 31, 5},  {92, 93, 92, 93, 19, 32, 0},
};

inline constexpr int touchZoneCount = 18;
inline constexpr int32_t keyCodeList[14] = {10004, 10003, 48, 53, 10000, 10001, 50, 56, 52, 54, 49, 51, 55, 57};

inline constexpr int8_t mapRoutes[9][4] = {
    {2, 7, 4, 0},
    {8, 1, 1, 5},
    {2, 0, 8, 2},
    {2, 5, 8, 4},
    {2, 6, 3, 0},
    {3, 6, 1, 6},
    {4, 6, 5, 7},
    {0, 7, 6, 7},
    {8, 1, 8, 2},
};
inline constexpr int8_t mapLinks[4][4] = {{6, 3, 3, 3}, {7, 4, 4, 4}, {5, 4, 5, 5}, {6, 0, 6, 6}};

// Items 'h' to 's' {money value, weight, item class, person animation row}.
inline constexpr int itemClasses = 12;
// The item table's columns, in that order.
inline constexpr int itemPriceColumn = 0;
inline constexpr int itemWeightColumn = 1;
inline constexpr int itemClassColumn = 2;
inline constexpr int itemAnimationColumn = 3;
inline constexpr int16_t itemValueTable[itemClasses][4] = {
    {50, 10, 0, 4},
    {120, 15, 1, 6},
    {7000, 11, 2, 11},
    {3000, 1, 3, 9},
    {1500, 8, 4, 7},
    {12000, 22, 5, 12},
    {200, 2, 6, 8},
    {4000, 5, 7, 10},
    {30000, 9, 8, 10},
    {2000, 10, 9, 5},
    {9000, 20, 10, 5},
    {500, 1, 11, 13},
};
inline constexpr int shopRows = 6;
// The pockets of each person.
inline constexpr int pocketCount = 3;
inline constexpr int optionCount = 16;
inline constexpr int defaultOption = 2;

inline constexpr int16_t directionSteps[2][4] = {{-1, 0, 1, 0}, {0, -1, 0, 1}};
inline constexpr int16_t diagonalSteps[2][4] = {{-1, 1, 1, -1}, {-1, -1, 1, 1}};
inline constexpr int8_t bounceOffsets[12] = {-6, 0, -4, 0, -3, 0, -2, 0, -1, 0, -1, 0};
inline constexpr int16_t halfPhase[12] = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};

inline constexpr ShortRow animationFrames[16] = {
    {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9},
    {8, 8, 9, 9, 10, 10, 11, 11, 10, 10, 9, 9},
    {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9},
    {168, 168, 169, 169, 170, 170, 171, 171, 171, 171, 170, 170},
    {137, 137, 137, 138, 138, 138, 139, 139, 139, 138, 138, 138},
    {24, 24, 25, 25, 26, 26, 27, 27, 27, 27, 26, 26},
    {40, 40, 41, 42, 43, 43, 43, 43, 42, 42, 41, 41},
    {88, 89, 90, 91, 88, 89, 90, 91, 88, 89, 90, 91},
    {184, 184, 185, 185, 186, 186, 185, 185, 186, 186, 187, 187},
    {56, 56, 57, 57, 58, 58, 59, 59, 57, 57, 59, 59},
    {120, 120, 120, 120, 123, 123, 123, 123, 121, 121, 121, 121},
    {152, 153, 152, 153, 152, 153, 154, 155, 154, 155, 154, 155},
    {104, 104, 105, 105, 106, 106, 107, 107, 106, 106, 105, 105},
    {72, 72, 73, 73, 74, 74, 75, 75, 74, 74, 73, 73},
    {6},
    {136, 72},
};
inline constexpr ShortRow typeGroups[16] = {
    {0},
    {1},
    {2},
    {3, 5},
    {4, 6, 5},
    {5},
    {6, 5},
    {7, 9, 5},
    {8, 9, 5},
    {9, 5},
    {10, 9, 5},
    {11, 7, 9, 5},
    {12, 9, 5},
    {13, 9, 5},
    {14},
    {15, 14},
};
inline constexpr int8_t turnSteps[2][5] = {{1, 0, 1, 0, -1}, {1, -1, -1, 1, 1}};

// Departure routes: per person, three steps {action, direction} at cell (0, 0).
inline constexpr int routeSteps = 3;
inline constexpr int8_t routeTable[5][routeSteps][2] = {
    {{1, 0}, {1, 1}, {0, 1}},
    {{1, 3}, {0, 3}, {0, 3}},
    {{1, 0}, {1, 3}, {0, 3}},
    {{1, 1}, {0, 1}, {0, 1}},
    {{1, 2}, {1, 1}, {0, 1}},
};
inline constexpr ByteRow objectFallbacks[objectKinds] = {
    {0},  {1},          {2, 1}, {3},  {4},      {5},          {6},      {7, 3},       {8, 3},   {9},
    {10}, {11},         {12},   {13}, {14, 13}, {15, 14, 13}, {16, 23}, {-1},         {18, 23}, {-1},
    {-1}, {21, 26, 10}, {22},   {23}, {24, 23}, {-1},         {26, 10}, {27, 26, 10}, {28, 5},
};

// Per level, by the columns below: the step limit's base, the offers'
// prices and the alarm plan's fee in hundreds, the persons offered, the
// training's money, the items sold, the briefing text and, in some levels,
// the inside story's text.
inline constexpr int levelCount = 26;
inline constexpr int levelStepLimitColumn = 0;
// Offers 1 to 6: the tips of loot kinds 1 to 5, then the inside story.
inline constexpr int levelOfferPriceColumns[6] = {1, 2, 3, 4, 5, 11};
inline constexpr int levelAlarmFeeColumn = 6;
// Persons 1 to 4, 1 where the level offers the person.
inline constexpr int levelFirstPersonColumn = 7;
inline constexpr int levelTrainingMoneyColumn = 12;
// Items 'h' to 's', 1 where the level's shop sells the item.
inline constexpr int levelFirstItemColumn = 13;
inline constexpr int levelBriefingColumn = 25;
inline constexpr int levelInsideStoryColumn = 26;
inline constexpr ShortRow levelTable[levelCount] = {
    {500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 50, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 9},
    {500, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 50, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 10},
    {500, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 50, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 11},
    {500, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 300, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 12},
    {500, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 11100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 13},
    {140, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1800, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 14},
    {140, 0, 3, 0, 5, 0, 9, 0, 0, 0, 1, 2, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 15, 35},
    {200, 12, 5, 0, 15, 0, 22, 0, 1, 0, 1, 10, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 16, 36},
    {260, 0, 0, 50, 40, 0, 30, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 17},
    {250, 0, 30, 60, 20, 0, 50, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 18},
    {160, 100, 0, 0, 0, 0, 50, 1, 0, 0, 1, 30, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 19, 37},
    {320, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 40, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 20, 38},
    {230, 0, 0, 0, 10, 250, 70, 1, 1, 1, 1, 0, 0, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0, 1, 21},
    {150, 0, 43, 50, 10, 0, 35, 0, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 33},
    {200, 45, 26, 0, 3, 0, 60, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 22},
    {320, 0, 0, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 23},
    {150, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 26},
    {185, 0, 0, 0, 65, 0, 50, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 24},
    {210, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 45, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 32, 39},
    {340, 0, 0, 0, 0, 150, 80, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 25},
    {180, 0, 70, 0, 40, 0, 60, 0, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 28},
    {110, 0, 0, 70, 0, 0, 55, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 31},
    {240, 0, 0, 0, 0, 0, 70, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 27},
    {135, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 30},
    {130, 100, 0, 0, 0, 0, 50, 1, 0, 0, 0, 0, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 0, 0, 1, 29},
    {170, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 50, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 34, 40},
};

// Persons by id {carrying capacity, share %, bail in thousands}; id 0 the leader.
inline constexpr int personCount = 5;
inline constexpr int crewCapacityColumn = 0;
inline constexpr int crewShareColumn = 1;
inline constexpr int crewBailColumn = 2;
inline constexpr int8_t crewTable[personCount][3] = {
    {18, 0, 0},
    {30, 20, 30},
    {25, 15, 12},
    {22, 12, 10},
    {20, 10, 8},
};
// Loot kinds {value, weight}: kind 0 is no loot, and a container holds one
// of the kinds from firstLootKind to lastLootKind.
inline constexpr int lootKinds = 6;
inline constexpr int8_t noLoot = 0;
inline constexpr int8_t lootCash = 1;
inline constexpr int8_t lootJewels = 2;
inline constexpr int8_t lootBonds = 3;
inline constexpr int8_t lootWatches = 4;
inline constexpr int8_t lootGold = 5;
inline constexpr int8_t firstLootKind = lootCash;
inline constexpr int8_t lastLootKind = lootGold;
// Whether kind is a kind of loot, not noLoot or a value of no kind.
constexpr bool isLootKind(int kind) { return kind >= firstLootKind && kind <= lastLootKind; }
// The loot table's columns: the worth of one piece and its weight.
inline constexpr int lootValueColumn = 0;
inline constexpr int lootWeightColumn = 1;
inline constexpr int16_t lootTable[lootKinds][2] = {{0, 0}, {1000, 2}, {1000, 1}, {1000, 0}, {1000, 1}, {1000, 3}};
inline constexpr int levelLootWorthCount = 6;
inline constexpr int offerPriceCount = 7;
inline constexpr int32_t colourTable[personCount] = {0x000000, 0xff0000, 0x00ff00, 0x0000ff, 0xff00ee};

// Work steps by room-object kind and item class; 0 = the item is no use.
inline constexpr int8_t objectChances[objectKinds][itemClasses] = {
    {0, 0, 35, 80, 65, 20, 0, 0, 30, 15, 8, 0},
    {22, 18, 14, 30, 20, 0, 0, 0, 0, 15, 8, 0},
    {0, 55, 35, 55, 45, 25, 0, 0, 0, 15, 8, 0},
    {25, 20, 17, 15, 0, 0, 0, 0, 0, 15, 8, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10},
    {14, 8, 0, 20, 0, 0, 0, 0, 0, 15, 8, 0},
    {0, 0, 0, 0, 0, 0, 50, 30, 15, 0, 0, 0},
    {15, 10, 8, 12, 0, 0, 30, 0, 0, 15, 8, 0},
    {25, 20, 17, 15, 0, 0, 0, 0, 0, 15, 8, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 15, 8, 0},
    {17, 11, 0, 20, 0, 0, 0, 0, 0, 15, 8, 0},
    {15, 10, 0, 0, 0, 0, 0, 0, 0, 15, 8, 0},
    {0, 0, 35, 70, 20, 15, 0, 0, 25, 15, 8, 0},
    {14, 8, 0, 20, 0, 0, 0, 0, 0, 15, 8, 0},
    {20, 15, 15, 30, 0, 0, 0, 0, 0, 15, 8, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {17, 10, 0, 20, 0, 0, 0, 0, 0, 15, 8, 0},
    {17, 10, 0, 20, 0, 0, 0, 0, 0, 15, 8, 0},
    {},
};
inline constexpr int levelScoreCount = 5;
inline constexpr int8_t glyphWidths[8] = {8, 8, 8, 8, 8, 8, 8, 0};

// Outline shapes: rectangles {x1, y1, x2, y2} in a 128 by 128 cell.
inline constexpr int shapeCount = 24;
inline constexpr ShortRow pictureAreas[shapeCount] = {
    {64, 11, 116, 106, 54, 25, 64, 93, 46, 41, 54, 77},
    {49, 0, 77, 15, 49, 112, 77, 127, 56, 15, 70, 112, 48, 26, 56, 42, 70, 25, 78, 42},
    {49, 0, 77, 15, 49, 112, 77, 127, 56, 15, 70, 112, 43, 15, 82, 112, 37, 26, 43, 44, 82, 26, 92, 44},
    {55, 8, 113, 118, 17, 38, 55, 78, 28, 38, 41, 78},
    {34, 13, 49, 113, 31, 23, 34, 105},
    {27, 0, 100, 127, 40, 0, 87, 127},
    {4, 22, 30, 56, 20, 100, 30, 111, 13, 36, 30, 44, 20, 73, 30, 85, 30, 0, 48, 127},
    {27, 0, 100, 127, 40, 47, 88, 94, 65, 68, 79, 79, 50, 54, 71, 55, 51, 70, 54, 77},
    {43, 1, 111, 125, 1, 27, 43, 76, 13, 27, 25, 76, 83, 22, 94, 97, 56, 93, 66, 102},
    {12, 11, 113, 116, 35, 32, 91, 92, 12, 45, 35, 82, 45, 92, 85, 116, 43, 11, 84, 32, 91, 44, 113, 83},
    {42, 32, 81, 86, 34, 99, 89, 124, 57, 50, 64, 61, 51, 86, 73, 99},
    {32, 10, 48, 118, 4, 47, 18, 81, 18, 16, 33, 110},
    {11, 0, 48, 127, 24, 18, 48, 109},
    {9, 1, 49, 126, 4, 22, 9, 37, 4, 91, 9, 104},
    {11, 16, 29, 109, 11, 0, 48, 127},
    {43, 6, 104, 120, 82, 6, 104, 120, 43, 105, 82, 120, 43, 6, 82, 22},
    {29, 28, 99, 100, 29, 94, 35, 100, 29, 28, 35, 34, 93, 28, 99, 34, 93, 94, 99, 100},
    {40, 21, 90, 37, 90, 37, 106, 85, 40, 85, 90, 100, 26, 37, 40, 85},
    {28, 34, 102, 82, 11, 73, 28, 82, 11, 34, 28, 43, 48, 34, 82, 82, 102, 44, 118, 73},
    {27, 0, 100, 127},
    {0,  25, 37, 25,  52, 8, 118, 119, 118, 77,  126, 100, 62, 0,   105, 8,   62,  119, 105, 127,
     37, 25, 37, 102, 0,  8, 52,  8,   0,   102, 37,  102, 0,  119, 52,  119, 118, 27,  126, 52},
    {32, 32, 99, 87, 48, 50, 82, 60, 49, 73, 49, 87, 66, 73, 66, 87, 81, 73, 81, 87},
    {12, 11, 113, 116, 35, 32, 91, 92},
    {24, 24, 101, 101},
};

inline constexpr int pictureCount = 8;
inline constexpr const char* pictureNames[pictureCount] = {
    "abc", "pic1", "pic2", "pic3", "pic4", "pic5", "pic6", "pic7"};

// The game's sounds in load order, each "snd/<name>" as a ".wav" or a ".mod";
// from firstTune on they are the tunes.
inline constexpr int soundCount = 18;
inline constexpr int firstTune = 14;
// The siren of a run's last steps, the one sound besides the tunes that loops.
inline constexpr int alarmSound = 0;
inline constexpr const char* soundNames[soundCount] = {"alarm",
                                                       "cashreg",
                                                       "fail",
                                                       "glass",
                                                       "jail",
                                                       "phone",
                                                       "rip",
                                                       "safe",
                                                       "sigalarm",
                                                       "sigbreak",
                                                       "steal",
                                                       "succ",
                                                       "wood",
                                                       "bomb",
                                                       "menu",
                                                       "plan",
                                                       "rob",
                                                       "tik"};

}  // namespace nvx::tables
