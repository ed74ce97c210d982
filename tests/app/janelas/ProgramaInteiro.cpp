/*
 * Builds the whole running program for each test and takes it down again. SetUp lays down the
 * databases, configuration and rows first, then creates the connections, data modules and main
 * window that read them, and last logs in and picks an attendance. The order matters: rows go in
 * before the modules are created, and the login comes before the pick. A fatal failure on the way
 * ends SetUp early.
 */
#include "ProgramaInteiro.h"

#include <QApplication>
#include <QTest>

#include "app/xLigaPrograma.h"
#include "billing/recibos/ArquivosFinanceiro.h"
#include "data/ArquivosFiltro.h"
#include "data/consulta/xConsulta.h"
#include "data/xDadosCPSMed.h"
#include "inpatient/scales/arquivosescalas.h"
#include "platform/ui/ControlBehaviour.h"
#include "platform/ui/CoveredWindowAccessibility.h"
#include "support/pharmacy/xTabFiltroAlmoxa.h"

namespace janelastest {

namespace {

// Serves as the user's code in the row inserted, in the login typed and in the check that follows
// it.
constexpr int kMestre = 1;

}  // namespace

void ProgramaInteiro::SetUp()
{
    Listas::SetUp();
    // What the program's application object does for every control.
    ui::installControlBehaviour(*qApp);
    ui::installCoveredWindowAccessibility();
    // The stock and postal-code databases beside the main one, as an installation has them.
    delete SGBD;
    const QString imagens = dir().filePath(QStringLiteral("imagens.fdb"));
    escreveIni("config.ini", "[sgbd]\nfatura=" + db().databaseName() + "\nalmoxa=" + stockDb().databaseName() +
                                 "\ncep=" + cepDb().databaseName() + "\nimagens=" + imagens + "\n");
    TSGBD::Opcoes opcoes;
    opcoes.pastaPrograma = pasta.path();
    opcoes.instalaControleDeErro = false;
    SGBD = new TSGBD(opcoes);

    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 1}, {"RAZAOSOCIAL", "HOSPITAL TESTE"}});
    support::insertRow(db(), "USUARIOS",
                       {{"CODIGO", kMestre}, {"A_NOME", "ADMINISTRADOR"}, {"ATIVO", "S"}, {"MEDICO", Medico},
                        {"SENHA", senha::GeraHash("abc", 1000)}, {"EXPIRA", QDateTime::currentDateTime().addDays(60)}});
    // A questionnaire the menu "Fichas" lists.
    support::insertRow(db(), "PRONTUARIO_GRUPO",
                       {{"ID_PRONT_GRUPO", 1}, {"GRUPO_DESCRICAO", "FICHA DE ADMISSAO"}, {"GRUPO_ATIVO", "S"}, {"MENU", "S"}});
    // The local variable hides the fixture's method of the same name, hence the explicit this.
    const int paciente = this->paciente("ANA PACIENTE");
    const int cps = internacao(paciente, leito(ala("ENFERMARIA"), "L-01"));

    preparaInstalacao();
    // A failed ASSERT in the hook returns only from the hook, so SetUp has to stop itself here.
    if (HasFatalFailure())
        return;

    CriaDadosCPSMED(*Dados);
    CriaDadosFinanceiro();
    LigaPrograma();
    Principal = new TPrincipal;
    CriaTabFiltro(*SGBD->Fatura, *SGBD->TransFatura);
    CriaTabFiltroAlmoxa(*SGBD->Almoxa, *SGBD->TransAlmoxa);
    CriaConsulta();
    CriaDadosEscalas();

    Principal->resize(1366, 768 - 40);
    Principal->show();
    // The active window, as the window manager makes it: its child windows take the focus.
    QApplication::setActiveWindow(Principal);
    // The answer is registered before FormPaint is called, so it is waiting when the login form is
    // run; "abc" matches the hash stored above.
    modal.answer<TSenha>([](TSenha& s) {
        s.w_Codigo->setText(QString::number(kMestre));
        s.ChecaCodigo();
        s.Password->setText("abc");
        s.PanelLogarClick();
    });
    Principal->Login = true;
    Principal->FormPaint();
    ASSERT_EQ(Principal->UsuarioEmUso, QString::number(kMestre));

    TPrincipal::EscolhaAtendimento e;
    e.nome = QStringLiteral("ANA PACIENTE");
    e.codigocps = cps;
    e.codigopac = paciente;
    Principal->EscolheAtendimento(e);
}

bool ProgramaInteiro::ativaJanelaPrincipal()
{
    // Hidden, not closed, so these windows still exist afterwards; desks inside the main window
    // are not top-level and stay as they are.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != Principal && w->isVisible())
            w->hide();
    Principal->activateWindow();
    QApplication::setActiveWindow(Principal);
    return QTest::qWaitForWindowActive(Principal);
}

void ProgramaInteiro::TearDown()
{
    // The program goes first, while the base fixture is still up, and the globals are nulled
    // before the base tear-down runs.
    DestroiPrograma();
    Principal = nullptr;
    SGBD = nullptr;
    Listas::TearDown();
}

}  // namespace janelastest
