// Whether a request item needs the plan's authorization: the AUTORIZA of the plan rule
// (SERVCONVENIO) of the request's plan whose code range holds the item's code, the first
// rule by its key when ranges overlap. One expression for the form, the guides and the
// e-mail, so they never disagree about an item.
#pragma once

#include <QString>

// `item` is the alias of SOLICITAGUIA2 in the statement, `plano` the plan's column or
// parameter (never a value pasted in).
inline QString ExpressaoAutorizacaoItem(const QString& item, const QString& plano)
{
    return QStringLiteral("(SELECT FIRST 1 R.AUTORIZA FROM SERVCONVENIO R WHERE R.CONVENIO = %2 "
                          "AND %1.CODIGOAMB BETWEEN R.CODIGOAMB1 AND R.CODIGOAMB2 ORDER BY R.INDICE)")
        .arg(item, plano);
}
