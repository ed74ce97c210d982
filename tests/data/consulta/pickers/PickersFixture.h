// The pickers on a fresh main database with the main data module, shown through the
// scripted modal runner; the search timer is ticked by the tests themselves.
#pragma once

#include <QLineEdit>
#include <QStringList>

#include "platform/db/DataSet.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "support/Rows.h"
#include "support/dados/DadosFixture.h"

namespace pickerstest {

class PickersTest : public dadostest::DadosTest {
protected:
    // Types a text into the search box and lets the pause pass, as the timer would.
    template <class Picker>
    static void digita(Picker& f, const QString& texto)
    {
        f.w_Busca->setText(texto);
        for (int i = 0; i < 11; ++i)
            f.Timer1Timer();
    }

    // The values of one column over the rows of a dataset, in order.
    static QStringList coluna(db::DataSet& ds, const QString& campo)
    {
        QStringList valores;
        for (ds.first(); !ds.eof(); ds.next())
            valores << ds.field(campo).asString();
        ds.first();
        return valores;
    }

    void linha(const QString& tabela, const QVariantMap& colunas) { support::insertRow(db(), tabela, colunas); }

    ui::testing::ScriptedModal modal;
    ui::testing::ScriptedDialogs dialogs;
};

}  // namespace pickerstest
