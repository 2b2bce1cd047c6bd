#pragma once
// What a step that can fail gives back: its value, or the Failure that says why not. Every
// layer answers a failure this way, from a file that cannot be written to an answer of the
// bank that cannot be read; only the arithmetic faults of the core are thrown
// (core/real6.h), and caught where a user action runs.
//
// A small std::expected of our own: the build is C++20. Asking a failed Result for its
// value, or a good one for its failure, is a fault of the program, not a failure to
// report: std::get's std::bad_variant_access.
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace numora {

// Why a step failed: the sentence the user reads, in Swedish, and where the system said
// why, its error code (errno's, or one of files.h's own), so that a message can name it
// ("fel nr 2") and a caller can tell a missing file from a damaged one.
struct Failure {
  std::string message;
  int code = 0;  // 0: no system error behind it
};

template <class T>
class [[nodiscard]] Result {
  static_assert(!std::is_same_v<std::remove_cv_t<T>, Failure>, "a failure is never a value");

 public:
  // Implicit both ways, so that a step returns its value, or Failure{…}, as it is.
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}            // NOLINT
  Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}  // NOLINT

  bool ok() const { return state_.index() == 0; }
  T& value() & { return std::get<0>(state_); }
  const T& value() const& { return std::get<0>(state_); }
  T&& value() && { return std::get<0>(std::move(state_)); }
  const Failure& failure() const { return std::get<1>(state_); }

 private:
  std::variant<T, Failure> state_;
};

// A step that gives nothing back but may fail.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Failure failure) : failure_(std::in_place_index<1>, std::move(failure)) {}  // NOLINT

  bool ok() const { return failure_.index() == 0; }
  const Failure& failure() const { return std::get<1>(failure_); }

 private:
  std::variant<std::monostate, Failure> failure_;
};

using Outcome = Result<void>;

}  // namespace numora
