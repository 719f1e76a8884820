#pragma once

#include <string>

// A failure as the script player reports it ("line 100: dialog is -1, not 8,
// after 2000 ms"), told where a person reads it: the file and the line the
// failed step comes from, the step, what went wrong, and the windows by the
// titles the game gives them: the one the step waited for, found in the
// start's event log or else in the golden logs, and the one shown when it
// failed, by the title it was shown with (one id serves windows of different
// titles). Any other failure, and no failure, stay as they are.
std::string describeFailure(const std::string& failure, const std::string& script, const std::string& log);
