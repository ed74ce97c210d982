// The consultation guide ("GUIA CONSULTA") in the older TISS layout, boxes 1 to 39, one
// A4 page for the attendance the shared header stands on, in one band. Made for one
// print: the set-up fills every box from the shared header, items, patient, plan and
// company as the consultation command positioned them.
#pragma once

#include <QString>

#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
class Picture;
}  // namespace report

class TFichaTissConsulta : public report::Report {
public:
    explicit TFichaTissConsulta(TDados& d);

    report::Label *w_Titulo, *w_CodigoCPS, *w_Guia, *w_ANS, *w_Emissao, *w_NomeConvenio, *w_Matricula, *w_Plano,
        *w_Validade, *w_Nome, *w_Cartao, *w_Campo9, *w_campoContratado, *w_CNES, *w_TLog, *w_Endereco, *w_Cidade, *w_UF,
        *w_IBGE, *w_CEP, *w_Profissional, *w_Conselho, *w_Cremeb, *w_UFCremeb, *W_CBO, *w_TipoDoenca, *w_TempoDoenca,
        *w_Acidente, *w_CID, *w_Data, *w_Tabela, *w_Principal, *w_TipoConsulta, *W_TIPOSAIDA, *w_Valor,
        *w_FormaPagamento, *w_NomeMedico, *w_CremebMedico, *w_Data1, *w_Data2;
    report::Picture* Assinatura;

    // The set-up of the boxes (run before the page is drawn).
    void preenche();

private:
    TDados& d_;
};
