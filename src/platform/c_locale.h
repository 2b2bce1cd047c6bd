#pragma once
// The C locale for figures: a desktop session may set LC_NUMERIC to a decimal comma, while
// the program reads and prints its figures with a point and localises the texts itself.
// On Windows the program never leaves the C locale (Qt sets none there), so both are plain.

namespace numora {

// While alive, printf-family calls on this thread format in the C locale.
class CNumericScope {
 public:
  CNumericScope();
  ~CNumericScope();
  CNumericScope(const CNumericScope&) = delete;
  CNumericScope& operator=(const CNumericScope&) = delete;

 private:
  void* previous_ = nullptr;  // the thread's locale before, on POSIX
};

// strtold in the C locale.
long double ReadLongDoubleC(const char* text);

}  // namespace numora
