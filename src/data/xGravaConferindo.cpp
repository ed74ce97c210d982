#include "data/xGravaConferindo.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"

ui::SaveResult GravaConferindo(db::DataSet& dataSet, const std::function<bool()>& grava)
{
    const QString chave = Dados ? Dados->ChaveDe(dataSet) : QString();
    // The shared datasets often select one row by a key line: the row is reached by
    // that line; the others hold every row and are searched.
    const auto acha = [](db::DataSet& ds, const QString& campos, const QVariant& valor) {
        if (Dados && Dados->PosicionaNaChave(ds, valor))
            return !ds.isEmpty() && ds.locate(campos, valor);
        return ui::reopenAndLocate(ds, campos, valor);
    };
    return ui::saveCheckingLostConnection(dataSet, chave, grava, acha);
}
