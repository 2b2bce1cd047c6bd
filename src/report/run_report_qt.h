#pragma once
// The common printing sequence of the five printouts, on the window side:
//   CreateReportFile -> the printout writes its lines -> CloseReportFile -> RunReport,
// where RunReport asks ChooseOutput, lays the data file out with the report's template,
// shows, prints or exports it and erases the data file. A cancelled choice leaves the
// data file in ReportDir; the next run of the same printout empties and rewrites it.
#include <QString>
#include <string>

#include "report/data_file.h"
#include "report/report_seams.h"
#include "report/report_table.h"

namespace numora {

class PageHost;

// Creates (or empties) ReportDir/name and keeps it open in `file`. On failure shows
// "Kan ej skapa rapportfil, fel nr " + code and returns false; the printout then stops.
bool CreateReportFile(PageHost& host, const std::string& name, ReportFile& file);
// Closes the data file. A failed write or close (a full disk) would give a report of a
// cut file, so it is reported like a failed create and the printout stops (false).
bool CloseReportFile(PageHost& host, ReportFile& file);
// Deletes ReportDir/name; on failure shows "Kan ej radera rapportfil, fel nr " + code.
void EraseReportFile(PageHost& host, const std::string& name);

// The output choice through the host's chooser seam; an empty title gives the default.
int ChooseOutput(PageHost& host, const QString& title, const OutputFlags& flags);

// The tail of every printout, after its data file is written and closed.
void RunReport(PageHost& host, ReportId id, const ReportValues& extra = {});

}  // namespace numora
