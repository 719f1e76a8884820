#pragma once

#include <cstdint>
#include <vector>

#include "lang/DString.ptr.h"

namespace nvx {

class Person;

// The windows that the map screen's places and the job office open, filled
// and opened: a person's details, the job's summary, the alarm plan and the
// plans it cut, a tip and its inside story, a bail, and the arrests of a
// run. Statics of MainCanvas.
struct MapDialogs {
  // WindowId::notice: what person carries and takes as a share, and who they
  // are.
  static void showPersonDetails(const Person& person);
  // WindowId::jobSummary: the loot's worth, whether tips are for sale, the loot
  // kinds.
  static void showJobSummary();
  // WindowId::alarmPlan: the alarm plan at its fee.
  static void showAlarmPlan();
  // The notice naming the persons whose plans the alarm plan bought cut
  // before an alarm box.
  static void showPlansCut(const std::vector<Person*>& persons);
  // WindowId::offer: buy offer at its price?
  static void showOffer(int32_t offer);
  // WindowId::insideStory: the inside story's text.
  static void showInsideStory(int16_t text);
  // WindowId::bail: pay the jailed person's bail?
  static void showBail(const Person& person);
  // WindowId::arrests naming the persons arrested in this run, else the
  // level-end menu.
  static void reportArrests();
  // The names of the persons joined by ", " and " and ".
  static qel::lang::DStringPtr namesOf(const std::vector<Person*>& persons);
};

}  // namespace nvx
