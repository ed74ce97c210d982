// The pickers on a fresh main database with the main data module, shown through the
// scripted modal runner; the search timer is ticked by the tests themselves.
#pragma once

#include <QLineEdit>
#include <QStringList>

#include "platform/db/DataSet.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/Busca.h"
#include "fixtures/dados/DadosFixture.h"

namespace pickerstest {

using dadostest::coluna;
using dadostest::digita;

class PickersTest : public dadostest::DadosTest {
protected:
    void linha(const QString& tabela, const QVariantMap& colunas) { support::insertRow(db(), tabela, colunas); }

    ui::testing::ScriptedModal modal;
    ui::testing::ScriptedDialogs dialogs;
};

}  // namespace pickerstest
