/*
 * Reads a file from the riksbank folder of the support data whole and in binary; a file that
 * cannot be opened fails the test.
 */
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace numora::testing {

std::string RiksbankFixture(const char* name) {
  std::ifstream in(std::string(NUMORA_SUPPORT_DATA) + "/riksbank/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace numora::testing
