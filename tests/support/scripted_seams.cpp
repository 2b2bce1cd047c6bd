#include "support/scripted_seams.h"

namespace numora::testing {

Answer ScriptedDialogs::Ask(const QString& text, bool withCancel) {
  questions.push_back(text);
  questionHadCancel.push_back(withCancel);
  questionDefaultNo.push_back(false);
  return NextAnswer(answers, defaultAnswer);
}

Answer ScriptedDialogs::AskDefaultNo(const QString& text) {
  questions.push_back(text);
  questionHadCancel.push_back(false);
  questionDefaultNo.push_back(true);
  return NextAnswer(answers, defaultAnswer);
}

}  // namespace numora::testing
