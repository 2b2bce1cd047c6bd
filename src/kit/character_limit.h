#pragma once
// A limit on a line edit counted in characters (Unicode code points). QLineEdit's own
// maxLength counts UTF-16 units, so that an emoji, two units, would take two places.
#include <QValidator>

namespace numora {

// Behaves as maxLength would: what is typed or pasted beyond the limit is cut from the end
// of the insertion (the text before the cursor), so a full field takes no more and the
// text already there stays as it was.
class CharacterLimit : public QValidator {
 public:
  CharacterLimit(int limit, QObject* parent);
  State validate(QString& input, int& pos) const override;

 private:
  int limit_;
};

// The number of characters (code points) of a text.
qsizetype CharacterCount(const QString& text);

}  // namespace numora
