// Where the receipt prints go: straight to the printer, or to the preview, whose own
// print button counts as a print. Returns whether the document was printed (a preview
// closed without printing was not). Tests put a reader of the rendered pages here.
#pragma once

#include <functional>

namespace report {
class Report;
}

std::function<bool(report::Report& relatorio, bool direto)>& SaidaRecibo();
