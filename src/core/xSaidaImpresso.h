// Where a print goes when the user has chosen "Direto p/ Impressora" or not.
#pragma once

namespace report {
class Report;
}

// Straight to the printer when `direto`, else into the preview.
void ImprimeOuMostra(report::Report& relatorio, bool direto);
