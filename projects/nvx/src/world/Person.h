#pragma once

#include <cstdint>

#include "lang/DObject.h"
#include "lang/DPtr.h"
#include "lang/DbyteArray.h"
#include "lang/DshortArray.h"
#include "microedition/lcdui/DGraphics.ptr.h"
#include "nvx/src/tables/TableData.h"
#include "nvx/src/world/Path.h"
#include "nvx/src/world/RoomObject.h"
#include "util/DVector.h"

namespace nvx {

// One member of the crew on the level map: cell and facing, the action of
// the current step, the recorded plan, the object worked on, three pockets
// of items and the loot taken.
class Person : public qel::lang::DObject {
public:
  static constexpr int32_t lastPlanStep = 599;
  // Person id's name is language text nameTextFirst + id.
  static constexpr int32_t nameTextFirst = 41;
  // Each element of loot (a count of loot of a kind, or the bail) stays
  // within 0 to lootLimit: a take stops there.
  static constexpr int32_t lootLimit = 32767;
  // The element of loot of no loot kind holds the bail of an arrested
  // person, in thousands (Jail).
  static constexpr int32_t bailSlot = tables::noLoot;

  explicit Person(int32_t id);

  // The person under control in level play, or null.
  static Person* selected();

  // Queries.
  bool isWorking() const;
  // Null when the plan is empty or i is past its end; a negative i throws.
  Path* getStep(int32_t i) const;
  Path* getCurrentStep() const { return getStep(pathIndex); }
  // The cell in front into targetX/targetY; true when it lies on the map.
  bool computeTarget() const;
  int8_t getPocketsWeight() const;
  // The pocket holding the n-th item in pocket order, -1 for none.
  int32_t nthFilledPocket(int32_t n) const;
  void getScreenPosition(int32_t& outX, int32_t& outY) const;

  // The plan.
  void resetPlan();
  void resetToStart();
  void recordSteps(int32_t n);
  void playStep(bool takePosition);
  void skipRepeats(int32_t a, int32_t d);
  void undoStep();
  // The plan taken back as undoStep takes it back, step by step, until
  // step n is its end: what the steps taken back worked, took or planted is
  // no longer planned.
  void undoTo(int32_t n);
  void undoAll();
  // Steering from the frame's key (or the held one): turns the person and
  // answers whether a walk starts; facing an object that blocks, a walker
  // stops and a standing person is offered the object's use.
  bool control();

  // The current action on target for n steps. Planning records the steps
  // and stamps the object (or plans a bomb); running plants a bomb only.
  void useObject(int32_t n, bool busyFlag);
  // A bomb of the pocket in use on this cell, now the target and in bombs.
  RoomObjectPtr plantBomb(bool planned);

  // Loot and pockets.
  bool takeLoot();
  // The weight the person can still carry.
  int32_t capacityLeft() const;
  // Every pocket emptied, nothing carried; with credit each item is given
  // back for its price.
  void emptyPockets(bool credit);
  // Pays for item letter and puts it in the first empty pocket, its weight
  // carried; false, nothing changed, when a rule of sale refuses it
  // (ShopRules) or no pocket is empty.
  bool buyItem(int32_t letter);
  // Gives back item letter from the first pocket holding it, for its price;
  // false when no pocket holds it.
  bool giveBackItem(int32_t letter);
  void clearLoot();
  // Pockets emptied without pay and the loot cleared (the bail stays),
  // nothing carried.
  void unload();
  int8_t updateLoad();

  void paint(const qel::lcdui::DGraphicsPtr& g);

  int32_t id;
  int8_t x = 0, y = 0;
  int32_t direction = 0;
  int8_t action = 0;
  int32_t stepTick = 0;
  int8_t busy = 0;
  int16_t stunSteps = 0;
  int8_t load = 0;
  int8_t planLoad = 0;
  int16_t pathIndex = 0;
  qel::util::DVectorPtr steps;
  RoomObjectPtr target;
  qel::lang::DshortArrayPtr loot;
  qel::lang::DbyteArrayPtr pockets;
  int32_t pocketSlot = 0;

private:
  // The pocket's item, if any, given back for its price and its weight no
  // longer carried; the pocket is empty.
  void giveBackPocket(int32_t slot);
  // The notice when the target's loot will not fit the planned load.
  void checkPlannedLoad();
  // The pixel offset of a walk in progress or of the reach into a worked object.
  void paintOffset(int32_t& dx, int32_t& dy) const;
  void paintPlanning(const qel::lcdui::DGraphicsPtr& g, int32_t px, int32_t py);
  void paintRunning(const qel::lcdui::DGraphicsPtr& g, int32_t px, int32_t py);
  int32_t runningFrame() const;
};

using PersonPtr = qel::lang::DPtr<Person>;

}  // namespace nvx
