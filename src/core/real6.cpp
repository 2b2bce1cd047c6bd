/*
 * Moves numbers between the x87 80-bit Extended and the six-byte Real6 by copying bits, and turns
 * floating-point status flags into ArithmeticError. NarrowBytes checks the flags before anything
 * else, so a division by zero or invalid operation since the last clear is thrown when a result is
 * stored. Byte 0 holds the biased exponent, and 0 there means zero. Bytes 1 to 5 hold 39 fraction
 * bits, low byte first, with the sign in the top bit of byte 5.
 */
#include "core/real6.h"

#include <cfenv>
#include <cmath>
#include <cstring>

namespace numora {

namespace {

struct ExtendedBits {
  std::uint64_t significand;
  std::uint16_t signExponent;
};

// Relies on the little-endian x87 layout: eight bytes of significand with its explicit integer
// bit, then the sign and 15-bit exponent.
ExtendedBits BitsOf(Extended v) {
  ExtendedBits b{};
  std::memcpy(&b.significand, &v, 8);
  std::memcpy(&b.signExponent, reinterpret_cast<const char*>(&v) + 8, 2);
  return b;
}

Extended FromBits(std::uint64_t significand, std::uint16_t signExponent) {
  Extended v = 0;
  std::memcpy(&v, &significand, 8);
  std::memcpy(reinterpret_cast<char*>(&v) + 8, &signExponent, 2);
  return v;
}

constexpr int kExtendedBias = 16383;
constexpr int kReal6Bias = 129;

}  // namespace

const char* ArithmeticMessage(ArithmeticKind kind) {
  switch (kind) {
    case ArithmeticKind::Overflow: return "Floating point overflow";
    case ArithmeticKind::DivisionByZero: return "Floating point division by zero";
    case ArithmeticKind::InvalidOperation: return "Invalid floating point operation";
  }
  return "Invalid floating point operation";
}

const char* ArithmeticReason(ArithmeticKind kind) {
  switch (kind) {
    case ArithmeticKind::Overflow: return "talet blir för stort";
    case ArithmeticKind::DivisionByZero: return "division med noll";
    case ArithmeticKind::InvalidOperation: return "ogiltig räkneoperation";
  }
  return "ogiltig räkneoperation";
}

ArithmeticError::ArithmeticError(ArithmeticKind kind) : std::runtime_error(ArithmeticMessage(kind)), kind_(kind) {}

void ClearArithmeticFlags() { std::feclearexcept(FE_ALL_EXCEPT); }

void CheckArithmeticFlags() {
  // Overflow, underflow and inexact flags are not tested. Invalid wins when both flags are raised,
  // and the flags are cleared before throwing, so one fault is thrown once.
  const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO);
  if (raised == 0) return;
  ClearArithmeticFlags();
  throw ArithmeticError((raised & FE_INVALID) ? ArithmeticKind::InvalidOperation : ArithmeticKind::DivisionByZero);
}

Real6::Bytes NarrowBytes(Extended v) {
  CheckArithmeticFlags();
  // Checked after the flags, so a NaN from 0/0 reports an invalid operation, not an overflow.
  if (std::isnan(v) || std::isinf(v)) throw ArithmeticError(ArithmeticKind::Overflow);
  Real6::Bytes out{};
  const ExtendedBits bits = BitsOf(v);
  // The exponent is ignored, so -0 is stored as six zero bytes.
  if (bits.significand == 0) return out;  // +0 and -0
  const bool negative = (bits.signExponent & 0x8000) != 0;
  int exponent = static_cast<int>(bits.signExponent & 0x7fff) - kExtendedBias;

  // Keep the top 40 bits; only the first dropped bit decides (ties away from zero).
  std::uint64_t top = bits.significand >> 24;
  if ((bits.significand >> 23) & 1) ++top;
  // Rounding can carry out of 40 bits: a significand of 0xFFFFFFFFFF800000 rounds to 2^40, which
  // becomes 2^39 one exponent higher.
  if (top >> 40) {
    top >>= 1;
    ++exponent;
  }
  // 1.0 has exponent 0 and is stored with e = 129.
  const int e = exponent + kReal6Bias;
  if (e <= 0) return out;  // below 2^-128 (denormal Extendeds land here too)
  if (e >= 256) throw ArithmeticError(ArithmeticKind::Overflow);

  const std::uint64_t fraction = top & ((std::uint64_t{1} << 39) - 1);
  out[0] = static_cast<std::uint8_t>(e);
  for (int i = 0; i < 5; ++i) out[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
  if (negative) out[5] |= 0x80;
  return out;
}

Extended WidenBytes(const Real6::Bytes& b) {
  if (b[0] == 0) return 0.0L;
  std::uint64_t fraction = 0;
  for (int i = 4; i >= 0; --i) fraction = (fraction << 8) | b[1 + i];
  fraction &= (std::uint64_t{1} << 39) - 1;
  // The integer bit is put back and the low 24 bits stay zero, so widening loses nothing.
  const std::uint64_t significand = (std::uint64_t{1} << 63) | (fraction << 24);
  std::uint16_t signExponent = static_cast<std::uint16_t>(b[0] - kReal6Bias + kExtendedBias);
  if (b[5] & 0x80) signExponent |= 0x8000;
  return FromBits(significand, signExponent);
}

Real6::Real6(Extended v) : bytes_(NarrowBytes(v)) {}

Real6 Real6::FromBytes(const Bytes& b) {
  Real6 r;
  r.bytes_ = b;
  return r;
}

Real6 Real6::FromBytes(const std::uint8_t* p) {
  Bytes b{};
  std::memcpy(b.data(), p, 6);
  return FromBytes(b);
}

Extended Real6::Widen() const { return WidenBytes(bytes_); }

}  // namespace numora
