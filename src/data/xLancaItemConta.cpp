/*
 * Appends one item to the shared CPS2 data set, fills the gaps, posts it, and cancels the insert
 * if a step throws.
 */
#include "data/xLancaItemConta.h"

#include <QDateTime>

#include "data/xDados.h"
#include "platform/db/DataSet.h"

void LancaItemConta(TDados& dados, const QString& grupoSUS, const QString& codigoAMB, int medico, bool moedaUm,
                    const QString& especialidade)
{
    db::DataSet& itens = *dados.CPS2;
    try {
        if (!itens.active())
            itens.open();
        itens.append();
        // The null tests come after append(), so values already set on the new record by then are
        // kept.
        if (itens.field(QStringLiteral("CODIGOCPS2")).isNull())
            itens.field(QStringLiteral("CODIGOCPS2")).setValue(dados.CPS1->field(QStringLiteral("CODIGOCPS")).value());
        if (itens.field(QStringLiteral("DATA")).isNull())
            itens.field(QStringLiteral("DATA")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        // A time alone is stored on 30 December 1899, the zero day of Delphi date values;
        // findField lets an item set without HORA pass.
        if (itens.findField(QStringLiteral("HORA")) && itens.field(QStringLiteral("HORA")).isNull())
            itens.field(QStringLiteral("HORA")).setValue(QDateTime(QDate(1899, 12, 30), QTime::currentTime()));
        if (moedaUm || itens.field(QStringLiteral("A_CODMOE")).isNull())
            itens.field(QStringLiteral("A_CODMOE")).setValue(1);
        itens.field(QStringLiteral("GRUPOSUS")).setValue(grupoSUS);
        itens.field(QStringLiteral("CODIGOAMB")).setValue(codigoAMB);
        itens.field(QStringLiteral("A_MEDICOS")).setValue(medico);
        if (!especialidade.isEmpty())
            itens.field(QStringLiteral("ESPECIALIDADE")).setValue(especialidade);
        itens.post();
    } catch (...) {
        // If open() failed there is no insert to cancel; the bare throw passes on the original
        // exception.
        if (itens.state() == db::State::Insert)
            itens.cancel();
        throw;
    }
}
