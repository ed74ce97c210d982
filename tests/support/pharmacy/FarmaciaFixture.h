// The pharmacy's lookups on fresh main and stock databases with the main data module as
// the program holds it (its parameters, one health plan), shown through the scripted modal
// runner; the search timers are ticked by the tests themselves.
#pragma once

#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include "platform/db/DataSet.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "fixtures/dados/Busca.h"
#include "fixtures/dados/ProgramaFixture.h"

namespace farmaciatest {

using dadostest::digita;

// Ticks a dialog's timer n times.
template <class Dialogo>
void tiques(Dialogo& d, int n)
{
    for (int i = 0; i < n; ++i)
        d.Timer1Timer();
}

class FarmaciaTest : public dadostest::ProgramaTest {
protected:
    static constexpr int kPlano = 5;
    FarmaciaTest() : ProgramaTest(kPlano) {}

    void estoque(const QString& tabela, const QVariantMap& colunas) { support::insertRow(stockDb(), tabela, colunas); }
    void principal(const QString& tabela, const QVariantMap& colunas) { support::insertRow(db(), tabela, colunas); }

    ui::testing::ScriptedModal modal;
};

}  // namespace farmaciatest
