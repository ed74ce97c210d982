// The rows of a query of the main database as the document prints read them: column
// names upper-cased, values bound by name; and a stored value as they print it.
#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

class TDados;

namespace report {
class Picture;
}

namespace impresso {

QList<QVariantMap> linhasImpresso(TDados& dados, const QString& sql, const QVariantMap& parametros = {});
// Dates dd/MM/yyyy, text blobs as their plain text, others trimmed; "" for null.
QString textoImpresso(const QVariantMap& linha, const char* coluna);

// The current company's logo into `logo` (cleared first; left empty without one).
void carregaLogoEmpresa(TDados& dados, report::Picture* logo);

}  // namespace impresso
