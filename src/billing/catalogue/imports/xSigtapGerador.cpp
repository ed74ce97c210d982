/*
 * Draws keys from database generators; a load raises the generator once before taking its first
 * key.
 */
#include "billing/catalogue/imports/xSigtapGerador.h"

#include "platform/db/Statement.h"

namespace sigtap {

void ElevaGerador(db::Database& banco, db::Transaction& tr, const QString& gerador, const QString& maximo)
{
    const qint64 maior = db::scalar(banco, maximo, {}, &tr).toLongLong();
    // A step of 0 reads without advancing; highest 120 against 100 then gives a step of 20.
    const qint64 atual = db::nextGeneratorValue(banco, gerador, 0, &tr);
    if (maior > atual)
        db::nextGeneratorValue(banco, gerador, int(maior - atual), &tr);
}

qint64 ProximoDoGerador(db::Database& banco, db::Transaction& tr, const QString& gerador)
{
    return db::nextGeneratorValue(banco, gerador, 1, &tr);
}

}  // namespace sigtap
