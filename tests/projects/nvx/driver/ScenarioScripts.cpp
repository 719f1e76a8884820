/*
 * Builds the text scripts the headless game driver plays, and reads back lines from the event logs
 * it writes. scriptFile puts an origin mark comment before every step of a file it reads.
 * fileOrigins and originOf later map a script line back to its file and line through that mark.
 * Because scripts are joined by plain concatenation and cut by scriptUpTo, each mark stays right
 * above its step. Fixed key sequences combine into longer openings such as newGame, jobStart and
 * trainingInARow, and the remaining helpers pick lines with a given prefix out of a log.
 */
#include "ScenarioScripts.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Origin names are taken relative to this folder.
const std::filesystem::path source = NV_SOURCE_DIR;
// A comment line that says where the step on the next line comes from.
const std::string originMark = "#@ ";

}  // namespace

std::string contentOf(const std::filesystem::path& path) {
  // Opened in binary so the bytes pass unchanged; if the file cannot be opened the iterator starts
  // at its end and the result is empty.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string scriptFile(const std::filesystem::path& path) {
  // Generic form so the name uses forward slashes, as in the marks the failure tests compare
  // against.
  const std::string name = path.lexically_relative(source).generic_string();
  std::istringstream lines(contentOf(path));
  std::string script;
  int number = 0;
  // getline drops line ends and the loop adds one back to every line, so a last line without a
  // newline still gets one.
  for (std::string line; std::getline(lines, line);) {
    ++number;
    // Blank lines and comment lines (first non-blank character '#', marks included) get no mark.
    // The count runs over the file's own lines, not the output, so step 4 of hidden-code.txt is
    // marked "...hidden-code.txt:4".
    const std::size_t step = line.find_first_not_of(" \t");
    if (step != std::string::npos && line[step] != '#')
      script += originMark + name + ":" + std::to_string(number) + "\n";
    script += line + "\n";
  }
  return script;
}

// A line's origin is read from the line just before it, so the first line and each mark line
// itself get an empty entry.
std::vector<std::string> fileOrigins(const std::string& script) {
  std::vector<std::string> origins;
  std::string before;
  for (const std::string& line : linesOf(script)) {
    // rfind at position 0 is a starts-with test; index i holds the origin of script line i + 1.
    origins.push_back(before.rfind(originMark, 0) == 0 ? before.substr(originMark.size()) : "");
    before = line;
  }
  return origins;
}

std::string originOf(const std::string& script, int line) {
  const std::vector<std::string> origins = fileOrigins(script);
  if (line >= 1 && line <= static_cast<int>(origins.size()) && !origins[line - 1].empty()) return origins[line - 1];
  return "line " + std::to_string(line) + " of the script";
}

std::string driverScript(const std::string& name) {
  return scriptFile(source / "tests/projects/nvx/driver/scripts" / (name + ".txt"));
}

std::filesystem::path solutionFile(const std::string& level) {
  return source / "data/levels" / (level + ".solution.txt");
}

std::string solution(const std::string& level) { return scriptFile(solutionFile(level)); }

std::string scriptUpTo(const std::string& script, const std::string& name) {
  const std::string line = "checkpoint " + name + "\n";
  // The newline in the searched text stops "checkpoint a" from matching "checkpoint ab".
  const std::size_t at = script.find(line);
  // A script without the checkpoint stops at once, on a value no game has.
  if (at == std::string::npos) return "until missing-checkpoint-" + name + "=1 timeout=1ms\n";
  // The cut keeps the checkpoint line and its newline, so more steps can be appended directly.
  return script.substr(0, at + line.size());
}

std::string solutionUpTo(const std::string& level, const std::string& name) {
  return scriptUpTo(solution(level), name);
}

std::vector<std::string> jobNames() {
  std::vector<std::string> names;
  std::istringstream order(contentOf(source / "data/levels/order.txt"));
  for (std::string line; std::getline(order, line);)
    if (line.rfind("job-", 0) == 0) names.push_back(line);
  return names;
}

std::string mainMenuWithoutSound() {
  // Differs from mainMenuWithSound only in the soft key pressed, F2 here and F1 there.
  return "until state=5 timeout=10s\nkey Return\nuntil dialog=48 timeout=20s\nkey F2\nuntil dialog=22 timeout=5s\n";
}

std::string mainMenuWithSound() {
  return "until state=5 timeout=10s\nkey Return\nuntil dialog=48 timeout=20s\nkey F1\nuntil dialog=22 timeout=5s\n";
}

std::string newGameAt(int difficultyRow) {
  std::string keys = "key Return\nuntil dialog=37 timeout=2s\n";
  // One Down per row below the top: row 3 presses Down three times before Return; row 0 or less
  // presses none.
  for (int i = 0; i < difficultyRow; ++i) keys += "key Down\n";
  return keys + "key Return\n";
}

std::string onJobOne() { return "until level=7 timeout=5s\nuntil state=3 timeout=5s\nwait 2s\n"; }

std::string newGame(int difficultyRow) { return mainMenuWithoutSound() + newGameAt(difficultyRow) + onJobOne(); }

std::string continueSavedGame() {
  return "key Return\nuntil dialog=27 timeout=2s\nkey Return\nuntil state=3 timeout=10s\nwait 2s\n";
}

std::string hiddenCodeJob(int job) {
  // The job is typed as two digit keys, tens then units, so job 7 is keys 0 and 7, and the awaited
  // level is 7 + 6 = 13; job 1 gives level 7, the level onJobOne waits for.
  return driverScript("hidden-code") + "key " + std::to_string(job / 10) + "\nkey " + std::to_string(job % 10) +
         "\nuntil level=" + std::to_string(job + 6) + " timeout=5s\nuntil state=3 timeout=5s\nwait 2s\n";
}

std::string jobStart(int job) { return newGame(3) + hiddenCodeJob(job); }

// The solution is cut at its "bought" checkpoint, so play stops right after the purchase.
std::string pipHired() { return solutionUpTo("job-01-corner-shop", "bought") + "key F1\nwait 2s\n"; }

std::string alarmPlanBought() {
  return "key Return\nuntil dialog=6 timeout=2s\nkey Down\nkey Return\nuntil dialog=28 timeout=2s\nkey Return\n"
         "until state=3 timeout=2s\nwait 1s\n";
}

std::string moneyFromTheHelp() {
  return driverScript("hidden-code") + "key Down\nwait 500ms\nkey Return\nuntil state=3 timeout=2s\nwait 1s\n";
}

std::string trainingInARow() {
  std::string script = driverScript("training-new");
  // training-next goes only between levels, never before the first: new, level 1, next, level 2,
  // …, next, level 6, end.
  for (int level = 1; level <= 6; ++level) {
    if (level > 1) script += driverScript("training-next");
    script += solution("training-" + std::to_string(level));
  }
  return script + driverScript("training-end");
}

std::string withCheckpointPrefix(const std::string& script, const std::string& prefix) {
  const std::string verb = "checkpoint ";
  std::string out;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    // The prefix goes right after the space: prefix "b-" turns "checkpoint bought" into
    // "checkpoint b-bought". Mark lines are left as they are.
    if (line.rfind(verb, 0) == 0) line.insert(verb.size(), prefix);
    out += line + "\n";
  }
  return out;
}

std::vector<int> numbersAfter(const std::string& log, const std::string& prefix) {
  std::vector<int> numbers;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(prefix, 0) == 0) numbers.push_back(std::stoi(line.substr(prefix.size())));
  return numbers;
}

std::optional<std::string> hookLineAt(const std::string& log, const std::string& checkpoint,
                                      const std::string& prefix) {
  const std::string mark = "checkpoint ";
  bool after = false;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(mark, 0) == 0) {
      if (after) break;
      // Only a checkpoint line equal to mark + checkpoint opens the search. The next checkpoint
      // line ends it, and the first prefixed line in between is returned.
      after = line == mark + checkpoint;
    } else if (after && line.rfind(prefix, 0) == 0) {
      return line.substr(prefix.size());
    }
  }
  return std::nullopt;
}

std::string testNameOf(const std::string& scenario) {
  std::string name;
  // "training-all" becomes "training_all".
  for (char c : scenario) name += c == '-' ? '_' : c;
  return name;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final newline gives no empty last entry: "a\nb\n" gives two lines, and an empty text none.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<int> moneyLines(const std::string& log) { return numbersAfter(log, "money "); }
