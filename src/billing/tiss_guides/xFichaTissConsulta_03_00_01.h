// The consultation guide ("GUIA CONSULTA") in the TISS 3 layout, boxes 1 to 25, one A4
// page for the attendance the shared header stands on. Made for one print: the set-up
// fills every box from the shared header, items, patient, plan and company as the
// consultation command positioned them.
#pragma once

#include <QString>

#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
class Picture;
}  // namespace report

class TFichaTissConsulta_03_00_01 : public report::Report {
public:
    explicit TFichaTissConsulta_03_00_01(TDados& d);

    report::Label *w_Titulo, *w_CodigoCPS, *w_Guia, *w_ANS, *w_AGuia, *w_Matricula, *w_Validade, *W_RN, *w_Nome,
        *w_Cartao, *w_Campo9, *w_campoContratado, *w_CNES, *w_Profissional, *w_CONSELHO, *w_Cremeb, *w_UFCremeb, *W_CBO,
        *w_Acidente, *w_Data, *w_Tabela, *w_PadraoTiss, *w_Principal, *w_Valor, *W_NOMEPROFISSIONAL, *w_CRM;
    report::Picture* Assinatura;

    // The set-up of the boxes (run before the page is drawn).
    void preenche();

private:
    TDados& d_;
};

// "Sim" when the attendance falls at most 29 days after the birth, else "Não" (also
// without a birth date).
QString AtendimentoRN(const QDate& atendimento, const QDate& nascimento);
// A procedure code in the edit mask "99.99.999-9" when it has eight digits; as it is
// otherwise.
QString MascaraProcedimento(const QString& codigo);
