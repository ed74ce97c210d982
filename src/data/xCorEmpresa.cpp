/*
 * Reads a company colour column into its text and, when the text names one, its colour; ouErro
 * turns unreadable text into an error.
 */
#include "data/xCorEmpresa.h"

#include "data/xCores.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"

QColor CorDaEmpresa::ouErro() const
{
    if (invalida())
        throw db::DataError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    // Past the check only a blank text leaves cor empty, so the fallback is an invalid QColor.
    return cor.value_or(QColor());
}

CorDaEmpresa LeCorDaEmpresa(db::DataSet* empresas, const char* coluna)
{
    CorDaEmpresa c;
    if (!empresas || !empresas->active() || empresas->isEmpty())
        return c;
    db::Field* f = empresas->findField(QString::fromLatin1(coluna));
    if (!f)
        return c;
    c.texto = f->asString().trimmed();
    if (!c.texto.isEmpty())
        c.cor = TextoParaCor(c.texto);
    return c;
}

CorDaEmpresa LeCorDaEmpresa(const char* coluna)
{
    return LeCorDaEmpresa(Dados ? Dados->Empresas : nullptr, coluna);
}
