// "Receita Médica" on A4: the list of medicines prescribed in the attendance (Dados->CPS7),
// one or two lines each, under the company heading and the patient, with the prescriber's
// stamp. The caller stands CPS1 on the attendance; every print re-reads the settings and
// clears what the previous one computed.
#pragma once

#include <QString>

#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
class SubDetailBand;
}

class TReceita1 : public report::Report {
public:
    explicit TReceita1(TDados& dados);

    report::Band *QRBandCabecalho, *QRBandPaciente, *QRBandCarimbo, *QRBandRodape;
    report::SubDetailBand* QRBandItens;
    report::Label *QRLRazao, *QRLCnpj, *QRLEndereco, *QRLCidade, *QRLTelefone, *QRLEmail, *QRLTitulo;
    report::Label *QRLNome, *QRLIdade, *QRLNasc, *QRLAtendimento, *QRLItensTitulo;
    report::Label *QRLContador, *QRLLinha1, *QRLLinha2;
    report::Label *QRLMedico, *QRLConselho, *QRLCidadeData;
    report::Label *QRLHorario, *QRLData, *QRLPagina;

    void aplicaAjustes();

    // The first line of an item with the dashes: the name, a blank, "-" up to column 60,
    // then " " + quantity + " " + presentation.
    static QString linhaComTracos(const QString& nome, const QString& quantidade, const QString& apresentacao);

private:
    impresso::RotulosEmpresa rotulosEmpresa_{};
    void linhaDoItem();
    void preencheLinhaDoItem();
    TDados& dados_;
    QString modeloReceita_, contar_;
    int contador_ = 0;
};
