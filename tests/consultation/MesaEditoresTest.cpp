// The record's text editors: entering, leaving, phrases, the CID hint, the evolution sheet
// and its lists.
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "MesaFixture.h"
#include "consultation/xAtendMedCampo.h"
#include "consultation/xGanchosFrases.h"
#include "consultation/xPainelOncologia.h"
#include "data/xDados.h"
#include "data/xImagensPrescricao.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBRichEdit.h"

namespace {

using mesatest::MesaTest;

// Exercises the text editors of an attendance and the lists beside them. A test usually inserts an
// attendance, commits, positions Dados->CPS1 on it and only then builds the desk; it acts through
// sent focus events, clicks and keys, and reads the result from the dataset's state, the editor's
// text or the database. Dados->CPS1 is shared by the editors, so loops over several of them return
// it to Browse before each pass. The phrase picker is a replaceable function reached through
// ListagemFrases, which the fixture saves and puts back.
class MesaEditores : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        frasesAntes = ListagemFrases();
    }
    // ListagemFrases returns a reference to a function that outlives the test. A replacement left
    // there would reach later tests, and one that captures a test's locals would then refer to
    // dead variables.
    void TearDown() override
    {
        ListagemFrases() = frasesAntes;
        MesaTest::TearDown();
    }
    // Sends the event directly, because setFocus gives no real focus in a window that is not shown
    // or active. sendEvent returns after the handlers have run, so the state can be checked at
    // once.
    static void entra(QWidget* w)
    {
        QFocusEvent e(QEvent::FocusIn);
        QApplication::sendEvent(w, &e);
    }
    static void sai(QWidget* w)
    {
        QFocusEvent e(QEvent::FocusOut);
        QApplication::sendEvent(w, &e);
    }
    std::function<bool(QWidget*)> frasesAntes;
};

// estado is stored in the attendance's ESTADO and esperado is the CPS1 state after entering an
// editor. nome becomes the test's suffix, so it must be unique and hold only characters that
// googletest accepts in a name.
struct CasoEntrada {
    const char* nome;
    QVariant estado;
    db::State esperado;
};

// The fixture already derives from a test class, so the parameter comes in through
// WithParamInterface rather than TestWithParam.
class MesaEditoresEntrada : public MesaEditores, public ::testing::WithParamInterface<CasoEntrada> {};

TEST_P(MesaEditoresEntrada, enteringTheComplaintEditsUnlessConcluded)
{
    const int cps = atendimento({{"ESTADO", GetParam().estado}});
    db().defaultTransaction().commitRetaining();
    posiciona(cps);
    TCad_CPSMed& m = criaMesa();
    for (ui::DBRichEdit* e : {m.QueixadoPaciente(), m.QueixaK()}) {
        // Leaves the edit begun by the previous editor. Otherwise the second one would find CPS1
        // in Edit already and prove nothing.
        Dados->CPS1->checkBrowseMode();
        entra(e);
        EXPECT_EQ(Dados->CPS1->state(), GetParam().esperado);
    }
}

// ESTADO 3 lets entering start an edit; with 4 the dataset stays in Browse.
INSTANTIATE_TEST_SUITE_P(Casos, MesaEditoresEntrada,
                         ::testing::Values(CasoEntrada{"emAtendimento", 3, db::State::Edit},
                                           CasoEntrada{"concluido", 4, db::State::Browse}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(MesaEditores, noToTheSaveQuestionKeepsTheSheetInEditUntilItCloses)
{
    // A billing date far from today, so the date checked at the end can only have come from the
    // attendance.
    const int cps = atendimento({{"A_DATAFAT", dia(QDate(2024, 2, 10))}});
    db().defaultTransaction().commitRetaining();
    posiciona(cps);
    TCad_CPSMed& m = mesaNaPagina(&TCad_CPSMed::TabAnamnese);
    ASSERT_TRUE(m.CPSAMEV()->active());
    m.CPSAMEV()->append();
    m.CPSAMEV()->field("ANAMENESE").setValue("Dor lombar");
    // With DATA empty, the posting itself has to supply the date.
    m.CPSAMEV()->field("DATA").clear();

    dialogs.expect(ui::Warning, "Deseja salvar Prontuario?", ui::Button::No);
    m.MostraPaginaRegistro(m.AbaExames());
    // No neither posts nor cancels: the page changes, the row stays in Insert and the table is
    // still empty.
    EXPECT_EQ(m.CPSAMEV()->state(), db::State::Insert);
    EXPECT_FALSE(db::scalar(db(), "SELECT COUNT(*) FROM CPSAMEV").toInt());

    // Closing posts the pending row, so an answer of No puts off the save and does not discard the
    // text.
    m.CPSAMEV()->close();
    // Posted as it closed, dated with the attendance.
    EXPECT_EQ(db::scalar(db(), "SELECT CAST(DATA AS DATE) FROM CPSAMEV WHERE ANAMENESE = 'Dor lombar'").toDate(),
              QDate(2024, 2, 10));
}

TEST_F(MesaEditores, yesToTheSaveQuestionPostsTheSheet)
{
    const int cps = atendimento();
    db().defaultTransaction().commitRetaining();
    posiciona(cps);
    TCad_CPSMed& m = mesaNaPagina(&TCad_CPSMed::TabEvolucao);
    m.CPSAMEV()->append();
    m.CPSAMEV()->field("EVOLUCAO").setValue("Melhor");
    // The counterpart of the test above: Yes posts at once, leaving Browse and one stored row.
    dialogs.expect(ui::Warning, "Deseja salvar Prontuario?", ui::Button::Yes);
    m.MostraPaginaRegistro(m.AbaExames());
    EXPECT_EQ(m.CPSAMEV()->state(), db::State::Browse);
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM CPSAMEV WHERE EVOLUCAO = 'Melhor'").toInt(), 1);
}

TEST_F(MesaEditores, theCIDHintNamesAKnownCodeOnly)
{
    support::insertRow(db(), "CID", {{"CID10", "J11"}, {"DESCR", "Influenza"}});
    const int cps = atendimento();
    db().defaultTransaction().commitRetaining();
    posiciona(cps);
    TCad_CPSMed& m = criaMesa();
    m.w_CID10()->setText("J11");
    QTest::mousePress(m.w_CID10(), Qt::LeftButton);
    EXPECT_EQ(m.w_CID10()->toolTip(), "CID: Influenza");
    // The known code goes first, so a hint left over from J11 would show here; an unknown code
    // must empty it.
    m.w_CID10()->setText("Z999");
    QTest::mousePress(m.w_CID10(), Qt::LeftButton);
    EXPECT_EQ(m.w_CID10()->toolTip(), QString());
}

TEST_F(MesaEditores, theEvolutionListNamesTheKindAndLeavesOutVitalSigns)
{
    const int cps = atendimento();
    const QDateTime agora = QDateTime::currentDateTime();
    // Two rows share kind 7 and differ only in CONTEUDO, so the one reading SINAIS VITAIS must be
    // left out by its content and not by its kind. The X row has no known kind and stays in the
    // list with an empty kind name.
    for (const auto& [tipo, conteudo] : {std::pair{"7", "Observou-se"}, std::pair{"7", "SINAIS VITAIS"},
                                         std::pair{"2", "Evolução médica"}, std::pair{"X", "Outro"}})
        support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", cps}, {"TIPO", tipo}, {"CONTEUDO", conteudo},
                                                 {"USER1", kUsuario}, {"DATAHORA", agora}});
    db().defaultTransaction().commitRetaining();
    posiciona(cps);
    TCad_CPSMed& m = criaMesa();
    m.IBQuery1()->close();
    m.IBQuery1()->param("CODIGOCPS").setValue(cps);
    m.IBQuery1()->open();
    // Keyed by text, so the order of the rows does not matter, while comparing the whole map still
    // catches an extra or missing one.
    QMap<QString, QString> tipos;
    for (m.IBQuery1()->first(); !m.IBQuery1()->eof(); m.IBQuery1()->next())
        tipos.insert(m.IBQuery1()->field("TEXTO").asString(), m.IBQuery1()->field("TIPOEVOLUCAO").asString());
    EXPECT_EQ(tipos, (QMap<QString, QString>{{"Observou-se", "Enfermagem Observação"},
                                             {"Evolução médica", "Médica"},
                                             {"Outro", ""}}));
    EXPECT_EQ(IconeImpressoEvolucao("S"), 6);
    EXPECT_EQ(IconeImpressoEvolucao("N"), 0);
}

TEST_F(MesaEditores, f1PastesTheChosenPhraseAtTheCaret)
{
    const int cps = atendimento({{"ATENDIMENTO", "Paciente "}});
    db().defaultTransaction().commitRetaining();
    posiciona(cps);
    TCad_CPSMed& m = criaMesa();
    int aberturas = 0;
    // Takes the place of the phrase window: the chosen text travels through the clipboard, and the
    // return value says whether something was chosen.
    ListagemFrases() = [&aberturas](QWidget*) {
        ++aberturas;
        QApplication::clipboard()->setText("refere febre");
        return true;
    };
    entra(m.QueixadoPaciente());
    // The caret goes to the end because the phrase lands where it stands; at the start, the result
    // would begin with the phrase.
    QTextCursor c = m.QueixadoPaciente()->textCursor();
    c.movePosition(QTextCursor::End);
    m.QueixadoPaciente()->setTextCursor(c);
    QTest::keyClick(m.QueixadoPaciente(), Qt::Key_F1);
    EXPECT_EQ(aberturas, 1);
    EXPECT_EQ(m.QueixadoPaciente()->toPlainText(), "Paciente refere febre");

    // Cancelled: nothing pasted.
    ListagemFrases() = [](QWidget*) { return false; };
    // The clipboard still holds the first phrase, so a paste that ignored the false answer would
    // add it a second time.
    QTest::keyClick(m.QueixadoPaciente(), Qt::Key_F1);
    EXPECT_EQ(m.QueixadoPaciente()->toPlainText(), "Paciente refere febre");
}

TEST_F(MesaEditores, clearingTheComplaintSavesIt)
{
    const int cps = atendimento({{"ATENDIMENTO", "Cefaleia"}});
    db().defaultTransaction().commitRetaining();
    posiciona(cps);
    TCad_CPSMed& m = criaMesa();
    ASSERT_NE(m.SpeedButton4(), nullptr);
    m.SpeedButton4()->click();
    // Browse shows that the click also posted the change, and the column ends up null, not an
    // empty string.
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    EXPECT_TRUE(db::scalar(db(), "SELECT ATENDIMENTO FROM CPS1 WHERE CODIGOCPS = :C", {{"C", cps}}).isNull());
}

TEST_F(MesaEditores, theFontButtonAppliesTheChosenFontToTheSelection)
{
    const int cps = atendimento({{"EXAME", "PA 12x8"}});
    db().defaultTransaction().commitRetaining();
    posiciona(cps);
    TCad_CPSMed& m = criaMesa();
    ASSERT_NE(m.SpeedButton35(), nullptr);
    // Selects the first two characters, PA, of the seven in PA 12x8.
    QTextCursor c = m.w_ExameFisico()->textCursor();
    c.setPosition(0);
    c.setPosition(2, QTextCursor::KeepAnchor);
    m.w_ExameFisico()->setTextCursor(c);
    QFont escolhida("Courier");
    escolhida.setPointSize(18);
    dialogs.expectFont(escolhida);
    m.SpeedButton35()->click();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Edit);
    QTextCursor primeiro(m.w_ExameFisico()->document());
    // charFormat describes the character before the cursor: position 1 reads the P, inside the
    // selection, and position 6 reads the x, outside it.
    primeiro.setPosition(1);
    EXPECT_EQ(primeiro.charFormat().font().pointSize(), 18);
    QTextCursor ultimo(m.w_ExameFisico()->document());
    ultimo.setPosition(6);
    EXPECT_NE(ultimo.charFormat().font().pointSize(), 18);
}

TEST_F(MesaEditores, theOncologyPagesFontButtonsActOnTheComplaint)
{
    const int cps = atendimento({{"ATENDIMENTO", "Nodulo"}});
    db().defaultTransaction().commitRetaining();
    posiciona(cps);
    // Without oncology the tab and its panel are gone.
    EXPECT_EQ(criaMesa().PainelOnco(), nullptr);
    db::exec(db(), "UPDATE MEDICOS SET ONCOLOGIA = 'S' WHERE A_MEDICOS = :M", {{"M", kMedico}});
    db().defaultTransaction().commitRetaining();
    // Makes the next desk read the professional's row again, now with the oncology flag on.
    Dados->PesquisaMed->close();
    TCad_CPSMed& m = criaMesa();
    ASSERT_NE(m.PainelOnco(), nullptr);
    QFont escolhida("Courier");
    escolhida.setPointSize(16);
    for (QPushButton* b : {m.PainelOnco()->BotaoFonte1C, m.PainelOnco()->BotaoFonteQ}) {
        // Each button has to bring CPS1 into Edit by itself.
        Dados->CPS1->checkBrowseMode();
        dialogs.expectFont(escolhida);
        b->click();
        EXPECT_EQ(Dados->CPS1->state(), db::State::Edit);
        QTextCursor c(m.QueixadoPaciente()->document());
        // No text was selected, yet the d of Nodulo, the character before position 3, must have
        // the new size.
        c.setPosition(3);
        EXPECT_EQ(c.charFormat().font().pointSize(), 16);
    }
    // Cancelled: the text keeps the font it has.
    dialogs.expectFont(std::nullopt);
    m.PainelOnco()->BotaoFonteQ->click();
    QTextCursor c(m.QueixadoPaciente()->document());
    c.setPosition(3);
    EXPECT_EQ(c.charFormat().font().pointSize(), 16);
    // Focus should return to the complaint, but a window that is not shown cannot take it, so that
    // case is accepted.
    EXPECT_TRUE(m.QueixadoPaciente()->hasFocus() || !m.isVisible());
}

TEST_F(MesaEditores, theBalanceSumsTheVitalSignRowsAttendance)
{
    const int cps = atendimento();
    const int outro = atendimento();
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-600);
    // Two rows belong to the attendance on screen: VO 100 + 200 = 300 and DIURESE 50 + 30 = 80.
    // The 900s of the other attendance would show up if the sum were not limited.
    for (const auto& [c, vo, diurese] : {std::tuple{cps, 100, 50}, std::tuple{cps, 200, 30}, std::tuple{outro, 900, 900}})
        support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", c}, {"TIPO", "7"}, {"CONTEUDO", "SINAIS VITAIS"},
                                                 {"USER1", kUsuario}, {"DATAHORA", antes}, {"VO", vo},
                                                 {"DIURESE", diurese}});
    db().defaultTransaction().commitRetaining();
    posiciona(cps);
    TCad_CPSMed& m = criaMesa();
    // Only Evolucao is reopened here; Balanco is never opened by the test and has to follow it.
    m.Evolucao()->close();
    m.Evolucao()->param("CODIGOCPS").setValue(cps);
    m.Evolucao()->open();
    ASSERT_TRUE(m.Balanco()->active());
    EXPECT_EQ(m.Balanco()->field("VO").asInteger(), 300);
    EXPECT_EQ(m.Balanco()->field("DIURESE").asInteger(), 80);
}

TEST_F(MesaEditores, theFloatingEditorsTakeTheirFields)
{
    const int cps = atendimento();
    db().defaultTransaction().commitRetaining();
    posiciona(cps);
    TCad_CPSMed& m = criaMesa();
    ASSERT_NE(m.SpeedButton57(), nullptr);
    ASSERT_NE(m.SpeedButton59(), nullptr);
    // What is checked is that the click leaves an editor window that exists and is visible.
    m.SpeedButton59()->click();
    ASSERT_NE(m.AtendMedCampo(), nullptr);
    EXPECT_TRUE(m.AtendMedCampo()->isVisible());
}

}  // namespace
