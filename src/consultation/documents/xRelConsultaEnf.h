// "Consulta de Enfermagem": the answered questions of an attendance's nursing
// consultations, grouped by attendance, with the consultation's note.
#pragma once

#include "printing/xCabecalhoModelos.h"
#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
class Memo;
}  // namespace report

class TRelConsultaEnf : public report::Report {
public:
    TRelConsultaEnf();
    ~TRelConsultaEnf() override;

    int codigocps = 0;   // the attendance, set before printing

    // Reopens the query on the attendance and renders; the query is closed again after
    // the preview.
    void Prepara();
    void Visualiza();

    db::DataSet* Query;
    report::Memo* Observacoes = nullptr;

private:
    modelosdoc::CabecalhoEmpresa empresa_;
    modelosdoc::RodapeModelos rodape_;
};
