// The referral sheet: the main referral from the attendance's clinical observation row,
// the complementary referrals, and which of them each print shows.
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <ios>

#include "CartaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "inpatient/nursing/prints/xFicha_Referencia.h"
#include "inpatient/nursing/xTipoTransporteREG.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"

namespace {

using cartatest::CartaTest;

// The tests tell the two sources of a referral apart by their values alone: the main one carries
// PAS 130 and IAM from CPSOBS and CPS1, while a complementary one is given values of its own. Keep
// them distinct when adding data, or the negative checks stop proving anything.
class FichaReferencia : public CartaTest {
protected:
    void SetUp() override
    {
        CartaTest::SetUp();
        internacao();
        // This UPDATE needs the CPS1 row to exist already; with no match it would change nothing
        // and raise no error, and the texts would be missing from the print.
        db::exec(db(), "UPDATE CPS1 SET ATENDIMENTO = 'DOR TORACICA HA 2 HORAS', DIAGNOSTICO = 'IAM', "
                       "TRATAMENTO = 'TROMBOLISE' WHERE CODIGOCPS = :C",
                 {{"C", codigocps}});
        support::insertRow(db(), "CPSOBS", {{"CODIGOCPS", codigocps}, {"FPAS", "130"}, {"FTRANSPORTE", "1- Suporte Avançado"}});
        // One note is an hour old and the other a day old, so a main print that picks the latest
        // note shows the first and leaves out the second.
        nota(kUsuario, QDateTime::currentDateTime().addSecs(-3600), "2", {{"CONTEUDO", "NOTA MEDICA RECENTE"}});
        nota(kUsuario, QDateTime::currentDateTime().addDays(-1), "2", {{"CONTEUDO", "NOTA MEDICA ANTIGA"}});
    }
    void TearDown() override
    {
        // The owner widget goes first, so whatever Qt parents to it is destroyed while the base
        // fixture is still standing.
        dono.reset();
        CartaTest::TearDown();
    }
    // The two pages of the preview the next print opens, as text.
    void proximaPrevia()
    {
        // The handler runs after this function has returned, so the list is shared between the
        // handler and previas. It stays empty until a preview opens: previas.size() counts the
        // calls made here, and the page count shows that a preview really came up.
        auto paginas = std::make_shared<QStringList>();
        modal.answer<report::PreviewWindow>([paginas](report::PreviewWindow& w) {
            for (const auto& p : w.document().pages)
                *paginas << p.text();
            return 0;
        });
        previas.append(paginas);
    }
    std::unique_ptr<QWidget> dono = std::make_unique<QWidget>();
    QList<std::shared_ptr<QStringList>> previas;
};

TEST_F(FichaReferencia, mainComplementaryMainEachPrintsItsOwnData)
{
    // Every value here differs from the main referral's, for example PAS 90 against 130 and SEPSE
    // against IAM, so a print that mixes the two sources is caught.
    support::insertRow(db(), "FICHA_REFERENCIA", {{"CODIGOCPS", codigocps}, {"FPAS", "90"},
                                                  {"DIAGNOSTICO", "SEPSE"}, {"ATENDIMENTO", "FEBRE"},
                                                  {"EVOLUCAO", "PIORA"}, {"FTRANSPORTE", "2- Suporte Basico"}},
                       "ID");
    TForm3& f = TForm3::Da(*dono);
    // This runs while Mostra is showing the form. The preview's answer is queued before the click
    // because the click itself opens the preview. Passing on t.result() lets the test see that
    // Tela ended the form as accepted.
    modal.answer<TForm3>([&](TForm3& t) {
        proximaPrevia();
        t.Tela->click();
        return t.result();
    });
    EXPECT_EQ(f.Mostra(codigocps), QDialog::Accepted);
    ASSERT_EQ(previas.size(), 1);
    QStringList p = *previas.at(0);
    ASSERT_EQ(p.size(), 2);
    EXPECT_TRUE(p.at(0).contains("DOR TORACICA HA 2 HORAS")) << p.at(0).toStdString();
    EXPECT_TRUE(p.at(0).contains("PAS: 130"));
    EXPECT_TRUE(p.at(0).contains("NOTA MEDICA RECENTE"));
    EXPECT_FALSE(p.at(0).contains("NOTA MEDICA ANTIGA"));
    EXPECT_TRUE(p.at(1).contains("IAM"));
    EXPECT_TRUE(p.at(1).contains("1- Suporte Avançado"));
    EXPECT_TRUE(p.at(1).contains("CONTRA - REFERÊNCIA"));
    EXPECT_EQ(f.complementar, "N");

    modal.answer<TForm3>([&](TForm3& t) {
        // The complementary tab has to be current before the print button is clicked; the same
        // form object printed the main referral just above, so this also checks that nothing of it
        // lingers.
        t.PageControl1->setCurrentWidget(t.TabComplementar);
        proximaPrevia();
        t.ImprimirReferencia->click();
        return 0;
    });
    f.Mostra(codigocps);
    ASSERT_EQ(previas.size(), 2);
    p = *previas.at(1);
    ASSERT_EQ(p.size(), 2);
    EXPECT_TRUE(p.at(0).contains("FEBRE"));
    EXPECT_TRUE(p.at(0).contains("PIORA"));
    EXPECT_TRUE(p.at(0).contains("PAS: 90"));
    EXPECT_TRUE(p.at(1).contains("SEPSE"));
    EXPECT_FALSE(p.at(1).contains("IAM"));
    EXPECT_EQ(f.complementar, "S");

    // Printed again on its own, the main referral shows the main data.
    f.Pagina1().IdComplementar = 0;
    // This is a second page object, apart from the form's own, and it is given nothing but
    // CODIGOCPS. It is rendered directly, so no preview has to be answered.
    TFichaReferencia pagina;
    pagina.CODIGOCPS = codigocps;
    const QString t = pagina.render().pages.at(0).text();
    EXPECT_TRUE(t.contains("PAS: 130"));
    EXPECT_FALSE(t.contains("FEBRE"));
}

TEST_F(FichaReferencia, memoTextsAreStoredAsTyped)
{
    TForm3& f = TForm3::Da(*dono);
    modal.answer<TForm3>([&](TForm3& t) {
        t.MemoAntibioticos->setPlainText("CEFTRIAXONA 1G 12/12H");
        // The apostrophes would end a quoted SQL literal early if the text were pasted into the
        // statement, and the accent shows that the character set survives. The check below reads
        // the column back from the database instead of the memo.
        t.MemoMedicamentos->setPlainText("D'ÁGUA 'SORO' 500ML");
        proximaPrevia();
        t.Tela->click();
        return t.result();
    });
    f.Mostra(codigocps);
    EXPECT_EQ(db::scalar(db(), "SELECT MEDICAMENTOEMUSO FROM CPSOBS WHERE CODIGOCPS = :C", {{"C", codigocps}}).toString(),
              "D'ÁGUA 'SORO' 500ML");
    EXPECT_EQ(db::scalar(db(), "SELECT ANTIBIOTICOEMUSO FROM CPSOBS WHERE CODIGOCPS = :C", {{"C", codigocps}}).toString(),
              "CEFTRIAXONA 1G 12/12H");
}

TEST_F(FichaReferencia, complementaryReferralsAreStampedAndWalked)
{
    TForm3& f = TForm3::Da(*dono);
    // The form is driven without Mostra, so the attendance it works on has to be set by hand
    // before the first insert.
    f.CODIGOCPS = codigocps;
    f.PageControl1->setCurrentWidget(f.TabComplementar);
    // Each pass is a full cycle of insert, fill and confirm; FPAS is the label by which the rows
    // are recognised later.
    for (const char* pas : {"100", "110", "120"}) {
        f.Incluir->click();
        EXPECT_EQ(f.Estado->text(), "Incluindo...");
        f.Referencias->field("FPAS").setValue(pas);
        f.Confirmar->click();
    }
    EXPECT_EQ(f.Estado->text(), "Navegando...");
    // The stamps are part of the WHERE clause, so a row with a wrong user or IP is simply not
    // counted and the total falls below 3.
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM FICHA_REFERENCIA WHERE CODIGOCPS = :C AND USER1 = 7 AND "
                               "IP = '10.1.2.3'",
                         {{"C", codigocps}})
                  .toInt(),
              3);
    // After the last confirm the cursor stays on the row just saved. From the first row, one step
    // forward reaches 110, the middle of the three in ascending or descending order.
    EXPECT_EQ(f.Referencias->field("FPAS").asString(), "120");
    f.Primeiro->click();
    f.Proximo->click();
    EXPECT_EQ(f.Referencias->field("FPAS").asString(), "110");
    // The answer must be queued before the click, which asks the question. With Yes, one of the
    // three rows goes and two remain.
    dialogs.expect(ui::Confirmation, "Excluir AIH Complementar?", ui::Button::Yes);
    f.Excluir->click();
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM FICHA_REFERENCIA").toInt(), 2);
}

}  // namespace

namespace {

// Empty on purpose of naming: GoogleTest groups tests by fixture class, so these form their own
// suite while sharing the same setup and helpers.
class FichaReferenciaDaCarta : public FichaReferencia {};

TEST_F(FichaReferenciaDaCarta, menuDaListaMedicaImprimeANotaDoCursor)
{
    // Two days old, this note is older than both seeded ones. A print that took the latest note
    // instead of the cursor's would show NOTA MEDICA RECENTE and fail.
    const int escolhida = nota(kUsuario, QDateTime::currentDateTime().addDays(-2), "2",
                               {{"CONTEUDO", "NOTA DA LISTA"}, {"TIPOMED", "1"}});
    criaCarta();
    ASSERT_TRUE(carta->PopupMenu1());
    QStringList acoes;
    for (QAction* a : carta->PopupMenu1()->actions())
        acoes << a->text();
    EXPECT_EQ(acoes, (QStringList{"Todas", QString::fromUtf8("Ficha de Referência"),
                                  QString::fromUtf8("Ficha de Contra-Referência")}));
    ASSERT_TRUE(carta->Evolucao->locate(QStringLiteral("EVOLUCAO"), escolhida));
    proximaPrevia();
    carta->FichaReferenciaClick();
    ASSERT_EQ(previas.size(), 1);
    const QString t = previas.front()->join('\n');
    EXPECT_TRUE(t.contains("NOTA DA LISTA")) << t.toStdString();
    EXPECT_FALSE(t.contains("NOTA MEDICA RECENTE"));
}

TEST_F(FichaReferenciaDaCarta, todasPrintsTheReferralThenTheCounterReferralOnOneDuplexSheet)
{
    const int escolhida = nota(kUsuario, QDateTime::currentDateTime().addDays(-2), "2",
                               {{"CONTEUDO", "NOTA DA LISTA"}, {"TIPOMED", "1"}});
    criaCarta();
    ASSERT_TRUE(carta->Evolucao->locate(QStringLiteral("EVOLUCAO"), escolhida));
    // This local list hides the fixture's member of the same name. It keeps whole documents,
    // because the duplex flag and page count are checked as well as the text.
    std::vector<report::Document> previas;
    modal.answer<report::PreviewWindow>([&previas](report::PreviewWindow& w) {
        previas.push_back(w.document());
        return 0;
    });
    // Index 0 is "Todas", the first entry in the menu order checked by the test above.
    QAction* todas = carta->PopupMenu1()->actions().at(0);
    todas->trigger();
    ASSERT_EQ(previas.size(), 1u);
    // A copy, not a reference: the second print appends to the vector, which may reallocate and
    // leave a reference dangling.
    const report::Document folha = previas.front();
    EXPECT_TRUE(folha.duplex);
    ASSERT_GE(folha.pageCount(), 2);
    const QString frente = folha.pages.front().text(), verso = folha.pages.back().text();
    EXPECT_TRUE(frente.contains(QString::fromUtf8("Ficha de Referência"))) << frente.toStdString();
    EXPECT_TRUE(frente.contains("NOTA DA LISTA"));
    EXPECT_FALSE(frente.contains(QString::fromUtf8("CONTRA - REFERÊNCIA")));
    EXPECT_TRUE(verso.contains(QString::fromUtf8("CONTRA - REFERÊNCIA"))) << verso.toStdString();

    // Printed again, the sheet lists its two pages once more, not twice over.
    ASSERT_TRUE(carta->Evolucao->locate(QStringLiteral("EVOLUCAO"), escolhida));
    todas->trigger();
    ASSERT_EQ(previas.size(), 2u);
    EXPECT_EQ(previas.back().pageCount(), folha.pageCount());
}

TEST_F(FichaReferenciaDaCarta, aFailedSheetIsReportedAndTheListComesBack)
{
    criaCarta();
    const int linhasAntes = carta->Evolucao->recordCount();
    // The text of what() depends on the standard library, so the expected message is built from
    // this same exception object and not from a literal.
    const std::ios_base::failure falha("disco cheio");
    // The explicit int return type is needed because the body only throws; the lambda would
    // otherwise be deduced as returning void.
    modal.answer<report::PreviewWindow>([&falha](report::PreviewWindow&) -> int { throw falha; });
    dialogs.expect(ui::Warning, QString::fromUtf8("Erro de entrada/saída: ") + QString::fromLocal8Bit(falha.what()));
    carta->ReferenciasTodasClick();
    // The list must be open again with as many rows as before, even though the print was cut short
    // by an exception.
    EXPECT_TRUE(carta->Evolucao->active());
    EXPECT_EQ(carta->Evolucao->recordCount(), linhasAntes);
}

}  // namespace
