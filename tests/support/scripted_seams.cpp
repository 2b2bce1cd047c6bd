#include "support/scripted_seams.h"

namespace numora::testing {

Answer ScriptedDialogs::Ask(const QString& text, bool withCancel) {
  questions.push_back(text);
  questionHadCancel.push_back(withCancel);
  if (answers.empty()) return defaultAnswer;
  const Answer a = answers.front();
  answers.pop_front();
  return a;
}

}  // namespace numora::testing
