// "Receita Médica" (A5): the manual prescription of an attendance: the patient, one line
// (or two) per prescribed item and the prescriber's stamp. The caller stands CPS1 on the
// attendance and opens its items; every print re-reads the settings.
#pragma once

#include <QString>

#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
class SubDetailBand;
}

class TReceita : public report::Report {
public:
    explicit TReceita(TDados& dados);

    // Bands and the items the rules change.
    report::Band* QRBandCabecalho;   // company header (page header)
    report::Band* QRBandPaciente;    // the patient, once (detail)
    report::SubDetailBand* QRBandItens;
    report::Band* QRBandCarimbo;     // the prescriber's stamp (summary)
    report::Band* QRBandRodape;      // page footer
    report::Label *QRLRazao, *QRLCnpj, *QRLEndereco, *QRLCidade, *QRLTelefone, *QRLEmail, *QRLTitulo;
    report::Label *QRLNomeTit, *QRLNome, *QRLNascTit, *QRLNasc, *QRLIdadeTit, *QRLIdade, *QRLAtendimento,
        *QRLPacienteCaixa;
    report::Label* QRLItensTitulo;
    report::Label *QRLContador, *QRLLinha1, *QRLLinha2;
    report::Label *QRLMedico, *QRLConselho, *QRLCidadeData;
    report::Label *QRLHorario, *QRLData, *QRLReceita, *QRLPagina, *QRLSistema1, *QRLSistema2;

    // Set by the caller before the print (the layout's own rules decide last).
    bool mostraPaciente = true;
    qreal alturaCarimbo = 0;   // in the layout's pixels

    QString w_Contar;
    QString xRM_2LINAS_MED;

    // The rules run before the report; public so that a caller can read what they decided.
    void aplicaAjustes();

private:
    impresso::RotulosEmpresa rotulosEmpresa_{};
    void desceSobONome();
    void linhaDoItem();
    void preencheLinhaDoItem();
    TDados& dados_;
    QString modeloReceita_;
    int contador_ = 0;
};
