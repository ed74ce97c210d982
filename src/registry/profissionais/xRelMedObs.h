// "Relação de Médicos com Observação": the professionals that have general notes, by
// name, each note growing with its text.
#pragma once

#include <memory>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}

class TRelMedObs {
public:
    TRelMedObs();
    ~TRelMedObs();

    std::unique_ptr<db::DataSet> Query;   // A_MEDICOS, A_NOME, OBSERVACAO2
    report::Report Relatorio;

    // False when no professional has a note.
    bool Prepara();
};
