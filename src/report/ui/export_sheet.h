#pragma once
// "Exportera till kalkylblad": a page's figures as a spreadsheet file in Export/, beside
// the PDFs, named in the report table. The file is written whole or not at all; a failure
// says "Kan ej skapa filen <path>: <reason>" and leaves an earlier file in place; a success
// says where it wrote in the status line ("Exporterat till Export/Ranta.csv").
#include <vector>

#include "core/report_rows.h"
#include "report/report_table.h"
#include "report/ui/report_host.h"

namespace numora {

// The sheet's cells of `rows` (SheetRows), as CsvText writes them.
bool ExportSpreadsheet(const ReportHost& host, ReportId id, const ReportRows& rows);

}  // namespace numora
