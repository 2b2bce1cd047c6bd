#pragma once
// Sets the floating-point flags raised so far aside for its lifetime and puts them back
// after: a step such as reading a number neither answers for flags raised before it nor
// leaves its own behind.
#include <cfenv>

namespace numora {

#ifdef _WIN32
// MinGW's fesetexceptflag also clears the SSE exception masks (the next inexact division
// would trap): the kept flags are raised again instead, which the masks keep silent.
class KeptArithmeticFlags {
 public:
  KeptArithmeticFlags() : saved_(std::fetestexcept(FE_ALL_EXCEPT)) { std::feclearexcept(FE_ALL_EXCEPT); }
  ~KeptArithmeticFlags() {
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(saved_);
  }
  KeptArithmeticFlags(const KeptArithmeticFlags&) = delete;
  KeptArithmeticFlags& operator=(const KeptArithmeticFlags&) = delete;

 private:
  int saved_;
};
#else
class KeptArithmeticFlags {
 public:
  KeptArithmeticFlags() {
    std::fegetexceptflag(&saved_, FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
  }
  ~KeptArithmeticFlags() { std::fesetexceptflag(&saved_, FE_ALL_EXCEPT); }
  KeptArithmeticFlags(const KeptArithmeticFlags&) = delete;
  KeptArithmeticFlags& operator=(const KeptArithmeticFlags&) = delete;

 private:
  std::fexcept_t saved_{};
};
#endif

}  // namespace numora
