#pragma once
// Scripted stand-ins for the seams: they record what the program asked and answer from
// a queue, so that no test ever blocks on a modal window.
#include <QStringList>
#include <QUrl>
#include <deque>
#include <vector>

#include "kit/seams.h"

namespace numora::testing {

// The next scripted answer, taken from the queue; the fallback once the queue is empty.
template <typename T>
T NextAnswer(std::deque<T>& queue, T fallback) {
  if (queue.empty()) return fallback;
  const T next = queue.front();
  queue.pop_front();
  return next;
}

class ScriptedDialogs : public Dialogs {
 public:
  void Message(const QString& text) override { messages.push_back(text); }
  Answer Ask(const QString& text, bool withCancel) override;
  // Answered from `answers` too; with none left, Spara, as the box's default button.
  Answer AskToSave(const QString& text) override {
    saveQuestions.push_back(text);
    return NextAnswer(answers, Answer::Yes);
  }
  Answer AskDefaultNo(const QString& text) override;

  QStringList messages;   // every message box shown, in order
  QStringList questions;  // every question asked, in order
  std::vector<bool> questionHadCancel;
  QStringList saveQuestions;  // every "Spara, Stäng utan att spara, Avbryt" asked, in order
  std::vector<bool> questionDefaultNo;  // whose default (Enter) was No
  std::deque<Answer> answers;  // answers to give; when empty, defaultAnswer
  Answer defaultAnswer = Answer::No;
};

class ScriptedShell : public Shell {
 public:
  bool Open(const QUrl& target) override {
    opened.push_back(target);
    return hasBrowser;
  }
  std::vector<QUrl> opened;
  bool hasBrowser = true;  // false: as a desktop where nothing opens a document
};

class ScriptedClipboard : public Clipboard {
 public:
  void SetText(const QString& text) override {
    content = text;
    ++copies;
  }
  QString Text() const override { return content; }
  QString content;
  int copies = 0;
};

// The file dialogs: each answer is the path the user picks (empty: cancel), taken from
// the queue; what was asked is recorded.
class ScriptedFileDialogs : public FileDialogs {
 public:
  std::filesystem::path ChooseFileToSave(const QString& title, const std::filesystem::path& proposed,
                                         const QString& filter) override {
    asked.push_back({title, proposed, filter});
    return NextAnswer(picks, std::filesystem::path());
  }
  std::filesystem::path ChooseFileToOpen(const QString& title, const std::filesystem::path& folder,
                                         const QString& filter) override {
    asked.push_back({title, folder, filter});
    return NextAnswer(picks, std::filesystem::path());
  }

  struct Asked {
    QString title;
    std::filesystem::path start;
    QString filter;
  };
  std::vector<Asked> asked;
  std::deque<std::filesystem::path> picks;
};

}  // namespace numora::testing
