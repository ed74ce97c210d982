/*
 * Exercises the main window's start-up task, which runs from the event loop after the login. Each
 * test prepares rows, settings or a broken query, logs in, and pumps events until
 * TPrincipal::PrimeiraExecucao turns false. It then checks the menu, labels, open data sets,
 * dialogs or error count the task left behind.
 */
#include <QAction>
#include <QLabel>
#include <QMenu>

#include "MesasFixture.h"
#include "data/xDados.h"
#include "platform/ui/Application.h"
#include "platform/util/IniFile.h"

namespace mesastest {
namespace {

class TarefaPerfil : public Mesas {
protected:
    void TearDown() override
    {
        // The handler set by the failing-step test captures a local of the test body, which is
        // gone by now, so it must be replaced before the base teardown.
        ui::Application::setExceptionHandler(anterior);
        Mesas::TearDown();
    }

    // The window after the login, with its start-up task run to its end.
    void entraETermina()
    {
        entraNoSistema();
        // The limit of 200 rounds makes a task that never finishes fail the assertion below
        // instead of hanging the run.
        for (int i = 0; i < 200 && TPrincipal::PrimeiraExecucao; ++i)
            QCoreApplication::processEvents();
        ASSERT_FALSE(TPrincipal::PrimeiraExecucao);
    }

    void grupo(int id, const QString& descricao, const QVariant& menu, const QVariant& tipo)
    {
        support::insertRow(db(), "PRONTUARIO_GRUPO",
                           {{"ID_PRONT_GRUPO", id}, {"GRUPO_DESCRICAO", descricao}, {"MENU", menu}, {"TIPO", tipo}});
    }

    ui::Application::ExceptionHandler anterior;
};

TEST_F(TarefaPerfil, theFichasMenuListsTheGroupsOfTheMenu)
{
    // MENU "*" lists a group whatever its TIPO; "S" lists it unless TIPO is "E", so a null TIPO
    // still counts; "N" or a null MENU hides it.
    const struct {
        const char* descricao;
        QVariant menu, tipo;
        bool listado;
    } casos[] = {
        {"ESTRELA DIAGNOSTICO", "*", "E", true}, {"ESTRELA", "*", QVariant(), true},
        {"SIM DIAGNOSTICO", "S", "E", false},    {"SIM NORMAL", "S", "N", true},
        {"SIM SEM TIPO", "S", QVariant(), true}, {"NAO", "N", "N", false},
        {"SEM MENU", QVariant(), QVariant(), false},
    };
    int id = 0;
    for (const auto& c : casos)
        grupo(++id, c.descricao, c.menu, c.tipo);
    entraETermina();
    QStringList esperados, listados;
    for (const auto& c : casos)
        if (c.listado)
            esperados << c.descricao;
    for (QAction* a : Principal->Opcao130->actions()) {
        listados << a->text();
        // Without the sheet form's library the items cannot open anything.
        EXPECT_FALSE(a->isEnabled());
    }
    // Both lists are sorted, so the order of the menu items is not checked.
    esperados.sort();
    listados.sort();
    EXPECT_EQ(listados, esperados);
    EXPECT_EQ(Principal->w_UsuarioNome->text(), " USUARIO 7");
    EXPECT_EQ(Principal->Opcao10->text(), "Prontuário Eletivo/Emergência");
    EXPECT_FALSE(Principal->w_Arquivos->isVisibleTo(Principal));
    for (db::DataSet* ds : {Dados->Medicos, Dados->Convenio, Dados->Especialidade, Dados->Feriados, Dados->TabelaHon,
                            Dados->MatMed})
        EXPECT_TRUE(ds->active()) << ds->objectName().toStdString();
}

TEST_F(TarefaPerfil, theStartScreenRunsItsMenuCommandAndAsksForAPatient)
{
    // Written before the login, so that the start-up task finds it.
    IniUser->writeString("main", "tela", "a");
    MesaFalsa consulta;
    consulta.liga(MesaCPSMed());
    // The dialog comes up while events are pumped, so it has to be expected beforehand.
    dialogs.expect(ui::Information, listastest::SemPaciente);
    entraETermina();
    EXPECT_EQ(consulta.aberturas, 0);
}

TEST_F(TarefaPerfil, theLoginRunsOncePerRunAlsoAfterAFailingStep)
{
    int erros = 0;
    anterior = ui::Application::setExceptionHandler([&](std::exception_ptr) { ++erros; });
    entraNoSistema();
    ASSERT_EQ(logins, 1);
    // A list the task opens cannot be read.
    Dados->Feriados->close();
    // The login has happened but the task is still pending, so this bad query only fails once the
    // loop below runs it.
    Dados->Feriados->sql().setLine(0, "SELECT * FROM TABELA_QUE_NAO_EXISTE");
    for (int i = 0; i < 200 && TPrincipal::PrimeiraExecucao; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(TPrincipal::PrimeiraExecucao);
    // The error reaches the handler once, and the flag is cleared even so.
    EXPECT_EQ(erros, 1);
    EXPECT_FALSE(Dados->TabelaHon->active());   // the steps after the failing one are not done
    // Activations after the login arm no second one.
    Principal->FormActivate();
    Principal->FormPaint();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Principal->Login);
    EXPECT_EQ(logins, 1);
}

}  // namespace
}  // namespace mesastest
