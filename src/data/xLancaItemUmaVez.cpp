#include "data/xLancaItemUmaVez.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"

bool LancaItemUmaVez(TDados& d, const QVariant& atendimento, const QString& grupoSUS, const QString& codigoAMB,
                     const std::function<void()>& lanca)
{
    db::DataSet& itens = *d.CPS2;
    db::Database& banco = *itens.database();
    db::Transaction& tr = *itens.transaction();
    db::UnitOfWork unidade(tr);
    db::scalar(banco, QStringLiteral("SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :C WITH LOCK"),
               {{QStringLiteral("C"), atendimento}}, &tr);
    const bool existe =
        !db::scalar(banco,
                    QStringLiteral("SELECT FIRST 1 1 FROM CPS2 WHERE CODIGOCPS2 = :C AND GRUPOSUS = :G AND CODIGOAMB = :A"),
                    {{QStringLiteral("C"), atendimento}, {QStringLiteral("G"), grupoSUS}, {QStringLiteral("A"), codigoAMB}},
                    &tr)
             .isNull();
    if (existe) {
        unidade.commit();
        return false;
    }
    try {
        lanca();
    } catch (...) {
        if (itens.state() == db::State::Insert || itens.state() == db::State::Edit)
            itens.cancel();
        throw;
    }
    unidade.commit();
    return true;
}
