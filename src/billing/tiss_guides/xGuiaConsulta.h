// The consultation guide ("GUIA CONSULTA") in both of its layouts: the older one (boxes 1
// to 39, the contracted party's address, the diagnosis and the value line) and the TISS 3
// one (boxes 1 to 25). One A4 page for the attendance the shared header stands on, in one
// band; the boxes of each layout are data (xLayoutConsulta.cpp), the rules that differ
// are the layout's switches. Made for one print: the set-up fills every box from the
// shared header, items, patient, plan and company as the consultation command positioned
// them.
#pragma once

#include <QString>

#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
class Picture;
}  // namespace report

enum class LayoutConsulta { Antigo, V3_00_01 };

class GuiaConsulta : public report::Report {
public:
    GuiaConsulta(TDados& d, LayoutConsulta layout);

    // The boxes of both layouts; those a layout does not print stay null.
    report::Label *w_Titulo = nullptr, *w_CodigoCPS = nullptr, *w_Guia = nullptr, *w_ANS = nullptr, *w_AGuia = nullptr,
                  *w_Emissao = nullptr, *w_NomeConvenio = nullptr, *w_Matricula = nullptr, *w_Plano = nullptr,
                  *w_Validade = nullptr, *W_RN = nullptr, *w_Nome = nullptr, *w_Cartao = nullptr, *w_Campo9 = nullptr,
                  *w_campoContratado = nullptr, *w_CNES = nullptr, *w_TLog = nullptr, *w_Endereco = nullptr,
                  *w_Cidade = nullptr, *w_UF = nullptr, *w_IBGE = nullptr, *w_CEP = nullptr, *w_Profissional = nullptr,
                  *w_Conselho = nullptr, *w_Cremeb = nullptr, *w_UFCremeb = nullptr, *W_CBO = nullptr,
                  *w_TipoDoenca = nullptr, *w_TempoDoenca = nullptr, *w_Acidente = nullptr, *w_CID = nullptr,
                  *w_Data = nullptr, *w_PadraoTiss = nullptr, *w_Principal = nullptr, *w_TipoConsulta = nullptr,
                  *W_TIPOSAIDA = nullptr, *w_Valor = nullptr, *w_FormaPagamento = nullptr, *w_NomeMedico = nullptr,
                  *w_CremebMedico = nullptr, *w_Data1 = nullptr, *w_Data2 = nullptr;
    report::Picture* Assinatura = nullptr;

    LayoutConsulta layout() const { return layout_; }

    // The set-up of the boxes (run before the page is drawn).
    void preenche();

private:
    void preencheContratado();
    void preencheNumeroEValor();
    void preenchePagamentos();
    void preencheBeneficiario();
    void preencheProfissional();
    void preencheProfissionalTiss3();
    void preencheAtendimento();
    void preencheCredenciadoIntercambio();

    TDados& d_;
    LayoutConsulta layout_;
};
