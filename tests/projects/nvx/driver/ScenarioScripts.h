#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The scripts the driver's scenarios are made of: the files of scripts/, the
// level sources' solutions beside them in data/levels, and the start of a
// job through the hidden code. A script read from a file keeps where each of
// its steps comes from, through joins and cuts: a comment line before the
// step names the file (from the source folder) and the step's line in it,
// "#@ data/levels/job-01-corner-shop.solution.txt:66".

// The whole file; empty when it cannot be read.
std::string contentOf(const std::filesystem::path& path);
// The script file, each step after the line that says where it comes from.
std::string scriptFile(const std::filesystem::path& path);
// Where each line of a script comes from, "file:line" at index line - 1;
// empty for a line no file gave.
std::vector<std::string> fileOrigins(const std::string& script);
// Where line `line` (from 1) of a script comes from: "file:line", or, for a
// step no file gave, "line N of the script".
std::string originOf(const std::string& script, int line);
// scripts/<name>.txt of the driver's tests.
std::string driverScript(const std::string& name);
// data/levels/<level>.solution.txt.
std::filesystem::path solutionFile(const std::string& level);
// The level's solution script.
std::string solution(const std::string& level);
// The script up to its checkpoint `name`, that line included; when it has
// none of that name, a script that stops at once naming it.
std::string scriptUpTo(const std::string& script, const std::string& name);
// The level's solution up to its checkpoint `name`, that line included.
std::string solutionUpTo(const std::string& level, const std::string& name);
// The level sources of the jobs, in level order.
std::vector<std::string> jobNames();
// From the language screen of a second start, German highlighted, to the
// main menu without sound.
std::string mainMenuWithoutSound();
// From the language screen of a second start, German highlighted, to the
// main menu with sound.
std::string mainMenuWithSound();
// From the main menu when no game is saved: a new game at the difficulty
// window's row (0 "Übung", 1 "Leicht", 2 "Normal", 3 "Schwer"), chosen.
std::string newGameAt(int difficultyRow);
// From a new game's difficulty chosen (above "Übung"): up to job 1's map
// screen with no window open.
std::string onJobOne();
// A second start to the main menu, then a new game at the difficulty window's
// row (above 0), up to job 1's map screen with no window open.
std::string newGame(int difficultyRow);
// From the main menu when a game is saved: "Weiter", up to the saved game's
// map screen.
std::string continueSavedGame();
// From a map screen with no window open: the hidden code in the map menu's
// help text, which starts job `job`; ends on that job's map screen, no
// window open.
std::string hiddenCodeJob(int job);
// A new game at difficulty 2, then hiddenCodeJob: job `job` with the money a
// new game has.
std::string jobStart(int job);
// From job 1's map screen with no window open: Pip hired with a crowbar
// (3950 left), out of the shop again on Pip's place.
std::string pipHired();
// From job 1's map screen, the cursor on the job menu: the job menu's alarm
// plan bought (900), back on the map.
std::string alarmPlanBought();
// From a map screen with no window open: the map menu's help text, the
// hidden code and Down, which gives 1000000, back on the map.
std::string moneyFromTheHelp();
// Training 1 to 6 in a row from the main menu: each level's solution from its
// map screen to its result, the level-end menu between them, and after the
// last one the training's end back to the main menu.
std::string trainingInARow();
// The script with each checkpoint's name after `prefix`, so that a solution
// played twice in one scenario keeps its pictures apart.
std::string withCheckpointPrefix(const std::string& script, const std::string& prefix);
// The number after `prefix` on each line of an event log that starts with
// it, in order.
std::vector<int> numbersAfter(const std::string& log, const std::string& prefix);
// The rest of the line starting with `prefix` among those a checkpoint's
// hook wrote after the log's checkpoint `checkpoint`, up to the next
// checkpoint; none when the hook wrote no such line.
std::optional<std::string> hookLineAt(const std::string& log, const std::string& checkpoint, const std::string& prefix);
// A scenario's name as a test's name: its hyphens as underscores.
std::string testNameOf(const std::string& scenario);
// The text's lines, without their ends.
std::vector<std::string> linesOf(const std::string& text);
// Every "money N" of an event log, in order.
std::vector<int> moneyLines(const std::string& log);
