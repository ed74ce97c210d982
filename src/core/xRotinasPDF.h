// A print exported as a PDF file, for the prints the attendance record stores.
#pragma once

#include <QString>

namespace report {
class Report;
}

// Renders the report (Arial, Courier New, Verdana and Times New Roman printed in their
// installed substitutes) and writes it to the file. True when the file was written
// whole; on any failure false, and no partial file is left under that name.
bool ExportaPDF(report::Report& relatorio, const QString& arquivo);
