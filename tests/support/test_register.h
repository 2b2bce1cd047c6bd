#pragma once
// The register figures the tests count with, in one place: VAT rates 25, 12 and 6 % and
// the constant -5. Header-only, for every test program that links the register.
#include "currency/register.h"

namespace numora::testing {

inline void SetTestVatAndConstant(CurrencyRegister& reg) {
  reg.SetVatRate(1, Real6(25.0L));
  reg.SetVatRate(2, Real6(12.0L));
  reg.SetVatRate(3, Real6(6.0L));
  reg.SetConstant(Real6(-5.0L));
}

}  // namespace numora::testing
