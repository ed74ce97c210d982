/*
 * Looks the column up by name in the shared company dataset; no Dados, a closed or empty dataset,
 * or an unknown column gives empty text.
 */
#include "billing/catalogue/xTextoDaEmpresa.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

QString TextoDaEmpresa(const char* coluna)
{
    db::DataSet* e = Dados ? Dados->Empresas : nullptr;
    if (!e || !e->active() || e->isEmpty())
        return {};
    db::Field* f = e->findField(QString::fromLatin1(coluna));
    return f ? f->displayText() : QString();
}
