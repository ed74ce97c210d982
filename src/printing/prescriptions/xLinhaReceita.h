// The quick outpatient prescription line of the "Manual" page: the medicine followed by the
// texts of the chosen presentation, route and posology, and the codes stored for them.
#pragma once

#include <QString>
#include <QStringList>

namespace impresso {

// Captions of the three groups, in index order.
const QStringList& apresentacoes();
const QStringList& vias();
const QStringList& posologias();

// The line as stored in CPS7.NOME; an index of -1 (nothing chosen) adds nothing.
QString linhaReceita(const QString& medicamento, int apresentacao, int via, int posologia);

// The one-character code of a chosen index: "0" to "9", then "A" for 10 and "B" for 11;
// empty (stored as null) when nothing is chosen: "-1" does not fit the one-character columns.
QString codigoIndice(int indice);

}  // namespace impresso
