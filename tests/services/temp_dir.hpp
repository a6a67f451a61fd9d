#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.
#include "harness/tempDir.hpp"
#include <cstdlib>
#include <filesystem>
#include <string>

namespace services_test {

using TempDir = testing_harness::TempDir;

}  // namespace services_test
