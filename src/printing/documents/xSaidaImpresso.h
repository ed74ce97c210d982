// Where the document prints of the consultation desk go: straight to the printer when the
// user asked for it, else to the preview. Tests put a reader of the rendered pages here.
#pragma once

#include <functional>

namespace report {
class Report;
}

std::function<void(report::Report& relatorio, bool direto)>& SaidaImpresso();
