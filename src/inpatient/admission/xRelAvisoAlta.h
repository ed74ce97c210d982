// The second layout of the discharge notice "Informe de Alta Hospitalar": the stay, the
// AIH, the diagnosis, the guidance and the nursing discharge evolution, without the
// account.
#pragma once

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

namespace report {
class Label;
class Memo;
}  // namespace report

class TRelAvisoAlta : public report::Report {
public:
    TRelAvisoAlta();
    ~TRelAvisoAlta() override;

    report::Label *w_Ala, *w_Leito, *w_CodPrincipal;
    const report::Document& Prepara();
    report::Label* Valor(const QString& nome) const { return controles_.busca(nome); }

private:
    ControlesFicha controles_;
    CabecalhoEmpresaInternacao* cabecalho_;
    RodapeInternacao* rodape_;
    report::Memo *diagnostico_, *orientacoes_, *evolucao_;
};

TRelAvisoAlta& RelAvisoAlta();
