// "GUIA DE AUTORIZAÇÃO PARA INTERNAÇÃO": the health plan's authorization guide of an
// admission or of a stay extension, filled from the request dialog and the shared
// attendance.
#pragma once

#include <QString>
#include <QStringList>

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

namespace report {
class Label;
class Memo;
}  // namespace report

class TGuiaAutoriza2 : public report::Report {
public:
    TGuiaAutoriza2();
    ~TGuiaAutoriza2() override;

    report::Label *w_Titulo, *w_Medico, *w_CRM, *w_Diarias, *w_XInternacao, *w_XProrrogacao, *w_CID,
        *w_Diagnostico, *w_Codigos, *w_Nomes;
    report::Memo* w_Historico;

    // The title, the plan and the patient positioned; then the document.
    const report::Document& Prepara();
    report::Label* Valor(const QString& nome) const { return controles_.busca(nome); }

private:
    ControlesFicha controles_;
    CabecalhoEmpresaInternacao* cabecalho_;
    RodapeInternacao* rodape_;
};

// The configured title (config.ini [autorizacao] titulo) when set; otherwise an extension
// prints its own title and an admission the default one.
QString TituloGuiaAutorizacao(bool prorrogacao);
// The requested codes in the mask "99.99.999-9", joined by five blanks.
QString CodigosGuiaAutorizacao(const QStringList& codigos);
// The names of the codes found in fee table `tabela`, each after the first found one
// preceded by ", " (a name found after a missing first code starts with ", ").
QString NomesGuiaAutorizacao(int tabela, const QStringList& codigos);
