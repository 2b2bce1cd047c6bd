#pragma once
// What a test cannot click goes through one small interface each: message boxes, the
// desktop shell, the clipboard, the output choice, the report devices, the progress of a
// long job and the network. The program plugs in the Qt implementations
// (app/qt_seams.cpp), tests a scripted stand-in (tests/support/scripted_seams.h), so that
// no test ever blocks on a modal window.
#include <QString>
#include <QUrl>
#include <filesystem>

namespace numora {

enum class Answer { Yes, No, Cancel };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A message box with an OK button.
  virtual void Message(const QString& text) = 0;
  // A question with Yes and No, or Yes, No and Cancel.
  virtual Answer Ask(const QString& text, bool withCancel) = 0;
  // Whether to save what a window holds before it closes: "Spara" (Yes), "Stäng utan att
  // spara" (No) or "Avbryt" (Cancel; Esc too), which keeps the window.
  virtual Answer AskToSave(const QString& text) = 0;
  // A question with Yes and No whose default (Enter) is No: for a step that is taken only
  // on purpose.
  virtual Answer AskDefaultNo(const QString& text) = 0;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens a document or a web address with the desktop's own program; never a command
  // line built from text. False when no program could be started for it.
  virtual bool Open(const QUrl& target) = 0;
};

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void SetText(const QString& text) = 0;
  virtual QString Text() const = 0;
};

// The desktop's file dialogs. An empty path: the user cancelled.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // `filter` in Qt's form: "Remsor (*.remsa)".
  virtual std::filesystem::path ChooseFileToSave(const QString& title, const std::filesystem::path& proposed,
                                                 const QString& filter) = 0;
  virtual std::filesystem::path ChooseFileToOpen(const QString& title, const std::filesystem::path& folder,
                                                 const QString& filter) = 0;
};

class OutputChooser;  // report/ui/report_seams.h
class ReportPrinter;  // report/ui/report_seams.h
class JobProgress;    // report/ui/report_seams.h: a long printout's or export's progress
class RateFetcher;    // currency/ui/rate_fetch.h: the bank's rates over the network

struct Seams {
  Dialogs* dialogs = nullptr;
  Shell* shell = nullptr;
  Clipboard* clipboard = nullptr;
  OutputChooser* chooser = nullptr;
  ReportPrinter* printer = nullptr;
  FileDialogs* files = nullptr;
  RateFetcher* rates = nullptr;
  JobProgress* progress = nullptr;
};

// Opens `target` through the shell; when no program takes it, says so rather than nothing.
void OpenWithDesktop(const Seams& seams, const QUrl& target);

}  // namespace numora
