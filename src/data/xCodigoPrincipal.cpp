/*
 * Strips the punctuation from procedure codes before comparing them, and applies that comparison
 * to the only item of an account.
 */
#include "data/xCodigoPrincipal.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

QString CodigoAmbSemMascara(const QString& codigo)
{
    QString limpo;
    limpo.reserve(codigo.size());
    for (const QChar c : codigo)
        if (c.isLetterOrNumber())
            limpo.append(c);
    return limpo;
}

bool MesmoCodigoAmb(const QString& a, const QString& b)
{
    return CodigoAmbSemMascara(a) == CodigoAmbSemMascara(b);
}

bool ItemUnicoDiferenteDoPrincipal(db::DataSet& itens, db::DataSet& atendimento)
{
    // A closed dataset, an empty account or one with several items gives false, never a mismatch.
    if (!itens.active() || itens.recordCount() != 1)
        return false;
    return !MesmoCodigoAmb(itens.field(QStringLiteral("CODIGOAMB")).asString(),
                           atendimento.field(QStringLiteral("PRINCIPAL")).asString());
}
