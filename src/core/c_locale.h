#pragma once
// The C locale as a handle for the *_l functions and uselocale: a desktop session may set
// LC_NUMERIC to a decimal comma, while the program reads and prints its figures with a
// point and localises the texts itself.
#include <locale.h>

namespace numora {

locale_t CLocale();

}  // namespace numora
