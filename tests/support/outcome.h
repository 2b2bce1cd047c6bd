#pragma once
// A Result checked in a test, saying the failure's message when it is not ok:
// EXPECT_TRUE(Succeeded(doc.Restore(log))).
#include <gtest/gtest.h>

#include "platform/result.h"

namespace numora::testing {

template <class T>
::testing::AssertionResult Succeeded(const Result<T>& result) {
  if (result.ok()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << result.failure().message << " (code " << result.failure().code << ")";
}

}  // namespace numora::testing
