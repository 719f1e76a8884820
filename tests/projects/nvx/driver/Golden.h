#pragma once

#include <filesystem>

// The folder of the golden logs, golden/ beside this file.
std::filesystem::path goldenFolder();
