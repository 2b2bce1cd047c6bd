#pragma once
// The test data of tests/data, read whole. Pure: the pure test programs use it too.
#include <string>

namespace numora::testing {

// A fixture of tests/data/riksbank, in the bank's own format.
std::string RiksbankFixture(const char* name);

}  // namespace numora::testing
