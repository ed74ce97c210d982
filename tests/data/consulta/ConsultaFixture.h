// The lookup dialog on a fresh main database with the main data module, shown through
// the scripted modal runner.
#pragma once

#include <QLineEdit>

#include "data/consulta/xConsulta.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "support/Rows.h"
#include "support/dados/DadosFixture.h"

namespace consultatest {

class ConsultaTest : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        CriaConsulta();
    }
    void TearDown() override
    {
        DestroiConsulta();
        dadostest::DadosTest::TearDown();
    }

    // Types a text into the search box and lets the pause pass, as the timer would.
    static void digita(TConsulta& f, const QString& texto)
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

    void medico(int codigo, const QString& nome, const QString& ativo = QStringLiteral("S"),
                const QVariantMap& mais = {})
    {
        QVariantMap c = {{"A_MEDICOS", codigo}, {"A_NOME", nome}, {"ATIVO", ativo}};
        for (auto it = mais.begin(); it != mais.end(); ++it)
            c.insert(it.key(), it.value());
        support::insertRow(db(), QStringLiteral("MEDICOS"), c);
    }

    ui::testing::ScriptedModal modal;
    ui::testing::ScriptedDialogs dialogs;
};

}  // namespace consultatest
