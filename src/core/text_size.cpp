#include "core/text_size.h"

namespace numora {

int TextSizeOf(const std::optional<std::string>& kept) {
  if (!kept) return kDefaultTextSize;
  for (int percent : kTextSizes)
    if (*kept == TextSizeValue(percent)) return percent;
  return kDefaultTextSize;
}

std::string TextSizeValue(int percent) { return std::to_string(percent); }

// Written by hand rather than with a stream or printf: the text must not depend on the
// locale's decimal comma.
std::string ScaleFactorOf(int percent) {
  std::string text = std::to_string(percent / 100);
  const int hundredths = percent % 100;
  if (hundredths == 0) return text;
  text += '.';
  text += static_cast<char>('0' + hundredths / 10);
  if (hundredths % 10 != 0) text += static_cast<char>('0' + hundredths % 10);
  return text;
}

}  // namespace numora
