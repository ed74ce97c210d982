/*
 * Reads a colour from the current company row and falls back to black at each gap: no data module,
 * closed or empty dataset, missing field, unreadable text.
 */
#include "billing/catalogue/xCorRelatorioCatalogo.h"

#include "data/xCores.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"

QColor CorRelatorioCatalogo()
{
    db::DataSet* e = Dados ? Dados->Empresas : nullptr;
    if (!e || !e->active() || e->isEmpty())
        return QColor(Qt::black);
    db::Field* f = e->findField(QStringLiteral("CORRELATORIO"));
    return (f ? TextoParaCor(f->asString()) : std::nullopt).value_or(QColor(Qt::black));
}
