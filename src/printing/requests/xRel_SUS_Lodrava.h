// "LAUDO DE AUTORIZAÇÃO P/ DIAGNOSE": the public-system diagnosis authorization of an
// attendance (A4 landscape): the patient and document blocks, one framed row per requested
// procedure with an empty justification cell, and empty CID, professional and signature cells.
#pragma once

#include <vector>

#include "platform/report/Report.h"
#include "printing/requests/xItensSolicitacaoExame.h"
#include "printing/requests/xValoresNomeados.h"

namespace report {
class Label;
class Picture;
}  // namespace report

class TRel_SUS_Lodrava : public report::Report {
public:
    TRel_SUS_Lodrava();

    // False without the attendance.
    bool Prepara(int codigocps, const solexame::FiltroItens& filtro);
    report::Label* Valor(const QString& nome) const;
    const std::vector<solexame::ItemSolicitado>& Itens() const { return itens_; }

private:
    report::Label* valor(report::Band* b, qreal x, qreal y, qreal w, const char* nome, int estilo = 0);

    solexame::ValoresNomeados valores_;
    report::Picture* logo_;
    std::vector<solexame::ItemSolicitado> itens_;
    std::size_t proximo_ = 0;
};
