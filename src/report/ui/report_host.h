#pragma once
// What a printout needs of the program: where its data file and its PDF go, the seams it
// asks and shows through, and the window its dialogs belong to. The main window hands one
// to every page; tests make their own.
#include <filesystem>
#include <functional>

#include <QString>

class QWidget;

namespace numora {

class Dialogs;
class OutputChooser;
class ReportPrinter;

struct ReportHost {
  std::filesystem::path reportDir;  // the data files
  std::filesystem::path exportDir;  // the PDF files
  Dialogs* dialogs = nullptr;
  OutputChooser* chooser = nullptr;
  ReportPrinter* printer = nullptr;
  QWidget* window = nullptr;  // parent of the preview and the print dialog
  // The status line under the page, for what went well (where an export wrote); may be empty.
  std::function<void(const QString&)> showStatus;
};

}  // namespace numora
