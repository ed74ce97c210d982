// Where a TISS guide goes once it is set up: previewed, or printed directly when the
// record's "Enviar para Impressora" is ticked. Tests replace it to read the pages back.
#pragma once

#include <functional>

namespace report {
class Report;
}

std::function<void(report::Report& guia, bool direto)>& SaidaGuiaTiss();
