#include "support/scripted_seams.h"

namespace numora::testing {

Answer ScriptedDialogs::Ask(const QString& text, bool withCancel) {
  questions.push_back(text);
  questionHadCancel.push_back(withCancel);
  return NextAnswer(answers, defaultAnswer);
}

}  // namespace numora::testing
