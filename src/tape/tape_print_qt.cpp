/*
 * Prints the tape: at least two lines are needed, then one record per line goes to the tape
 * report's data file and the tape report runs.
 */
#include "tape/tape_print_qt.h"

#include "app/page_host.h"
#include "report/run_report_qt.h"
#include "tape/tape_print.h"

namespace numora {

void PrintTape(PageHost& host, const std::vector<std::string>& tapeLines) {
  if (tapeLines.size() < 2) {
    host.GetSeams().dialogs->Message(QStringLiteral("Minst två rader för utskrift!"));
    return;
  }
  ReportFile file;
  // If the data file cannot be created or closed, printing stops before the report runs.
  if (!CreateReportFile(host, kTapeDataFile, file)) return;
  for (const std::string& record : TapeRecords(tapeLines)) file.WriteLine(record);
  if (!CloseReportFile(host, file)) return;
  RunReport(host, ReportId::Tape);
}

}  // namespace numora
