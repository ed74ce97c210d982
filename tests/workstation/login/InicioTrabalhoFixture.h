// The main window over the main data module on a fresh database, with the login
// dialog answered as a user would answer it.
#pragma once

#include <QLabel>
#include <QLineEdit>

#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "startup/forms/xSenha.h"
#include "core/xPrograma.h"
#include "core/xSGBD.h"
#include "core/xSenhaHash.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"
#include "workstation/xPrincipal.h"

namespace logintrabalho {

inline const QString AvisoExpira = QStringLiteral("Senha vai Expirar me menos de 15 dias");

// Here the window already exists when the test body starts, but no user does. A test adds one with
// usuario and then calls loga, or sets the flags and paints by itself.
class InicioTrabalho : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        escreveIni("config.ini", "[sgbd]\nfatura=" + db().databaseName() + "\n");
        TSGBD::Opcoes opcoes;
        opcoes.pastaPrograma = pasta.path();
        opcoes.instalaControleDeErro = false;
        SGBD = new TSGBD(opcoes);
        VetorConfig = QStringList{"NUMEROTOTALVETOR"};
        VetorConfigVal = QStringList{"1"};
        // Built after the data module and the configuration lists. The system name, address and
        // version follow it, in time for the login that records them.
        Principal = new TPrincipal;
        NomeSistema = "Vorstal";
        IPMaquina = "10.0.0.15";
        VersaoSistema = "Redoda-1.0.0.0";
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 40}, {"A_NOME", "DRA ANA"}, {"TIPOCONSELHO", "CRM"}});
    }
    void TearDown() override
    {
        delete Principal;
        delete SGBD;
        // Tests put lambdas here that capture their local variables by reference, so they must not
        // survive the test.
        MostraAlteraSenha() = nullptr;
        MostraAtualizarDados() = nullptr;
        ui::Application::resetTerminated();
        VetorConfig.clear();
        VetorConfigVal.clear();
        dadostest::DadosTest::TearDown();
    }

    // Entries in extra replace the defaults, so {"MEDICO", QVariant()} makes a user without a
    // professional. The default expiry of 60 days keeps the expiry notice away.
    void usuario(int codigo, QVariantMap extra = {})
    {
        QVariantMap c{{"CODIGO", codigo}, {"A_NOME", QString("USUARIO %1").arg(codigo)}, {"ATIVO", "S"},
                      {"SENHA", senha::GeraHash("abc", 1000)}, {"MEDICO", 40},
                      {"EXPIRA", QDateTime::currentDateTime().addDays(60)}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            c.insert(it.key(), it.value());
        support::insertRow(db(), "USUARIOS", c);
    }

    // The login dialog answered as the user would: the code, the password, "Logar".
    void respondeLogin(int codigo)
    {
        // The code is captured by value because the answer runs later, after respondeLogin has
        // returned.
        modal.answer<TSenha>([codigo](TSenha& s) {
            s.w_Codigo->setText(QString::number(codigo));
            s.ChecaCodigo();
            s.Password->setText("abc");
            s.PanelLogarClick();
        });
    }

    void loga(int codigo)
    {
        respondeLogin(codigo);
        // Sets Login alone and leaves Loginx as it is; a test about cancelling sets that one too.
        Principal->Login = true;
        Principal->FormPaint();
    }

    ui::testing::ScriptedDialogs dialogs;
    ui::testing::ScriptedModal modal;
};

}  // namespace logintrabalho
