// The guide number as each TISS guide prints it ("2- Nº"): the stored number
// (CPS1.A_GUIA) put in the form the plan kind wants, one rule for every guide with a
// variant per guide where the guides differ.
#pragma once

#include <QString>
#include <QVariant>

// The SP/SADT guide prints the number the same way in both its layouts.
// The other-expenses guide has rules of its own and no plan addition.
enum class VarianteNumeroGuia { Consulta030001, ConsultaAntiga, SADT, OutrasDespesas };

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
};

// A stored number that a rule converts and that is no whole number stops the print with
// the conversion error (db::DataError), except for plan kinds 3 and 12, which print it as
// stored. The SP/SADT guide never stops on it: plan kinds 3 and 20 print the attendance
// code, any other kind the stored number (or the attendance code when there is none); plan
// kind 20 without a number leaves the box blank.
QString NumeroGuiaImpresso(const DadosNumeroGuia& dados, VarianteNumeroGuia variante);

// The CNPJ field of a company punctuated: 11 characters as a CPF, any other as a CNPJ.
QString PontuaCNPJ(const QString& cnpj);
