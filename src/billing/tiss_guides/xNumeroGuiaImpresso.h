// The guide number as each TISS guide prints it ("2- Nº"): the stored number
// (CPS1.A_GUIA) put in the form the plan kind wants, one rule for every guide with a
// variant per guide where the guides differ.
#pragma once

#include <QString>
#include <QVariant>

enum class VarianteNumeroGuia {
    Consulta030001,
    ConsultaAntiga,
    ResumoInternacao,         // the inpatient summary (older and 4.01.00 layouts)
    ResumoInternacao030001,   // the inpatient summary, TISS 3 layout
    HonorarioInternacao,      // the individual fee guide of an inpatient stay
    SADT,                     // the SP/SADT guide, both layouts alike
    OutrasDespesas,           // the other-expenses guide: rules of its own, no plan addition
};

struct DadosNumeroGuia {
    int tipoConvenio = 0;       // CONVENIO.FROMCONVENIO
    QString aGuia;              // CPS1.A_GUIA
    int codigocps = 0;
    QString codcred;            // CONVENIO.CODCRED
    QVariant somaGuia;          // CONVENIO.SOMA_GUIA
    QString numeraGuiaUnimed;   // parameter NumeraGuiaUnimed
    QString numeraGuiaConab;    // parameter NumeraGuiaTissConab
    QString matricula;          // CPS1.MATRICULA (other expenses, plan kind 14)
    bool mensagemAutorizacao = false;   // parameter "MensagemAutorizaçao" "S" (older layout)
    // Inpatient guides: the first printed period's number and installment, parameters
    // ImprimiParcela "S" and NumeraGuiaIntUnimed.
    QVariant guiaPeriodo;
    QString parcela;
    bool imprimiParcela = false;
    QString numeraGuiaIntUnimed;
    QString autoriza;   // CPS1.AUTORIZA (inpatient fee guide)
};

// A stored number that a rule converts and that is no whole number stops the print with
// the conversion error (db::DataError), except for plan kinds 3 and 12, which print it as
// stored. The SP/SADT guide never stops on it: plan kinds 3 and 20 print the attendance
// code, any other kind the stored number (or the attendance code when there is none); plan
// kind 20 without a number leaves the box blank.
QString NumeroGuiaImpresso(const DadosNumeroGuia& dados, VarianteNumeroGuia variante);

// The CNPJ field of a company punctuated: 11 characters as a CPF, any other as a CNPJ.
QString PontuaCNPJ(const QString& cnpj);
