#pragma once

#include <filesystem>
#include <string>

// The folder of the golden logs, golden/ beside this file.
std::filesystem::path goldenFolder();

// Compares an event log with golden/<name>.log beside this file; with
// NV_UPDATE_GOLDEN=1 in the environment it writes the log there instead.
// Answers a description of the first difference, empty when they agree.
std::string compareWithGolden(const std::string& name, const std::string& log);
