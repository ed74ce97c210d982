// The exam list filter: its defaults, the period list, the main groups, the ten-digit
// codes and what the list receives.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractButton>

#include "NotaExameFixture.h"
#include "data/ArquivosFiltro.h"
#include "data/xGanchosPrincipal.h"
#include "fixtures/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "support/exams/xFiltroExames.h"
#include "support/exams/xLigaExames.h"

namespace notaexametest {
namespace {

// Presses the real controls of the exam filter dialog and checks the selection it hands over. A
// recording lambda sits in the ListaExamesIntercorrencia hook, so a click on BotaoTela appends one
// SelecaoListaExames to recebidas and no list window is needed. The plans, the wards and the
// filter table are put in place before the dialog is built, and the dialog is destroyed before
// they go. The last test reaches the dialog through the main window's hook instead and checks that
// one instance is reused.
class FiltroExames : public NotaExameTest {
protected:
    void SetUp() override
    {
        NotaExameTest::SetUp();
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 1}, {"A_NOME", "SUS"}});
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 35}, {"A_NOME", "BRADESCO"}});
        support::insertRow(db(), "ALAS", {{"A_ALA", 3}, {"A_NOME", "UTI"}});
        support::insertRow(db(), "ALAS", {{"A_ALA", 8}, {"A_NOME", "CLINICA"}});
        db().defaultTransaction().commitRetaining();
        CriaTabFiltro(db(), db().defaultTransaction());
        // The hook is shared beyond this fixture and the lambda keeps this, so TearDown has to
        // clear it; a later call would otherwise write into a destroyed recebidas.
        ListaExamesIntercorrencia() = [this](QWidget*, const SelecaoListaExames& s) { recebidas.push_back(s); };
        filtro = std::make_unique<TFiltroExames>();
    }
    void TearDown() override
    {
        // The dialog goes first, while the hook, the filter table and the database it was built on
        // still exist.
        filtro.reset();
        ListaExamesIntercorrencia() = nullptr;
        DestroiTabFiltro();
        NotaExameTest::TearDown();
    }

    std::unique_ptr<TFiltroExames> filtro;
    std::vector<SelecaoListaExames> recebidas;
};

TEST_F(FiltroExames, defaultsHandTodayAndEveryPlanWardAndCode)
{
    filtro->BotaoTela->click();
    ASSERT_EQ(recebidas.size(), 1u);
    const SelecaoListaExames& s = recebidas[0];
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(s.inicio, QDateTime(hoje, QTime(0, 0)));
    // The end of the period is 23:59 of the same day, not midnight of the next.
    EXPECT_EQ(s.fim, QDateTime(hoje, QTime(23, 59)));
    EXPECT_EQ(s.convenio1, "1");
    EXPECT_EQ(s.convenio2, "35");
    EXPECT_EQ(s.codigo1, "00000000");
    EXPECT_EQ(s.codigo2, "99999999");
    // The ward limits are the A_ALA codes as text, here the lowest and the highest of the two
    // seeded wards.
    EXPECT_EQ(s.ala1, "3");
    EXPECT_EQ(s.ala2, "8");
    EXPECT_EQ(s.w_DataInicial, hoje.toString("dd/MM/yyyy"));
    EXPECT_EQ(s.w_DataFinal, hoje.toString("dd/MM/yyyy"));
    EXPECT_EQ(s.w_Conta1, "1");
    EXPECT_EQ(s.w_Conta2, "35");
    EXPECT_TRUE(filtro->Todos->isChecked());
    EXPECT_FALSE(filtro->DezDigitos->isChecked());
}

TEST_F(FiltroExames, mainGroupsByTheFirstPlanCode)
{
    // The same button gives a different range by plan: group 0 gives 28000000 to 28999999 for plan
    // 20, but 02020000 to 02999999 for plan 1, the one seeded as SUS.
    const struct {
        int grupo;
        const char* plano;
        const char* de;
        const char* ate;
    } casos[] = {
        {0, "20", "28000000", "28999999"}, {0, "1", "02020000", "02999999"}, {1, "20", "32000000", "32999999"},
        {1, "1", "04000000", "04999999"},  {2, "20", "33000000", "33999999"}, {2, "1", "05000000", "05999999"},
        {3, "20", "34000000", "34999999"}, {3, "1", "06000000", "06999999"},
    };
    for (const auto& c : casos) {
        // setText emits no editingFinished, so the range has to follow the plan text without the
        // edit being finished.
        filtro->w_Convenio1->setText(QString::fromLatin1(c.plano));
        // Each button is clicked twice in a row with another plan between the clicks, so a click
        // on the group already chosen must work out the range again.
        filtro->GruposPrincipais->button(c.grupo)->click();
        EXPECT_EQ(filtro->CodigoDe(), c.de) << c.grupo << " " << c.plano;
        EXPECT_EQ(filtro->CodigoAte(), c.ate) << c.grupo << " " << c.plano;
    }
}

TEST_F(FiltroExames, tenDigitCodesCompareTheirLastEightDigits)
{
    filtro->DezDigitos->click();
    EXPECT_EQ(filtro->CodigoDe(), "0000000000");
    EXPECT_EQ(filtro->CodigoAte(), "9999999999");
    EXPECT_EQ(filtro->w_CodAmb1->displayText(), "00.00.00.000-0");
    // The two leading digits are dropped when the range is handed over: 0204030101 becomes
    // 04030101 and 0304039999 becomes 04039999.
    filtro->w_CodAmb1->setText("0204030101");
    filtro->w_CodAmb2->setText("0304039999");
    filtro->BotaoTela->click();
    ASSERT_EQ(recebidas.size(), 1u);
    EXPECT_EQ(recebidas[0].codigo1, "04030101");
    EXPECT_EQ(recebidas[0].codigo2, "04039999");

    // Switching back resets the range to eight zeros instead of cutting down the codes typed
    // above.
    filtro->DezDigitos->click();
    EXPECT_EQ(filtro->CodigoDe(), "00000000");
    EXPECT_EQ(filtro->w_CodAmb1->displayText(), "00.00.000-0");
    // Codes that already have eight digits pass through unchanged.
    EXPECT_EQ(FaixaProcedimentos("40301010", "40309999"), qMakePair(QString("40301010"), QString("40309999")));
}

TEST_F(FiltroExames, periodListAndPlanAndWardChoicesReachTheList)
{
    ui::testing::escolheNaLista(*filtro->w_Intervalo, 4);
    const QDate hoje = QDate::currentDate();
    // Going to day 1 before stepping back keeps the month right: 31 March gives 1 March, then 1
    // February. The last day is then 1 February plus 27, the 28th, in a common year.
    const QDate primeiro = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
    EXPECT_EQ(filtro->w_Data1->date(), primeiro);
    EXPECT_EQ(filtro->w_Data2->date(), primeiro.addDays(primeiro.daysInMonth() - 1));

    filtro->w_Convenio1->setText("35");
    // setText does not emit this signal, so the test sends it to make the name list follow the
    // typed code. The next choice goes the other way, from name to code.
    emit filtro->w_Convenio1->editingFinished();
    EXPECT_EQ(filtro->w_NomeConvenio1->currentText(), "BRADESCO");
    ui::testing::escolheNaLista(*filtro->w_NomeConvenio2, "UNIMED");
    EXPECT_EQ(filtro->w_Convenio2->text(), QString::number(kConvenio));
    filtro->w_Ala1->setCurrentIndex(1);
    filtro->w_Ala2->setCurrentIndex(0);
    filtro->BotaoTela->click();
    ASSERT_EQ(recebidas.size(), 1u);
    const SelecaoListaExames& s = recebidas[0];
    EXPECT_EQ(s.inicio, QDateTime(primeiro, QTime(0, 0)));
    EXPECT_EQ(s.convenio1, "35");
    EXPECT_EQ(s.convenio2, QString::number(kConvenio));
    // A "De" ward after the "Ate" one is handed as chosen: the list then shows nothing.
    EXPECT_EQ(s.ala1, "8");
    EXPECT_EQ(s.ala2, "3");
}

TEST_F(FiltroExames, mainWindowEntryShowsOneDialogAndWithoutTheListTelaIsOff)
{
    LigaExames();
    ASSERT_TRUE(bool(MostraFiltroExames()));
    std::vector<TFiltroExames*> vistos;
    modal->answer<TFiltroExames>([&](TFiltroExames& f) {
        vistos.push_back(&f);
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Seleção de Exames de Intercorrência"));
        return 0;
    });
    MostraFiltroExames()(nullptr);
    // The hook is emptied between the two openings, so the reused dialog has to look at it again
    // each time it is shown.
    ListaExamesIntercorrencia() = nullptr;
    MostraFiltroExames()(nullptr);
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[0], vistos[1]);
    EXPECT_FALSE(vistos[1]->BotaoTela->isEnabled());
    // The shared instance is not held by filtro, so the test deletes it while the database is
    // still up.
    delete TFiltroExames::Instancia();
}

}  // namespace
}  // namespace notaexametest
