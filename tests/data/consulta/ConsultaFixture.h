// The lookup dialog on a fresh main database with the main data module, shown through
// the scripted modal runner.
#pragma once

#include <QLineEdit>

#include "data/consulta/xConsulta.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/Busca.h"
#include "fixtures/dados/DadosFixture.h"

namespace consultatest {

using dadostest::coluna;
using dadostest::digita;

class ConsultaTest : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        // The dialog is created after the base has set up the database and data module, and
        // destroyed before they are taken down.
        CriaConsulta();
    }
    void TearDown() override
    {
        DestroiConsulta();
        dadostest::DadosTest::TearDown();
    }

    // Stores one doctor, active unless told otherwise. The columns in mais are inserted last and
    // replace the defaults, so {"ATIVO", "N"} there wins over the ativo argument.
    void medico(int codigo, const QString& nome, const QString& ativo = QStringLiteral("S"),
                const QVariantMap& mais = {})
    {
        QVariantMap c = {{"A_MEDICOS", codigo}, {"A_NOME", nome}, {"ATIVO", ativo}};
        for (auto it = mais.begin(); it != mais.end(); ++it)
            c.insert(it.key(), it.value());
        support::insertRow(db(), QStringLiteral("MEDICOS"), c);
    }

    // The answer for a dialog has to be registered here before the dialog is shown, because the
    // showing call runs it.
    ui::testing::ScriptedModal modal;
    ui::testing::ScriptedDialogs dialogs;
};

}  // namespace consultatest
