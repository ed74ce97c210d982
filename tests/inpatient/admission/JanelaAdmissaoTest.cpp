// The admission window: a new note with the attendance's defaults, the duplicate
// question, the field checks on posting, the copy into a SUS attendance, the refusals.
#include <QMdiArea>
#include <QTabWidget>
#include <QUrl>

#include "core/xMensagens.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"
#include "data/xBancoImagensQuadro.h"
#include "inpatient/admission/xCad_AdmissaoM.h"
#include "inpatient/admission/xLigaAdmissao.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "data/xGanchosPrincipal.h"

namespace janelaadmissaotest {
namespace {

// Exercises the admission window through its buttons, dataset and scripted dialogs. The fixture
// seeds one patient with an open attendance, 800, and a discharged one, 801, then connects the
// admission hooks. Tests open the window in an MDI area, fetch it through Instancia and try to
// add, post, change or sign a note. A refusal is checked twice over: by the message expected
// beforehand and by the dataset's state afterwards.
class JanelaAdmissao : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        TraduzMensagens();
        entra();
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 1}, {"A_NOME", "SUS"}, {"FROMCONVENIO", 10}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 71}, {"A_NOME", "LUCIA"}, {"SEXO", "F"}});
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", 800}, {"CODIGOPAC", 71}, {"CONVENIO", 1}, {"A_CID", "I10"}});
        // DATASAIDA is what marks this attendance as discharged; 800 leaves it null.
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", 801}, {"CODIGOPAC", 71}, {"CONVENIO", 1},
                                          {"DATASAIDA", QDateTime(QDate(2026, 3, 1), QTime(9, 0))}});
        support::insertRow(db(), "CID", {{"CID10", "I10"}});
        // RESTRSEXO 1 limits N40 to male patients, and the seeded patient is F, so this code must
        // be refused.
        support::insertRow(db(), "CID", {{"CID10", "N40"}, {"RESTRSEXO", "1"}});
        // GRUPOSUS 03 followed by A_CODAMB 03030600 makes the ten-digit 0303030600 typed into
        // PRINCIPAL later.
        support::insertRow(db(), "SERVICOS", {{"A_NOME", "TRATAMENTO DE HIPERTENSAO"}, {"GRUPOSUS", "03"},
                                              {"A_CODAMB", "03030600"}});
        LigaAdmissao();
    }
};

TEST_F(JanelaAdmissao, novaNotaChecaCopiaEPergunta)
{
    QMdiArea area;
    // The hook is filled by LigaAdmissao in SetUp; calling an empty std::function would throw, so
    // it is tested first.
    ASSERT_TRUE(MesaAdmissao().Abre);
    MesaAdmissao().Abre(area, 800);
    TCad_Admissao* j = TCad_Admissao::Instancia();
    ASSERT_NE(j, nullptr);
    j->include();
    ASSERT_EQ(j->Admissao->state(), db::State::Insert);
    // The default is copied from the attendance's A_CID.
    EXPECT_EQ(j->Admissao->field("CID").asString(), "I10");
    EXPECT_EQ(j->Admissao->field("MEDICOASSIST").asString(), "MARIA OPERADORA");

    ui::testing::ScriptedDialogs dialogs;
    EXPECT_TRUE(j->Admissao->field("CID").required);
    j->Admissao->field("CID").setValue("N40");
    // Expectations are queued before the click, because the message appears while the click is
    // being handled.
    dialogs.expect(ui::Information, QString::fromUtf8("C.I.D. Exclusivo para Paciente do Sexo Masculino"));
    j->Confirmar->click();
    // The refused post leaves the note in Insert, so the same record can be corrected and
    // confirmed again.
    EXPECT_EQ(j->Admissao->state(), db::State::Insert);
    j->Admissao->field("CID").setValue("I10");
    j->Admissao->field("PRINCIPAL").setValue("0303030600");
    // The single row counted after the click shows that a text of 300 characters does not stop the
    // post.
    j->Admissao->field("USOMEDICACAO").setValue(QString(300, 'm'));
    j->Confirmar->click();
    ASSERT_EQ(support::countRows(db(), "ADMISSAOMEDICA"), 1);
    EXPECT_EQ(j->Admissao->field("USER2").asInteger(), 7);   // the first post stamps the last writer
    // Read from the table and not from the window's dataset. In SQL a null on either side of ||
    // makes the whole result null, so the match proves that both columns were written.
    EXPECT_EQ(db::scalar(db(), "SELECT GRUPOSUS || PRINCIPAL FROM CPS1 WHERE CODIGOCPS = 800").toString(),
              "0303030600");

    // A second note only after the question; No shows the existing one.
    const int existente = j->Admissao->field("INDICE").asInteger();
    // The text carries the number of the note just posted and today's date, as that note was made
    // during this test.
    dialogs.expect(ui::Confirmation,
                   QString::fromUtf8("Já existe uma Admissão do paciente!\rRelatório de admissão nº %1\rfeito em %2\r"
                                     "Deseja mesmo assim fazer um novo relatório de admissão?")
                       .arg(existente)
                       .arg(QDate::currentDate().toString("dd/MM/yyyy")),
                   ui::Button::No);
    j->include();
    // Answering No ends with the existing note on show and no insert pending.
    EXPECT_EQ(j->Admissao->state(), db::State::Browse);
    EXPECT_EQ(j->Admissao->field("INDICE").asInteger(), existente);
}

TEST_F(JanelaAdmissao, imagensSoDepoisDeGravar)
{
    QMdiArea area;
    TCad_Admissao::Abre(area, 800);
    TCad_Admissao* j = TCad_Admissao::Instancia();
    // The new note stays unposted, which is the condition for the refusal below.
    j->include();
    ui::testing::ScriptedDialogs dialogs;
    dialogs.expect(ui::Information, QString::fromUtf8("É necessário primeiro Gravar o Cadastro para acessar as imagens"));
    j->Fichas->setCurrentWidget(j->Imagens);
    // The tab change is undone: the window goes back to the first page instead of staying on the
    // images.
    EXPECT_EQ(j->Fichas->currentIndex(), 0);
}

TEST_F(JanelaAdmissao, altaRecusaIncluir)
{
    QMdiArea area;
    TCad_Admissao::Abre(area, 801);
    TCad_Admissao* j = TCad_Admissao::Instancia();
    ui::testing::ScriptedDialogs dialogs;
    dialogs.expect(ui::Information, QString::fromUtf8("Paciente Encontra-se de Alta!. Proibida Inclusão"));
    // The button is clicked here, so the refusal is tested along the path a user takes.
    j->Incluir->click();
    EXPECT_EQ(j->Admissao->state(), db::State::Browse);
}

TEST_F(JanelaAdmissao, notaAssinadaNaoMuda)
{
    // A filled HASH is what marks the note as signed. The row goes in before the window opens, so
    // it is there when the notes are loaded.
    support::insertRow(db(), "ADMISSAOMEDICA", {{"CODIGOCPS", 800}, {"CID", "I10"},
                                                {"DATA", QDateTime(QDate(2026, 3, 1), QTime(9, 0))}, {"USER1", 7},
                                                {"HASH", "ASSINADO"}});
    QMdiArea area;
    TCad_Admissao::Abre(area, 800);
    TCad_Admissao* j = TCad_Admissao::Instancia();
    ui::testing::ScriptedDialogs dialogs;
    dialogs.expect(ui::Warning, QString::fromUtf8("Admissão médica já foi assinado digitalmente anteriormente"));
    j->Alterar->click();
    EXPECT_EQ(j->Admissao->state(), db::State::Browse);
    // A3 on a signed note opens nothing.
    int abertos = 0;
    // The opener is shared by the whole program. It is copied before being replaced by a counter,
    // and put back at the end so that later tests find the original.
    const auto antes = AbreEnderecoWeb();
    AbreEnderecoWeb() = [&abertos](const QUrl&) { ++abertos; };
    // The warning is expected a second time, since changing and signing each make their own check.
    dialogs.expect(ui::Warning, QString::fromUtf8("Admissão médica já foi assinado digitalmente anteriormente"));
    j->AssinaA3();
    EXPECT_EQ(abertos, 0);
    AbreEnderecoWeb() = antes;
}

}  // namespace
}  // namespace janelaadmissaotest
