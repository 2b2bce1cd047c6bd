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
class JobProgress;
class OutputChooser;
class ReportPrinter;

struct ReportHost {
  std::filesystem::path reportDir;  // the data files (made when missing)
  std::filesystem::path exportDir;  // the PDF and spreadsheet files (made when missing)
  Dialogs* dialogs = nullptr;
  OutputChooser* chooser = nullptr;
  ReportPrinter* printer = nullptr;
  QWidget* window = nullptr;  // parent of the preview and the print dialog
  // The status line under the page, for what went well (where an export wrote); may be empty.
  std::function<void(const QString&)> showStatus;
  // The progress of a long printout or export; none: it runs without.
  JobProgress* progress = nullptr;
};

}  // namespace numora
