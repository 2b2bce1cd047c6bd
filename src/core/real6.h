#pragma once
// Numbers of the program. Every figure is held as a Real6 (six bytes, 40-bit significand)
// and computed as an Extended (the x87 80-bit long double). Storing an Extended into a
// Real6 narrows it; reading a Real6 widens it exactly. Because Real6 converts both ways
// implicitly, page code reads like the formulas: `TapeBalance = TapeBalance + EntryAmount`
// computes at Extended precision and narrows once, on the assignment.
//
// Arithmetic errors: division by zero and invalid operations are noticed through the
// floating-point status flags at the moment a result is narrowed, overflow by the size of
// the narrowed value. Each user action starts with ArithmeticScope, which clears the flags.
#include <array>
#include <cfenv>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/arithmetic_flags.h"

namespace numora {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64 && std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended must be the x87 80-bit extended format");

enum class ArithmeticKind { Overflow, DivisionByZero, InvalidOperation };

// The one error type of a failed calculation; what() is the runtime's message.
class ArithmeticError : public std::runtime_error {
 public:
  explicit ArithmeticError(ArithmeticKind kind);
  ArithmeticKind kind() const { return kind_; }

 private:
  ArithmeticKind kind_;
};

const char* ArithmeticMessage(ArithmeticKind kind);
// The same fault said in Swedish, for the program's own messages that name a reason
// ("Rättelsen ger ett räknefel (talet blir för stort)."): "talet blir för stort",
// "division med noll", "ogiltig räkneoperation".
const char* ArithmeticReason(ArithmeticKind kind);

// Clears the floating-point status flags, so that an action only answers for its own work.
void ClearArithmeticFlags();
// Throws when a division by zero or an invalid operation happened since the last clear.
void CheckArithmeticFlags();

struct ArithmeticScope {
  ArithmeticScope() { ClearArithmeticFlags(); }
};


class Real6 {
 public:
  using Bytes = std::array<std::uint8_t, 6>;

  Real6() = default;
  Real6(Extended v);  // narrows; throws ArithmeticError on overflow  NOLINT(google-explicit-constructor)
  operator Extended() const { return Widen(); }  // NOLINT(google-explicit-constructor)

  static Real6 FromBytes(const Bytes& b);
  static Real6 FromBytes(const std::uint8_t* p);
  const Bytes& bytes() const { return bytes_; }

  Extended Widen() const;

 private:
  Bytes bytes_{};
};

// Narrow v to the six-byte format: ties away from zero on the 40-bit significand,
// magnitudes below 2^-128 flush to zero, 2^127 and beyond (or inf/NaN) overflow.
Real6::Bytes NarrowBytes(Extended v);
Extended WidenBytes(const Real6::Bytes& b);

}  // namespace numora
