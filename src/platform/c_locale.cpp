/*
 * Reads and formats figures with a decimal point whatever the session's locale. On POSIX one C
 * locale object is shared: CNumericScope switches the calling thread to it with uselocale and
 * restores the previous locale on destruction, and ReadLongDoubleC parses against it with
 * strtold_l.
 */
#include "platform/c_locale.h"

#include <cstdlib>
#ifndef _WIN32
#include <locale.h>
#endif

namespace numora {

#ifdef _WIN32

CNumericScope::CNumericScope() = default;
CNumericScope::~CNumericScope() = default;

// MinGW's strtold rounds to the 64-bit significand, as glibc's does.
long double ReadLongDoubleC(const char* text) { return std::strtold(text, nullptr); }

#else

namespace {

locale_t CLocale() {
  // Made once, on the first call, and never freed, so every scope and read on every thread uses
  // this one object.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

CNumericScope::CNumericScope() : previous_(uselocale(CLocale())) {}
CNumericScope::~CNumericScope() { uselocale(static_cast<locale_t>(previous_)); }

long double ReadLongDoubleC(const char* text) { return strtold_l(text, nullptr, CLocale()); }

#endif

}  // namespace numora
