// The registry's creation, its defaults, the searches and the save of a new professional.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QApplication>

#include "platform/ui/DBEdit.h"
#include "platform/ui/testing/ConfereJanela.h"
#include "ProfissionaisFixture.h"

namespace profissionaistest {
namespace {

using Formulario = ProfissionalTest;

// The key sequence is moved to 12 while the highest stored professional is 8. The form still has
// to open on BRUNO, so the opening row comes from the rows that exist and not from the generator's
// value.
TEST_F(Formulario, opensOnTheLastExistingProfessional)
{
    medico(3, "ANA");
    medico(8, "BRUNO");
    db::exec(db(), "ALTER SEQUENCE GEN_MEDICOS RESTART WITH 12");
    // In Firebird a schema statement takes effect at commit. The retaining commit keeps the
    // transaction context usable for the reads that follow.
    db().defaultTransaction().commitRetaining();
    EXPECT_EQ(campo("A_NOME").asString(), "BRUNO");
    EXPECT_EQ(form().Estado->text(), "Navegando...");
}

// The main menu's entry: one maximised child window of the area, with the rights that the
// menu's access check left current.
TEST_F(Formulario, theMenuOpensOneChildWindowWithTheUsersRights)
{
    medico(3, "ANA");
    // The flags stand for insert, change and delete, in that order, as the three button checks
    // below show: N, S, N leaves Alterar alone enabled.
    direitos("N", "S", "N");
    QMdiArea area;
    area.show();
    TCad_Medicos* f = AbreCad_Medicos(area);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Cad_Medicos, f);
    ASSERT_EQ(area.subWindowList().size(), 1);
    QMdiSubWindow* janela = area.subWindowList().first();
    EXPECT_EQ(janela->widget(), f);
    EXPECT_TRUE(janela->isMaximized());
    EXPECT_EQ(janela->windowTitle(), "Cadastro Profissional");
    EXPECT_EQ(f->Medicos->field("A_NOME").asString(), "ANA");
    EXPECT_FALSE(f->Incluir->isEnabled());
    EXPECT_TRUE(f->Alterar->isEnabled());
    EXPECT_FALSE(f->Excluir->isEnabled());
    // A second call returns the same form and adds no subwindow, so Cad_Medicos works as the
    // single live instance for as long as the window is open.
    EXPECT_EQ(AbreCad_Medicos(area), f);
    EXPECT_EQ(area.subWindowList().size(), 1);
    janela->close();
    // A deferred deletion runs when an event loop handles it. No loop is running here, so the
    // pending events are delivered by hand; without this the form would still exist when
    // Cad_Medicos is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Cad_Medicos, nullptr);
}

// Maximised in the desk area of a 1366x768 screen, every page fits it and the commands,
// "Gerar Cadastro de Usuário do Sistema" among them, are in sight.
TEST_F(Formulario, cabeNaAreaDasMesasDeUmaTelaPequenaEmCadaPagina)
{
    medico(3, "ANA");
    QMdiArea area;
    area.resize(uitest::kLarguraDaAreaDasMesas, uitest::kAlturaDaAreaDasMesas);
    area.show();
    TCad_Medicos* f = AbreCad_Medicos(area);
    ASSERT_NE(f, nullptr);
    // These commands must be in sight whichever page is current, so the same list is handed to the
    // check on each turn of the loop.
    const QList<const QWidget*> comandos{f->Incluir, f->Alterar, f->Confirmar, f->NaoConfirmar, f->IncluirProfissional};
    for (int i = 0; i < f->PageControl1->count(); ++i) {
        f->PageControl1->setCurrentIndex(i);
        SCOPED_TRACE(f->PageControl1->tabText(i).toStdString());
        // An empty list is a pass. Comparing it with an empty QStringList, rather than testing a
        // flag, makes a failure print the returned strings, and the trace adds the caption of the
        // page.
        EXPECT_EQ(uitest::confereJanela(*f, comandos), QStringList());
    }
}

// The identification group is captioned as Portuguese spells it.
TEST_F(Formulario, oGrupoDeIdentificacaoTemALegendaBemEscrita)
{
    medico(3, "ANA");
    TCad_Medicos& f = form();
    QStringList titulos;
    // Titles are trimmed because a caption may be padded with spaces, and the comparison below is
    // for an exact list entry.
    for (const QGroupBox* g : f.findChildren<QGroupBox*>())
        titulos << g->title().trimmed();
    // Both spellings are checked, because a form holding one right and one wrong caption would
    // satisfy the first expectation alone. The joined titles are printed on failure.
    EXPECT_TRUE(titulos.contains(QStringLiteral("IDENTIFICAÇÃO"))) << titulos.join('|').toStdString();
    EXPECT_FALSE(titulos.contains(QStringLiteral("IDENTIFICACÃO")));
}

// An empty table is a valid start: opening the form must not fail for want of a row to stand on,
// and there is nothing to alter.
TEST_F(Formulario, anEmptyTableOpensWithoutARow)
{
    EXPECT_TRUE(m().isEmpty());
    EXPECT_FALSE(form().Alterar->isEnabled());
}

// Professional 4 exists, so the insert is given key 5. The same 5 is expected before and after the
// save, which means that posting must not draw a second number.
TEST_F(Formulario, aNewProfessionalGetsItsDefaultsAndIsSavedUnderTheGeneratorsKey)
{
    medico(4, "ANA");
    novo();
    EXPECT_EQ(form().Estado->text(), "Incluindo...");
    EXPECT_EQ(campo("A_MEDICOS").asInteger(), 5);
    EXPECT_EQ(campo("SUS").asString(), "0");
    EXPECT_EQ(campo("ATIVO").asString(), "S");
    EXPECT_EQ(campo("HONORARIO").asString(), "S");
    EXPECT_EQ(campo("UF").asString(), "BA");
    EXPECT_EQ(campo("CIDADE").asString(), "SALVADOR");
    EXPECT_EQ(campo("CODIGO").asInteger(), kUsuario);
    form().ActGravarExecute();

    EXPECT_EQ(m().state(), db::State::Browse);
    EXPECT_EQ(campo("A_MEDICOS").asInteger(), 5);
    // From here the checks name the table and the key, so they concern the stored row and not only
    // what the form's dataset holds.
    EXPECT_EQ(coluna("MEDICOS", "SUS", "A_MEDICOS", 5).toString(), "0");
    EXPECT_EQ(coluna("MEDICOS", "A_NOME", "A_MEDICOS", 5).toString(), "JOAO DA SILVA");
    // The main specialty became his first specialty row.
    EXPECT_EQ(conta("DEFPROF1", "A_MEDICOS = :M AND ESPECIALIDADE = '05'", {{"M", 5}}), 1);
}

// Three outcomes are covered in turn: a found code moves the form, an unknown code warns and
// returns normally, and text that is no integer raises Abort. After the last two the form must
// still stand on ANA.
TEST_F(Formulario, searchByCodeFindsTheProfessionalOrStaysWhereItWas)
{
    medico(3, "ANA");
    medico(8, "BRUNO");
    // The start on BRUNO is asserted first, otherwise finding ANA would not prove that the search
    // moved anything.
    ASSERT_EQ(campo("A_NOME").asString(), "BRUNO");
    dialogs.expectInput("Codigo...", QStringLiteral("3"));
    form().BotaoCodigoClick();
    EXPECT_EQ(campo("A_NOME").asString(), "ANA");

    dialogs.expectInput("Codigo...", QStringLiteral("99"));
    dialogs.expect(ui::Warning, "Registro não Encontrado!");
    form().BotaoCodigoClick();
    EXPECT_EQ(campo("A_NOME").asString(), "ANA");

    dialogs.expectInput("Codigo...", QStringLiteral("abc"));
    dialogs.expect(ui::Error, "'abc' não é um valor inteiro válido");
    EXPECT_THROW(form().BotaoCodigoClick(), db::Abort);
    EXPECT_EQ(campo("A_NOME").asString(), "ANA");
}

// The value 1003 is not passed to medico() here; the first case relies on the council number that
// the fixture gives professional 3. The CPF and the card number are set explicitly.
TEST_F(Formulario, searchesByCouncilNumberCpfAndHealthCard)
{
    medico(3, "ANA", {{"A_CPF", "52998224725"}, {"SUS", "898000000043208"}});
    medico(8, "BRUNO");
    struct Caso {
        // A pointer to member lets one loop drive three different click handlers with the same
        // steps.
        void (TCad_Medicos::*botao)();
        const char* prompt;
        const char* valor;
    };
    const Caso casos[] = {{&TCad_Medicos::BotaoCremebClick, "Codigo...", "1003"},
                          {&TCad_Medicos::SpeedButton1Click, "Codigo...", "52998224725"},
                          {&TCad_Medicos::SpeedButton9Click, "CNS...", "898000000043208"}};
    for (const Caso& c : casos) {
        // The form goes back to 8 before each search. Without this the second and third cases
        // would start on 3 already and pass even if the search did nothing.
        form().PosicionaNoCodigo(8);
        dialogs.expectInput(c.prompt, QString::fromLatin1(c.valor));
        (form().*c.botao)();
        EXPECT_EQ(campo("A_MEDICOS").asInteger(), 3) << c.valor;
    }
}

// The company type is stored before the first use of form(), so that the form already finds it
// when it sets up its tabs and labels.
TEST_F(Formulario, militaryInstallationsHideTheFeeTabsAndRenameTheName)
{
    empresa({{"TIPOEMPRESA", "4"}});
    TCad_Medicos& f = form();
    EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.Tela2)));
    EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.Tela4)));
    EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TelaComplementar)));
    EXPECT_EQ(f.LabelNome->text(), "N. Guerra");
    EXPECT_EQ(f.LabelSUS->text(), "NIP");
}

// No rights are granted at first, so the form comes up with its commands off. Changing the user
// alone is not relied on to update it: FormActivate is called afterwards, and the same form object
// then shows the new rights.
TEST_F(Formulario, withoutRightsTheButtonsAndTheFeeTabsAreOff)
{
    medico(3, "ANA");
    TCad_Medicos& f = form();
    EXPECT_FALSE(f.Incluir->isEnabled());
    EXPECT_FALSE(f.Alterar->isEnabled());
    EXPECT_FALSE(f.Excluir->isEnabled());
    EXPECT_FALSE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.Tela3)));
    entraMestre();
    f.FormActivate();
    EXPECT_TRUE(f.Incluir->isEnabled());
    EXPECT_TRUE(f.Alterar->isEnabled());
    EXPECT_TRUE(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.Tela3)));
}

}  // namespace
}  // namespace profissionaistest

namespace profissionaistest {
namespace {

// The CPF typed into its masked box, as a user types it, is the one the save stores.
TEST_F(Formulario, oCPFDigitadoNaCaixaEGravado)
{
    medico(3, "ANA");
    form().show();
    form().Alterar->click();
    QApplication::processEvents();
    form().DBEditCPF->setFocus();
    // The old content is selected so that the typed digits replace it instead of being mixed into
    // it.
    form().DBEditCPF->selectAll();
    QTest::keyClicks(form().DBEditCPF, QStringLiteral("52998224725"));
    // Focus leaves the box as it does when a user moves on. The field is read at this point,
    // before Confirmar, which separates a failure to take over the typed text from a failure to
    // save it.
    form().DBEditNome->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(campo("A_CPF").asString(), "52998224725");
    form().Confirmar->click();
    QApplication::processEvents();
    // The value is read by SQL, so a correct dataset buffer cannot hide a save that stored
    // something else. It holds the eleven digits without the mask's punctuation.
    EXPECT_EQ(db::scalar(db(), "SELECT A_CPF FROM MEDICOS WHERE A_MEDICOS = 3").toString(), "52998224725");
}

}  // namespace
}  // namespace profissionaistest
