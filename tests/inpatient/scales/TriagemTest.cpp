// The nursing triage frame: the three refusals in order with their focus, the class's
// colour, the buttons for an attendance and for none, the stored row and its sheet.
#include <QApplication>
#include <QDateTime>
#include <QPushButton>
#include <QTest>

#include "EscalaFixture.h"
#include "fixtures/Rows.h"
#include "inpatient/scales/prints/xFicha_AdmissaPacAcol.h"
#include "inpatient/scales/xFrTriagemEnferm.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/Shape.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/testing/ScriptedDialogs.h"

namespace triagemtest {
namespace {

// Drives the triage frame through its buttons and fields on a seeded database, then checks the row
// state, the focus, the palette and the printed sheet. The fixture stores one plan, one patient
// and one attendance; a test opens the frame on that attendance with AbrirTriagem and clicks from
// there. A message has to be scripted in dialogs before the click that raises it. The sheet test
// skips the frame and feeds the stored row straight to the report.
constexpr int kAtendimento = 830;

class Triagem : public escalatest::EscalaTest {
protected:
    void SetUp() override
    {
        escalatest::EscalaTest::SetUp();
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 4}, {"A_NOME", "UNIMED NORTE"}});
        // Born on 20/05/1980 and attended on 19/05/2026, the patient is one day short of 46, which
        // gives the 45 that the sheet test looks for.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 13}, {"A_NOME", "CARLOS DA SILVA"},
                                              {"NASC", QDateTime(QDate(1980, 5, 20), QTime(0, 0))}});
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", kAtendimento}, {"CODIGOPAC", 13}, {"CODIGOPLA", 2},
                                          {"CONVENIO", 4}, {"A_DATAFAT", QDateTime(QDate(2026, 5, 19), QTime(0, 0))},
                                          {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(14, 30))}});
    }
    // The frame on screen, so that the refusals can move the focus.
    void naTela(TFrTriagemEnferm& f)
    {
        f.show();
        f.activateWindow();
        // A failed ASSERT ends this helper but not the test that called it, and it compiles here
        // because the helper returns void.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    }
    // Pending events run first, since a focus change may still be queued. A focused child counts
    // too, because a compound widget such as a radio group gives the focus to one of its buttons.
    // No focus at all gives false.
    static bool focoEm(QWidget* w)
    {
        QCoreApplication::processEvents();
        QWidget* foco = QApplication::focusWidget();
        return foco && (foco == w || w->isAncestorOf(foco));
    }
    ui::testing::ScriptedDialogs dialogs;
};

TEST_F(Triagem, recusasNaOrdemComOFoco)
{
    TFrTriagemEnferm f;
    naTela(f);
    f.AbrirTriagem(kAtendimento);
    ASSERT_TRUE(f.btIncluir->isEnabled());
    f.btIncluir->click();
    // The two ticked boxes make their descriptions required, which the second and third steps
    // depend on.
    f.Cancer->click();
    f.Cardiaca->click();
    const struct {
        const char* mensagem;
        QWidget* foco;
        std::function<void()> corrige;
    } passos[] = {
        {"Favor informar a Classificação de Risco.", f.Risco, [&] { f.Risco->setItemIndex(1); }},
        {"Favor especificar o tipo de Câncer.", f.CarcerDesc,
         [&] { f.CPSTriagem->field("CARCER_DESC").setValue("MAMA"); }},
        {"Favor especificar o tipo de doença cardíaca.", f.CardiacaDesc,
         [&] { f.CPSTriagem->field("CARDIACA_DESC").setValue("ICC"); }},
    };
    // The steps must stay in the order of the checks: each correction fills one gap, so the next
    // save gets as far as the next refusal, and after the third the save goes through.
    for (const auto& p : passos) {
        dialogs.expect(ui::Error, QString::fromUtf8(p.mensagem));
        f.btGravar->click();
        // A refusal leaves the new row open, so what was entered before it is still there for the
        // next attempt.
        EXPECT_EQ(f.CPSTriagem->state(), db::State::Insert) << p.mensagem;
        EXPECT_TRUE(focoEm(p.foco)) << p.mensagem;
        p.corrige();
    }
    f.btGravar->click();
    ASSERT_EQ(f.CPSTriagem->state(), db::State::Browse);
    // Option index 1 is stored as RISCO 2, one more than the index. The literal 830 must follow
    // kAtendimento if that changes.
    EXPECT_EQ(support::countRows(db(), "CPSTRIAGEM",
                                 "CODIGOCPS = 830 AND RISCO = 2 AND CANCER = 'S' AND CARDIACA_DESC = 'ICC' AND "
                                 "INDICE > 0"),
              1);
}

TEST_F(Triagem, corDaClassificacao)
{
    TFrTriagemEnferm f;
    f.AbrirTriagem(kAtendimento);
    // The palette is read again on each call, so the lambda shows the colour at that moment.
    const auto cor = [&] { return f.Risco->palette().color(QPalette::Window); };
    EXPECT_EQ(cor(), QColor(Qt::white));
    f.btIncluir->click();
    EXPECT_EQ(cor(), QColor(Qt::white));
    const std::pair<int, Qt::GlobalColor> casos[] = {{0, Qt::red}, {1, Qt::yellow}, {2, Qt::green}, {3, Qt::blue}};
    for (const auto& [opcao, esperada] : casos) {
        f.Risco->setItemIndex(opcao);
        EXPECT_EQ(cor(), QColor(esperada)) << opcao;
    }
    // The last option left the group blue, so white here proves that cancelling resets the colour.
    f.btCancelar->click();
    EXPECT_EQ(cor(), QColor(Qt::white));
}

TEST_F(Triagem, botoesSeguemOEstadoESemAtendimentoNaoInclui)
{
    TFrTriagemEnferm f;
    for (QPushButton* b : {f.btIncluir, f.btAlterar, f.btGravar, f.btCancelar})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(f.btImprimir->isEnabled());
    f.AbrirTriagem(0);
    EXPECT_EQ(f.auxCodCPS, 0);
    EXPECT_FALSE(f.btIncluir->isEnabled());
    // The method is called directly because a disabled button ignores click(); the refusal must
    // therefore also hold inside Incluir.
    f.Incluir();
    EXPECT_EQ(f.CPSTriagem->state(), db::State::Browse);
    f.AbrirTriagem(kAtendimento);
    EXPECT_EQ(f.auxCodCPS, kAtendimento);
    EXPECT_TRUE(f.btIncluir->isEnabled());
    f.btIncluir->click();
    EXPECT_FALSE(f.btIncluir->isEnabled());
    EXPECT_FALSE(f.btImprimir->isEnabled());
    EXPECT_TRUE(f.btGravar->isEnabled());
    EXPECT_TRUE(f.btCancelar->isEnabled());
}

TEST_F(Triagem, fichaDeAdmissao)
{
    // RISCO 3 is option index 2, hence "Verde" on the page and the green brush.
    support::insertRow(db(), "CPSTRIAGEM", {{"INDICE", 1}, {"CODIGOCPS", kAtendimento}, {"RISCO", 3}});
    TFicha_AdmissaPacAcol ficha;
    ficha.CPS = QString::number(kAtendimento);
    ASSERT_TRUE(ficha.Prepara());
    const report::Page& pagina = ficha.document().pages.at(0);
    for (const char* texto : {"ADMISSÃO DE PACIENTE / ACOLHIMENTO", "CARLOS DA SILVA", "UNIMED NORTE", "Verde",
                              "19/05/2026", "14:30", "20/05/1980", "45", "Digitador: MARIA OPERADORA"})
        EXPECT_TRUE(pagina.contains(QString::fromUtf8(texto))) << texto << "\n" << pagina.text().toStdString();
    EXPECT_EQ(ficha.CorRisco->brush, QColor(Qt::green));
    // No attendance 999 was stored, so preparing the same sheet object again must report failure.
    ficha.CPS = QStringLiteral("999");
    EXPECT_FALSE(ficha.Prepara());
}

}  // namespace
}  // namespace triagemtest
