#include "kit/character_limit.h"

#include <algorithm>

namespace numora {

namespace {

// The start of the character that ends at `end` (a surrogate pair is one character).
qsizetype PreviousCharacter(const QString& text, qsizetype end) {
  if (end >= 2 && text.at(end - 1).isLowSurrogate() && text.at(end - 2).isHighSurrogate()) return end - 2;
  return end - 1;
}

}  // namespace

qsizetype CharacterCount(const QString& text) {
  qsizetype count = 0;
  for (qsizetype i = 0; i < text.size(); ++i, ++count)
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
  return count;
}

CharacterLimit::CharacterLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}

QValidator::State CharacterLimit::validate(QString& input, int& pos) const {
  qsizetype over = CharacterCount(input) - limit_;
  if (over <= 0) return Acceptable;
  qsizetype cut = pos;
  for (; over > 0 && cut > 0; --over) cut = PreviousCharacter(input, cut);
  input.remove(cut, pos - cut);
  pos = static_cast<int>(cut);
  // A text set whole with the cursor before the excess: keep its first characters.
  qsizetype end = input.size();
  for (; over > 0 && end > 0; --over) end = PreviousCharacter(input, end);
  input.truncate(end);
  pos = std::min(pos, static_cast<int>(input.size()));
  return Acceptable;
}

}  // namespace numora
