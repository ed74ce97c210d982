// The requesting professional's council by the attendance's SOLTIPO code ("01" ... "37"),
// in the three ways the prints show it: the council alone ("CRM"), the council and its
// state ("CRM/BA") or the code, a dash and both ("01-CRM/BA").
#pragma once

#include <QString>

enum class ApresentacaoConselho {
    Sigla,          // the account statement's label; a code outside the table reads "CRM"
    SiglaUF,        // the comparison layout; outside the table nothing
    CodigoSiglaUF,  // the plain account, the diagnosis report, the exam request; outside, nothing
};

QString ConselhoSolicitante(const QString& soltipo, ApresentacaoConselho apresentacao);
