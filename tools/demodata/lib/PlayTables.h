#pragma once

#include <array>

#include "nvx/src/tables/TableData.h"

namespace nv::demodata {

// The game's level, item, work and crew tables, read from the game's own
// sources, in the shapes the level checks use.

// Per level (1-26), by the game's level table's columns; the inside story's
// text is 0 where the level has none.
using LevelRow = std::array<int, nvx::tables::levelInsideStoryColumn + 1>;
inline constexpr int kTrainingLevels = 6;
inline constexpr int kFirstJobMoney = 4000;

inline constexpr std::array<LevelRow, nvx::tables::levelCount> kLevelTable = [] {
  std::array<LevelRow, nvx::tables::levelCount> rows{};
  for (int level = 0; level < nvx::tables::levelCount; ++level) {
    int column = 0;
    for (int value : nvx::tables::levelTable[level]) rows[level][column++] = value;
  }
  return rows;
}();

inline constexpr int kItems = nvx::tables::itemClasses;  // 'h'..'s'; 'q' and 'r' are bombs
struct Item {
  int price, weight;
};
inline constexpr std::array<Item, kItems> kItemTable = [] {
  std::array<Item, kItems> items{};
  for (int item = 0; item < kItems; ++item)
    items[item] = {nvx::tables::itemValueTable[item][nvx::tables::itemPriceColumn],
                   nvx::tables::itemValueTable[item][nvx::tables::itemWeightColumn]};
  return items;
}();

// Work steps per room-object kind and item; 0: the item does nothing to the object.
inline constexpr std::array<std::array<int, kItems>, nvx::tables::objectKinds> kWorkTable = [] {
  std::array<std::array<int, kItems>, nvx::tables::objectKinds> work{};
  for (int kind = 0; kind < nvx::tables::objectKinds; ++kind)
    for (int item = 0; item < kItems; ++item) work[kind][item] = nvx::tables::objectChances[kind][item];
  return work;
}();

// Carrying capacity of the leader (0) and persons 1-4; weight of one unit of loot kinds 0-5.
inline constexpr std::array<int, nvx::tables::personCount> kCarryCapacity = [] {
  std::array<int, nvx::tables::personCount> capacity{};
  for (int person = 0; person < nvx::tables::personCount; ++person)
    capacity[person] = nvx::tables::crewTable[person][nvx::tables::crewCapacityColumn];
  return capacity;
}();
inline constexpr std::array<int, nvx::tables::lootKinds> kLootWeight = [] {
  std::array<int, nvx::tables::lootKinds> weight{};
  for (int kind = 0; kind < nvx::tables::lootKinds; ++kind)
    weight[kind] = nvx::tables::lootTable[kind][nvx::tables::lootWeightColumn];
  return weight;
}();
inline constexpr int kLootUnitValue = nvx::tables::lootTable[nvx::tables::lootCash][nvx::tables::lootValueColumn];

}  // namespace nv::demodata
