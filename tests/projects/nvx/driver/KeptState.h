#pragma once

#include <map>
#include <string>

// What the game's records hold of a game, read from the running game's
// statics, for comparing a game with the one a Continue brings back, and
// what a close of the window at this moment keeps of it.
//
// Kept, field by field: the level, the difficulty, the money, the retries
// left, the crew in order with its pockets and loot, the leader's pockets,
// the jailed persons in order with their bails, every person's plan (its
// steps' cells and packed actions, and the cell where it ends), the offers'
// prices (0 once bought), the alarm plan's fee, the room objects' planned
// stamps and loot amounts, and the planned bombs.
//
// Not kept, and why:
// - the police time and the noises: drawn again from the level table when
//   the level is loaded at Continue;
// - the view, the map cursor, the chosen and the selected person, the
//   plan's step shown: a Continue opens the map at the job menu;
// - the pockets of the jailed: a bail frees them with empty pockets;
// - steps at a plan's end that stand as its end stands, and the facing at
//   a plan's end: the level in progress stores a plan's runs up to its last
//   step, and the end faces as the last kept step does;
// - a run's own state (the room objects worked, the loot taken, the vehicle):
//   a close during a run keeps the level as the van left it.
struct KeptState {
  // What a close keeps now:
  //   "plan"   the map screen's work and the plans, as they are;
  //   "run"    the level as the van left it;
  //   "next"   the next level, as the run's result settled it;
  //   "retry"  the level as the van left it, the retry spent;
  //   "none"   nothing to continue: the game is over or none was saved;
  //   "title"  what the last close in the game kept (the title menus, the
  //            best results).
  std::string closeKeeps;
  // Field name to value, as described above.
  std::map<std::string, std::string> fields;

  // The state of the game in this process.
  static KeptState now();
  // As a line of the event log, and back.
  std::string line() const;
  static KeptState parse(const std::string& line);
  // The line a checkpoint's hook wrote after the checkpoint of the log;
  // empty when there is none.
  static KeptState atCheckpoint(const std::string& log, const std::string& checkpoint);

  // The fields a level the records have not begun yet holds from the game:
  // its offers, alarm plan's fee, stamps and bombs come from the level file.
  static bool ofTheGame(const std::string& field);
};
