/*
 * Turns an item struct into one posted row of the shared items dataset and hands back that row's
 * key. The order of the field assignments is part of the contract, because the dataset's own rules
 * may read earlier fields while later ones are set.
 */
#include "inpatient/nursing/xItemContaEnfermagem.h"

#include "platform/db/DataSet.h"

QDateTime HoraDoDiaConta(const QTime& hora)
{
    // Only hour, minute and second are copied, so 14:35:20.500 is kept as 14:35:20 on the fixed
    // base date.
    return QDateTime(QDate(1899, 12, 30), QTime(hora.hour(), hora.minute(), hora.second()));
}

QVariant LancaItemContaEnf(db::DataSet& cps2, const ItemContaEnf& item)
{
    try {
        if (!cps2.active())
            cps2.open();
        cps2.append();
        if (item.codigocps > 0)
            cps2.field(QStringLiteral("CODIGOCPS2")).setValue(item.codigocps);
        if (item.medicoPrimeiro)
            cps2.field(QStringLiteral("A_MEDICOS")).setValue(item.medico);
        cps2.field(QStringLiteral("GRUPOSUS")).setValue(item.grupo);
        cps2.field(QStringLiteral("CODIGOAMB")).setValue(item.codigo);
        cps2.field(QStringLiteral("DATA")).setValue(QDateTime(item.dia, QTime(0, 0)));
        cps2.field(QStringLiteral("HORA")).setValue(item.hora);
        if (!item.medicoPrimeiro)
            cps2.field(QStringLiteral("A_MEDICOS")).setValue(item.medico);
        if (!item.especialidade.isNull() && !item.especialidade.toString().isEmpty())
            cps2.field(QStringLiteral("ESPECIALIDADE")).setValue(item.especialidade);
        cps2.post();
    } catch (...) {
        // A failed open leaves no row to cancel, hence the state test; a refused append or post
        // must not leave the shared dataset in edit mode.
        if (cps2.state() == db::State::Insert || cps2.state() == db::State::Edit)
            cps2.cancel();
        throw;
    }
    return cps2.returnedValues().value(QStringLiteral("INDICE"), cps2.field(QStringLiteral("INDICE")).value());
}
