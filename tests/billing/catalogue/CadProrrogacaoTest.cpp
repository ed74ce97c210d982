// The stay-extension window: navigation by number across gaps, go to number, saving an
// insert, the attendance check and the images tab.
#include <QPushButton>
#include <QTabWidget>

#include <QCheckBox>

#include "billing/catalogue/plans/xCadProrrogacao.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "core/xAjudaOnline.h"
#include "core/xPrograma.h"
#include "data/consulta/xConsulta.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

// Exercises the stay-extension form by calling its handlers directly and checking the record
// number, the fields and the dialogs. registros() first creates an attendance with numbered
// extensions, then abre() logs in if asked and activates the form, which opens on the highest
// number. In Navega, 1 goes to the first record, 2 back, 3 forward and 4 to the last. Expected
// dialogs are queued before the call that raises them.
class CadProrrogacao : public dadostest::ProgramaTest {
protected:
    CadProrrogacao() : ProgramaTest(10) {}
    void preparaBanco() override
    {
        // Patient 100 and professional 1 are the ones registros() refers to, so they must exist
        // before it runs.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOANA SILVA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 1}, {"A_NOME", "DR HOUSE"}});
    }
    void TearDown() override
    {
        // The form goes first, while the data it works on still exists; the base class is torn
        // down last.
        form.reset();
        DestroiConsulta();   // a lookup made by the form reads this test's data module
        ProgramaTest::TearDown();
    }
    // The generator is given separately from the numbers, so a test can place it beyond the last
    // record, as the insert test does with 50 after record 9.
    void registros(std::initializer_list<int> numeros, int gerador)
    {
        cps = insereAtendimento(100, 1, QDate(2026, 3, 1));
        for (int n : numeros)
            support::insertRow(db(), "PRORROGACAO", {{"NUMERO", n}, {"CODIGOCPS", cps}, {"A_MEDICOS", 1},
                                                     {"DATA", dia(QDate(2026, 3, 2))}, {"TIPO", 1}});
        db::exec(db(), QStringLiteral("ALTER SEQUENCE GEN_PRORROGACAO RESTART WITH %1").arg(gerador));
        // Commits the rows so that other transactions can see them, while keeping this transaction
        // open for further use.
        db().defaultTransaction().commitRetaining();
    }
    void abre()
    {
        // The login happens once: mestre is cleared after it, so reopening the form does not log
        // in again. A test that wants the ordinary user sets mestre to false before the first
        // call.
        if (mestre)
            entraMestre();
        mestre = false;
        form = std::make_unique<TCad_Prorrogacao>();
        form->FormActivate();
    }
    std::unique_ptr<TCad_Prorrogacao> form;
    int cps = 0;
    bool mestre = true;
};

TEST_F(CadProrrogacao, navigationGoesToTheNearestExistingNumber)
{
    registros({5, 6, 9}, 9);
    abre();
    EXPECT_EQ(form->NumeroAtual(), 9);
    // From 9, going back lands on 6 because 7 and 8 do not exist, and going forward from 6 returns
    // to 9.
    form->Navega(2);
    EXPECT_EQ(form->NumeroAtual(), 6);
    form->Navega(3);
    EXPECT_EQ(form->NumeroAtual(), 9);
    dialogs.expect(ui::Information, "Você já esta no Ultimo Registro");
    form->Navega(3);
    EXPECT_EQ(form->NumeroAtual(), 9);
    form->Navega(1);
    EXPECT_EQ(form->NumeroAtual(), 5);
    dialogs.expect(ui::Information, "Você já esta no Primeiro Registro");
    // Nothing lies below 5, so the form reports it and stays where it is.
    form->Navega(2);
    EXPECT_EQ(form->NumeroAtual(), 5);
}

TEST_F(CadProrrogacao, aWideGapIsJumpedBothWays)
{
    registros({5, 6, 9, 200}, 200);
    abre();
    EXPECT_EQ(form->NumeroAtual(), 200);
    // This step crosses the 190 missing numbers from 10 to 199 in a single move.
    form->Navega(2);
    EXPECT_EQ(form->NumeroAtual(), 9);
    form->Navega(3);
    EXPECT_EQ(form->NumeroAtual(), 200);
    form->Navega(1);
    form->Navega(4);
    EXPECT_EQ(form->NumeroAtual(), 200);
}

TEST_F(CadProrrogacao, aMissingNumberWarnsAndShowsTheLastRecord)
{
    registros({5, 6, 9}, 9);
    abre();
    form->Navega(1);
    dialogs.expectInput("Codigo...", QStringLiteral("6"));
    form->BotaoCodigoClick();
    EXPECT_EQ(form->NumeroAtual(), 6);
    // A number in a gap, a text that is no number and a negative number are all treated as not
    // found.
    for (const char* resposta : {"7", "abc", "-1"}) {
        dialogs.expectInput("Codigo...", QString::fromLatin1(resposta));
        dialogs.expect(ui::Warning, "Registro não Encontrado!");
        // Moves to record 5 first, so that standing on 9 afterwards proves a jump to the last
        // record and not a form that never moved.
        form->Navega(1);
        form->BotaoCodigoClick();
        EXPECT_EQ(form->NumeroAtual(), 9) << resposta;
    }
}

TEST_F(CadProrrogacao, savingAnInsertShowsTheRecordItProduced)
{
    registros({5, 6, 9}, 50);
    abre();
    form->IncluirClick();
    EXPECT_EQ(form->Estado->text(), "Incluindo...");
    db::DataSet& p = *form->Prorrogacao;
    p.field(QStringLiteral("CODIGOCPS")).setValue(cps);
    p.field(QStringLiteral("A_MEDICOS")).setValue(1);
    // The name is filled in as soon as the code is assigned, before anything is saved.
    EXPECT_EQ(p.field(QStringLiteral("A_NOME")).asString(), "DR HOUSE");
    p.field(QStringLiteral("DIARIAS")).setValue(3);
    form->ConfirmarClick();
    // The number comes from the generator, 50 + 1, and not from the highest record, which would
    // give 10.
    EXPECT_EQ(form->NumeroAtual(), 51);
    EXPECT_EQ(p.field(QStringLiteral("DIARIAS")).asInteger(), 3);
    EXPECT_EQ(form->Estado->text(), "Navegando...");
}

TEST_F(CadProrrogacao, anAttendanceWithoutPatientIsRefused)
{
    registros({5}, 5);
    abre();
    form->AlterarClick();
    dialogs.expect(ui::Error, "Prontuário não encontrado");
    // The check runs when the field is assigned, not when the record is saved. Abort stops the
    // assignment, so CODIGOCPS still holds the old attendance below.
    EXPECT_THROW(form->Prorrogacao->field(QStringLiteral("CODIGOCPS")).setValue(987654), db::Abort);
    dialogs.expect(ui::Error, "Profissional não encontrado");
    EXPECT_THROW(form->Prorrogacao->field(QStringLiteral("A_MEDICOS")).setValue(999), db::Abort);
    EXPECT_EQ(form->Prorrogacao->field(QStringLiteral("CODIGOCPS")).asInteger(), cps);
}

TEST_F(CadProrrogacao, theImagesTabIsRefusedWhileIncluding)
{
    registros({5}, 5);
    abre();
    form->IncluirClick();
    dialogs.expect(ui::Information, "É necessário primeiro Gravar o registro para acessar as imagens");
    form->PageControl1->setCurrentWidget(form->TabImagens);
    // The form puts the first page back itself, since the tab change had already been requested.
    EXPECT_EQ(form->PageControl1->currentWidget(), form->TabPrincipal);
    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::Yes);
    // Answering Yes drops the unsaved insert and returns to record 5, the one shown before it.
    form->NaoConfirmarClick();
    EXPECT_EQ(form->NumeroAtual(), 5);
}

TEST_F(CadProrrogacao, includingNeedsTheRightExceptForTheMasterUser)
{
    registros({5}, 5);
    support::insertRow(db(), "ACESSOSM", {{"OPERADOR", 7}, {"PROGRAMA", TCad_Prorrogacao::Programa()}, {"INCLUIR", "N"},
                                          {"ALTERAR", "S"}, {"EXCLUIR", "N"}});
    mestre = false;
    abre();
    EXPECT_FALSE(form->Incluir->isEnabled());
    EXPECT_TRUE(form->Alterar->isEnabled());
    // Reopens with the same rights row still in place, so the enabled button can only come from
    // the master login made by the second abre().
    form.reset();
    mestre = true;
    abre();
    EXPECT_TRUE(form->Incluir->isEnabled());
}

TEST_F(CadProrrogacao, thePrintIsTheExtensionGuideWhenTheBoxIsTicked)
{
    registros({5, 6}, 6);
    // Turns record 5 into an admission; record 6 keeps the TIPO 1 that registros() gave it, so
    // each guide has its record.
    db::exec(db(), QStringLiteral("UPDATE PRORROGACAO SET TIPO = 0, DIARIAS = 4 WHERE NUMERO = 5"));
    abre();
    ui::testing::ScriptedModal modal;
    QStringList titulos;
    // Collects the guide titles from each preview and then closes it as rejected. Every preview
    // adds two titles, so two prints give four.
    modal.answer<report::PreviewWindow>([&titulos](report::PreviewWindow& w) {
        const QStringList t = w.document().texts();
        for (const QString& x : t)
            if (x.startsWith(QStringLiteral("GUIA DE AUTORIZAÇÃO")))
                titulos << x;
        return int(QDialog::Rejected);
    });
    form->ImprimirClick();   // record 6, "Prorrogação" ticked
    form->Navega(1);         // record 5, an admission
    EXPECT_FALSE(form->w_Tipo->isChecked());
    form->ImprimirClick();
    EXPECT_EQ(modal.count<report::PreviewWindow>(), 2);
    // Each guide's heading, and its footer naming the same guide.
    EXPECT_EQ(titulos, QStringList({"GUIA DE AUTORIZAÇÃO PARA PRORROGAÇÃO", "GUIA DE AUTORIZAÇÃO PARA PRORROGAÇÃO",
                                    "GUIA DE AUTORIZAÇÃO PARA INTERNAÇÃO", "GUIA DE AUTORIZAÇÃO PARA INTERNAÇÃO"}));
    EXPECT_TRUE(form->Imprimir->isEnabled());
}

TEST_F(CadProrrogacao, helpOpensTheWindowsPageOfTheHelpSite)
{
    registros({5}, 5);
    abre();
    QList<QUrl> abertos;
    // The opener and URLIndice are shared by the whole program, so both are saved here and put
    // back. The replacement refers to the local list and must not outlive this test, which is why
    // the restoring comes before the ASSERT that may return early.
    const auto anterior = AbridorAjudaOnline();
    AbridorAjudaOnline() = [&abertos](const QUrl& u) { abertos << u; };
    const QString indice = URLIndice;
    URLIndice = QStringLiteral("https://ajuda.exemplo.com.br/index.asp?INDICE=");
    form->BotaoAjudaClick();
    // With no address the second click gives a message and opens nothing, so the list still holds
    // one URL.
    URLIndice.clear();
    dialogs.expect(ui::Information, "A ajuda on-line não está configurada nesta instalação.");
    form->BotaoAjudaClick();
    URLIndice = indice;
    AbridorAjudaOnline() = anterior;
    ASSERT_EQ(abertos.size(), 1);
    // Only the site is taken from URLIndice: the page index.asp becomes manual/relatorio.asp, and
    // this window's number, 232, follows INDICE.
    EXPECT_EQ(abertos.front().toString(), "https://ajuda.exemplo.com.br/manual/relatorio.asp?INDICE=232");
}

}  // namespace
