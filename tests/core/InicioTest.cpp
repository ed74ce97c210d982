/*
 * Runs the program's start with recorded steps in place of the real forms, and checks the texts of
 * the splash form. Each step adds one entry to ordem and one to splash, so the same index in both
 * lists speaks of the same step. When the start gets through, IniciaPrograma returns what Executa
 * gave; when it stops early it returns 1. The terminated flag and the version values outlive a
 * test, so the fixtures' destructors reset them.
 */
#include <QLabel>
#include <gtest/gtest.h>

#include "platform/db/EngineError.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "core/xInicio.h"
#include "core/xRecursoVersao.h"
#include "core/xSGBD.h"
#include "core/xSplashForm.h"

namespace {

class Inicio : public ::testing::Test {
protected:
    // The database error test leaves the application marked as terminated, which would otherwise
    // carry over into the next test.
    ~Inicio() override { ui::Application::resetTerminated(); }

    // Every step records its name and what the splash shows at that moment.
    EtapasInicio etapas()
    {
        EtapasInicio e;
        // Builds a step from its name. The inner lambda keeps only the pointer, which is enough
        // because the names are string literals and live for the whole run.
        auto passo = [this](const char* nome) {
            return [this, nome] {
                ordem.push_back(nome);
                // Three states are told apart: an empty text when there is no splash, "oculto"
                // when it exists but is hidden, and otherwise the text it is showing.
                splash.push_back(SplashForm ? (SplashForm->isVisible() ? SplashForm->Label3->text() : "oculto") : "");
            };
        };
        // This step returns a bool that decides whether the start goes on, so passo cannot build
        // it. It still adds an empty splash entry to keep the two lists aligned.
        e.SGBD = [this] {
            ordem.push_back("SGBD");
            splash.push_back("");
            return true;
        };
        e.Dados = passo("Dados");
        e.DadosCPSMED = passo("DadosCPSMED");
        e.Principal = passo("Principal");
        e.DadosFinanceiro = passo("DadosFinanceiro");
        e.TabFiltro = passo("TabFiltro");
        e.TabFiltroAlmoxa = passo("TabFiltroAlmoxa");
        e.DadosEscalas = passo("DadosEscalas");
        e.Consulta = passo("Consulta");
        e.Senha = passo("Senha");
        // The 7 differs from the 1 of a start that stopped, so the result shows that the loop's
        // own value was passed on.
        e.Executa = [this] {
            ordem.push_back("laço");
            splash.push_back(SplashForm ? "splash" : "");
            return 7;
        };
        return e;
    }

    std::vector<QString> ordem;
    std::vector<QString> splash;
    ui::testing::ScriptedDialogs dialogs;
};

TEST_F(Inicio, createsTheObjectsInTheFixedOrderAroundTheSplash)
{
    EXPECT_EQ(IniciaPrograma(etapas()), 7);
    const std::vector<QString> esperado = {"SGBD",      "Dados",           "DadosCPSMED",  "Principal",
                                           "DadosFinanceiro", "TabFiltro", "TabFiltroAlmoxa", "DadosEscalas",
                                           "Consulta",  "Senha",           "laço"};
    EXPECT_EQ(ordem, esperado);
    // The splash exists from after the main window; it says "Inicializando o Sistema..."
    // while the lookup dialog and the login form are made, and is gone before the loop.
    EXPECT_EQ(splash[3], "");
    // The indexes follow the order above: 3 is Principal, 4 DadosFinanceiro, 8 Consulta, 9 Senha
    // and 10 the loop. At 4 the splash has been created but not yet shown.
    EXPECT_EQ(splash[4], "oculto");
    EXPECT_EQ(splash[8], "Inicializando o Sistema...");
    EXPECT_EQ(splash[9], "Inicializando o Sistema...");
    EXPECT_EQ(splash[10], "");
    EXPECT_EQ(SplashForm, nullptr);
}

TEST_F(Inicio, aMainDatabaseThatCannotBeConfiguredEndsBeforeAnythingElse)
{
    EtapasInicio e = etapas();
    // Only ordem is filled here, since this test does not compare the splash list.
    e.SGBD = [this] {
        ordem.push_back("SGBD");
        return false;
    };
    EXPECT_EQ(IniciaPrograma(e), 1);
    EXPECT_EQ(ordem, std::vector<QString>{"SGBD"});
}

TEST_F(Inicio, aDatabaseErrorWhileCreatingGoesToTheHandlerAndEndsTheStart)
{
    // The object is not passed to IniciaPrograma, yet its ErroFinal is set by the end, so it has
    // to be alive while the start runs.
    TSGBD sgbd(TSGBD::Opcoes{});
    EtapasInicio e = etapas();
    // Replaces the recording step, so "Principal" is missing from ordem below although its turn
    // came.
    e.Principal = [] { throw db::EngineError(335544344, -902, "I/O error during \"open\" operation"); };
    // The answer Yes agrees to close the system, and the application is then found terminated.
    dialogs.expect(ui::Error,
                   "Erro tentando encontrar/abrir o arquivo de Banco de Dados\rProvavelmente o arquivo config.ini não "
                   "está configurado corretamete\rO arquivo de banco de dados foi removido\r\rO sistema não pode ser "
                   "iniciado\rDeseja Encerrar o sistema?\rEntre em contato com o T.I. (CPD)",
                   ui::Button::Yes);
    EXPECT_EQ(IniciaPrograma(e), 1);
    EXPECT_EQ(ordem, (std::vector<QString>{"SGBD", "Dados", "DadosCPSMED"}));
    EXPECT_TRUE(sgbd.ErroFinal);
    EXPECT_TRUE(ui::Application::terminated());
    EXPECT_EQ(SplashForm, nullptr);
}

class Splash : public ::testing::Test {
protected:
    // The version values are shared by all forms, so they are removed before another test builds
    // one.
    ~Splash() override { RecursoVersao::Remove(); }
};

TEST_F(Splash, withoutVersionDataTheLabelsKeepTheirDesignTexts)
{
    RecursoVersao::Remove();
    TSplashForm s;
    EXPECT_EQ(s.ProductName->text(), "Sistema");
    EXPECT_EQ(s.Fax->text(), "Fax");
    EXPECT_EQ(s.Label3->text(), "Abrindo Arquivos... Aguarde");
    EXPECT_EQ(s.size(), QSize(414, 408));
    EXPECT_FALSE(s.isEnabled());
}

TEST_F(Splash, versionValuesFillTheirLabelsAndMissingOnesLeaveTheDesignText)
{
    // ProductName and Fax are left out, so their labels keep the design text. The version and the
    // telephone get a prefix in front of the value; the other values are shown as they are.
    RecursoVersao::Define({{"FileVersion", "1.0.3.93"},
                           {"LegalCopyright", "Copyright"},
                           {"CompanyName", "Empresa X"},
                           {"EMAIL", "suporte@exemplo.com.br"},
                           {"Telefone", "(71) 3333-0000"}});
    TSplashForm s;
    EXPECT_EQ(s.Versao->text(), "Versão: 1.0.3.93");
    EXPECT_EQ(s.CopyRight->text(), "Copyright");
    EXPECT_EQ(s.w_Empresa->text(), "Empresa X");
    EXPECT_EQ(s.email->text(), "suporte@exemplo.com.br");
    EXPECT_EQ(s.Telefone->text(), "Telefone: (71) 3333-0000");
    EXPECT_EQ(s.ProductName->text(), "Sistema");
    EXPECT_EQ(s.Fax->text(), "Fax");
}

TEST_F(Splash, makeSplashShowsTheStep)
{
    TSplashForm s;
    // One call both shows the form and changes its text; the caller needs no separate show.
    s.MakeSplash("Carregando Base de Dados...");
    EXPECT_TRUE(s.isVisible());
    EXPECT_EQ(s.Label3->text(), "Carregando Base de Dados...");
}

}  // namespace
