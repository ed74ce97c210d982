// The main window over a fresh main database, made as the start-up makes it: the
// connections from a config.ini of the test's own folder, the main data module, then
// the window; destroyed in reverse.
#pragma once

#include <QTemporaryDir>

#include "platform/ui/testing/ScriptedDialogs.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "fixtures/DatabaseTest.h"

namespace principaltest {

class PrincipalTest : public support::DatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void escreveIni(const QString& nome, const QString& conteudo);
    void parametro(const QString& nome, const QVariant& valor, const QString& sistema = "VORSTAL");
    void tipo(int codigo, const QVariant& ativo = "S");
    void empresa(const QVariantMap& colunas);
    // Connections, data module and window.
    void criaPrincipal();

    QTemporaryDir pasta;
    ui::testing::ScriptedDialogs dialogs;
    ui::testing::ScriptedModal modal;
};

}  // namespace principaltest
