/*
 * Runs a caller's posting step once per attendance and procedure, inside one unit of work. Both
 * public functions go to lancaUmaVez, which locks the CPS1 row, looks for the item in CPS2 and
 * calls the step if none is found. The lock and the check use the transaction of the CPS2 data
 * set, so the step must post through that data set.
 */
#include "data/xLancaItemUmaVez.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"

namespace {

// `grupoSUS` null: any group.
bool lancaUmaVez(TDados& d, const QVariant& atendimento, const QString* grupoSUS, const QString& codigoAMB,
                 const std::function<void()>& lanca)
{
    db::DataSet& itens = *d.CPS2;
    db::Database& banco = *itens.database();
    db::Transaction& tr = *itens.transaction();
    db::UnitOfWork unidade(tr);
    // Locking comes before the check: otherwise two workstations could both find no item and both
    // post. The value read is not used.
    db::scalar(banco, QStringLiteral("SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :C WITH LOCK"),
               {{QStringLiteral("C"), atendimento}}, &tr);
    const bool porGrupo = grupoSUS != nullptr;
    QVariantMap valores{{QStringLiteral("C"), atendimento}, {QStringLiteral("A"), codigoAMB}};
    if (porGrupo)
        valores.insert(QStringLiteral("G"), *grupoSUS);
    // The query selects the constant 1, so a null result means that no row matched.
    const bool existe =
        !db::scalar(banco,
                    porGrupo ? QStringLiteral("SELECT FIRST 1 1 FROM CPS2 WHERE CODIGOCPS2 = :C AND GRUPOSUS = :G AND CODIGOAMB = :A")
                             : QStringLiteral("SELECT FIRST 1 1 FROM CPS2 WHERE CODIGOCPS2 = :C AND CODIGOAMB = :A"),
                    valores, &tr)
             .isNull();
    if (existe) {
        unidade.commit();
        return false;
    }
    try {
        lanca();
    } catch (...) {
        // The step may fail with a record half entered; the cancel keeps it from staying open in
        // the shared data set.
        if (itens.state() == db::State::Insert || itens.state() == db::State::Edit)
            itens.cancel();
        throw;
    }
    unidade.commit();
    return true;
}

}  // namespace

bool LancaItemUmaVez(TDados& d, const QVariant& atendimento, const QString& grupoSUS, const QString& codigoAMB,
                     const std::function<void()>& lanca)
{
    return lancaUmaVez(d, atendimento, &grupoSUS, codigoAMB, lanca);
}

bool LancaItemUmaVezPorCodigo(TDados& d, const QVariant& atendimento, const QString& codigoAMB,
                              const std::function<void()>& lanca)
{
    return lancaUmaVez(d, atendimento, nullptr, codigoAMB, lanca);
}
