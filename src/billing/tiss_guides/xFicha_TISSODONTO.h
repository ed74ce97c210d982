// The dental treatment guide ("Guia de Tratamento Odontológico"), a form filled in by
// hand: only the plan's name and the two logos come from the database, one empty line per
// row of the attendance's principal procedure. Made for one print.
#pragma once

#include <memory>

#include "platform/report/Report.h"

class TDados;

namespace db {
class DataSet;
}
namespace report {
class Label;
}

class TFicha_TISSODONTO : public report::Report {
public:
    explicit TFicha_TISSODONTO(TDados& d);
    ~TFicha_TISSODONTO() override;

    // The attendance printed (bound as `codigocps`), opened for the print.
    void SelecionaAtendimento(int codigocps);

    std::unique_ptr<db::DataSet> CPS;
};

// The record's dental account command: the guide of the attendance, printed at once when
// `direto`, else previewed.
void ImprimeContaOdonto(TDados& d, int codigocps, bool direto);
