#pragma once
// How every printout goes out. PrintReport is the whole sequence:
//   the report's data file (named in the report table) is created or emptied, a line per
//   printed row is written and it is closed; the output choice is asked; the rows are laid
//   out with the report's template and shown, printed or exported; the data file is erased.
// The rows are laid out from memory, so a printout shows the figures of the window that
// asked for it, whatever another window in the same folder writes to the data file
// meanwhile. A cancelled choice leaves the data file in reportDir; the next run of the same
// printout empties and rewrites it. The steps are public for the tests that take them one
// by one.
#include <QString>
#include <string>
#include <vector>

#include "core/report_rows.h"
#include "report/data_file.h"
#include "report/report_layout.h"
#include "report/report_table.h"
#include "report/ui/report_host.h"
#include "report/ui/report_seams.h"

namespace numora {

// Returns false when the data file could not be written (the message has been shown);
// true when it was, whatever the user chose next.
bool PrintReport(const ReportHost& host, ReportId id, const ReportRows& rows, const ReportValues& values = {});

// Makes `folder` (reportDir, exportDir) when it is missing, for every printout and export.
// Something else by its name, or a failed make, is said and left as it is: false.
bool ReadyFolder(const ReportHost& host, const std::filesystem::path& folder);
// A file as the user finds it from the data directory (the working directory):
// "Export/Ranta.csv"; elsewhere the whole path.
QString ShownPath(const std::filesystem::path& path);

// Makes reportDir when missing, then creates (or empties) reportDir/name and keeps it open
// in `file`. On failure shows
// "Kan ej skapa rapportfil, fel nr " + code and returns false; the printout then stops.
bool CreateReportFile(const ReportHost& host, const std::string& name, ReportFile& file);
// Closes the data file. A failed write or close (a full disk) would give a report of a
// cut file, so it is reported like a failed create and the printout stops (false).
bool CloseReportFile(const ReportHost& host, ReportFile& file);
// Deletes reportDir/name; on failure shows "Kan ej radera rapportfil, fel nr " + code.
void EraseReportFile(const ReportHost& host, const std::string& name);
// The tail of every printout, after its data file is written and closed: `records` (the
// printed cells of its rows) laid out. Painting a long report shows its progress
// (host.progress); a stopped one leaves no output and any earlier PDF whole.
void RunReport(const ReportHost& host, ReportId id, std::vector<Record> records, const ReportValues& values = {});

}  // namespace numora
