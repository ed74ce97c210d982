// The account dialog's period list: activation, the period lock of N days, the tick
// commands and the window the ticks give, the options that follow each other.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include "FormContaFixture.h"
#include "billing/conta/xCadCPSConta.h"
#include "billing/internacao/xLigaInternacao.h"
#include "data/xDados.h"
#include "reception/record/xGanchosCadCPS.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/CheckDBGrid.h"

namespace formcontatest {
namespace {

// Drives the account dialog against a database that each test fills, then compares the ticks,
// dates and options it ends up with. Settings go in before the dialog is opened, and a plan
// changed afterwards needs another activation to take effect. Ticks are read back from the dataset
// by walking Tratamentos to its end, which gives zero-based row positions and leaves the cursor
// past the last row, so a test that needs a current record must position it again. Escolhas
// supplies the other view, the selection handed on by the dialog, and two parameterised suites
// cover the day lock and the window of the ticks.
QList<int> marcadas(TFormConta& f)
{
    QList<int> r;
    db::DataSet& t = *f.Tratamentos;
    int i = 0;
    for (t.first(); !t.eof(); t.next(), ++i)
        if (t.field(QStringLiteral("MARCADO")).asString() == QLatin1String("S"))
            r << i;
    return r;
}

TEST_F(FormConta, activationListsThePeriodsByStartAllTickedWithTheWindowFromTheBillingDay)
{
    estadia();
    TFormConta& f = abre();
    EXPECT_EQ(f.Tratamentos->recordCount(), 4);
    EXPECT_EQ(marcadas(f), (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(f.w_Data1->date(), referencia());
    // The end is today because the last two of the four periods run up to today, as the window
    // cases further down show.
    EXPECT_EQ(f.w_Data2->date(), QDate::currentDate());
    EXPECT_TRUE(f.CheckBox3->isChecked());
    const EscolhasContaInternacao e = f.Escolhas();
    EXPECT_EQ(e.selecao.codigocps, cps);
    EXPECT_EQ(e.selecao.periodos, periodos);
    // The treatment codes are expected in the order of text, not of numbers: 12 and 15 stand
    // before 2.
    EXPECT_EQ(e.selecao.tratamentos, (QList<int>{1, 12, 15, 2}));
    // No window goes with a ticked CheckBox3; the locked cases below leave it unticked and do get
    // one.
    EXPECT_FALSE(e.selecao.janela.has_value());
}

// The list shows each period's days as dates and its hours as times of day, not the
// 30/12/1899 the times are kept on.
TEST_F(FormConta, periodListShowsDatesAndHoursOfDay)
{
    estadia();
    TFormConta& f = abre();
    db::DataSet& t = *f.Tratamentos;
    t.first();
    EXPECT_EQ(t.field(QStringLiteral("A_DATA")).displayText(), referencia().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(t.field(QStringLiteral("A_DATAFIM")).displayText(),
              referencia().addDays(2).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(t.field(QStringLiteral("A_HORAFIM")).displayText(), QStringLiteral("09:59"));
    // Only the length is held here, five characters as in 09:59, which is enough to rule out a
    // full date and time.
    EXPECT_EQ(t.field(QStringLiteral("A_HORA")).displayText().size(), 5);
}

// A period's total reads in reais, with its cents and thousands.
TEST_F(FormConta, periodListShowsTotalsInReais)
{
    estadia();
    // The totals as the items' triggers would have kept them.
    db::exec(db(), QStringLiteral("EXECUTE BLOCK AS DECLARE X INTEGER; BEGIN "
                                  "X = RDB$SET_CONTEXT('USER_TRANSACTION', 'INTER2_TOTAIS', '1'); "
                                  "UPDATE INTER2 SET A_VALOR = 19052, A_VALOR1 = 110.1, DESCONTO = 0 WHERE INTER2NO = %1; "
                                  "X = RDB$SET_CONTEXT('USER_TRANSACTION', 'INTER2_TOTAIS', NULL); END")
                       .arg(periodos.first()));
    db().defaultTransaction().commitRetaining();
    TFormConta& f = abre();
    db::DataSet& t = *f.Tratamentos;
    // Leaves the cursor on the changed period, whose total is read next; without the row there
    // would be nothing to compare.
    ASSERT_TRUE(t.locate(QStringLiteral("INTER2NO"), periodos.first()));
    // 19052 plus 110.10 with no discount makes 19162.10, written with a dot for thousands and a
    // comma for cents.
    EXPECT_EQ(t.field(QStringLiteral("TOTAL")).displayText(), QStringLiteral("19.162,10"));
}

TEST_F(FormConta, ticksAreNeverWritten)
{
    estadia();
    TFormConta& f = abre();
    f.DesmarcarTodosClick();
    // Had the unticking reached the table, the four periods would now count as N; zero shows that
    // the ticks live in the dataset alone.
    EXPECT_EQ(support::countRows(db(), "INTER2", "MARCADO = 'N'"), 0);
    EXPECT_TRUE(f.Escolhas().selecao.periodos.isEmpty());
}

// One start date tried under a lock of three days. When contaPadrao is false the start is refused,
// and de and ate stay null and are not looked at.
struct CasoTrava {
    int inicio;                 // days after the billing day
    std::optional<QDateTime> saida;
    bool contaPadrao;
    QDateTime de, ate;          // the window when accepted
};

class TravaDeDias : public FormConta, public ::testing::WithParamInterface<CasoTrava> {};

TEST_P(TravaDeDias, followsTheGridOfNDaysFromTheBillingDay)
{
    const CasoTrava& c = GetParam();
    parametro(QStringLiteral("TravaTratDias"), QStringLiteral("3"));
    QVariantMap atendimento;
    // The discharge is stored as a date and an hour with minutes, so its seconds are not kept;
    // that is why a stay left at 15:30 is expected to end its window at 15:30:59.
    if (c.saida)
        atendimento = {{"DATASAIDA", dia(c.saida->date())}, {"HORASAIDA", hora(c.saida->time().hour(), c.saida->time().minute())}};
    estadia(atendimento);
    TFormConta& f = abre();
    // isHidden tells whether the widget itself was hidden, whatever its parents' state, so it also
    // answers for controls in a dialog that is not on screen.
    EXPECT_TRUE(f.CheckBox3->isHidden());
    EXPECT_FALSE(f.CheckBox3->isChecked());
    EXPECT_FALSE(f.w_Data2->isEnabled());
    EXPECT_TRUE(f.MarcarTodos->isHidden());
    EXPECT_TRUE(f.CheckDBGrid1->gridReadOnly());
    // Has to come after activation, which fills this date itself. Qt signals a change only when
    // the date differs, so a start equal to the one already there is judged as activation left it.
    f.w_Data1->setDate(referencia().addDays(c.inicio));
    EXPECT_EQ(!f.w_Preview->isHidden(), c.contaPadrao);
    if (!c.contaPadrao)
        return;
    const EscolhasContaInternacao e = f.Escolhas();
    // Stops the test here when there is no window, since the lines below reach into the optional.
    ASSERT_TRUE(e.selecao.janela.has_value());
    EXPECT_EQ(e.selecao.janela->de, c.de);
    EXPECT_EQ(e.selecao.janela->ate, c.ate);
}

// The parameters are built outside any fixture object, so the day is written out here. It must
// stay equal to referencia(), or the accepted cases compare windows of different days.
QDateTime em(int dias, int h, int m, int s = 0)
{
    return QDateTime(QDate(2025, 3, 12).addDays(dias), QTime(h, m, s));
}

// With N at 3, day 3 is on the grid and runs from 10:01 to 09:59:59 of day 6, while day 4 is off
// it and hides the preview. Day 0 opens at midnight instead of 10:01. A discharge on day 5 cuts
// the window short of day 6. Day -3 is a multiple of three too, but lies before the billing day
// and is refused.
INSTANTIATE_TEST_SUITE_P(
    FormConta, TravaDeDias,
    ::testing::Values(CasoTrava{3, std::nullopt, true, em(3, 10, 1), em(6, 9, 59, 59)},
                      CasoTrava{4, std::nullopt, false, {}, {}},
                      CasoTrava{0, std::nullopt, true, em(0, 0, 0), em(3, 9, 59, 59)},
                      CasoTrava{3, em(5, 15, 30), true, em(3, 10, 1), em(5, 15, 30, 59)},
                      CasoTrava{-3, std::nullopt, false, {}, {}}));

TEST_F(FormConta, theUsersOwnSettingLiftsTheLock)
{
    parametro(QStringLiteral("TravaTratDias"), QStringLiteral("3"));
    parametroUsuario(QStringLiteral("NTravaTratDias"), QStringLiteral("S"));
    estadia();
    TFormConta& f = abre();
    // Day 4 is the start that the lock of three days refuses in the cases above, so a visible
    // preview can only come from the user's setting.
    f.w_Data1->setDate(referencia().addDays(4));
    EXPECT_FALSE(f.w_Preview->isHidden());
    EXPECT_FALSE(f.CheckBox3->isHidden());
}

struct CasoJanela {
    QList<int> linhas;
    int de, ate;   // days after the billing day; 1000: today
};

class JanelaDasMarcas : public FormConta, public ::testing::WithParamInterface<CasoJanela> {};

TEST_P(JanelaDasMarcas, spansTheTickedPeriods)
{
    estadia();
    TFormConta& f = abre();
    marca(f, GetParam().linhas);
    f.JanelaDasMarcas();
    // Turns 1000 into today when the test runs, as the end of an open period moves with the
    // calendar.
    const auto dia = [this](int d) { return d == 1000 ? QDate::currentDate() : referencia().addDays(d); };
    EXPECT_EQ(f.w_Data1->date(), dia(GetParam().de));
    EXPECT_EQ(f.w_Data2->date(), dia(GetParam().ate));
}

// No ticks give today at both ends. Rows 0 and 1 cover days 0 to 2 and 2 to 4, so together 0 to 4.
// Row 2 alone runs from day 4 to today. Rows 1 and 3 end on day 4, although row 3 by itself
// reaches today: an open period does not stretch the end that a closed one gives.
INSTANTIATE_TEST_SUITE_P(FormConta, JanelaDasMarcas,
                         ::testing::Values(CasoJanela{{}, 1000, 1000}, CasoJanela{{0}, 0, 2}, CasoJanela{{0, 1}, 0, 4},
                                           CasoJanela{{2}, 4, 1000}, CasoJanela{{1, 3}, 2, 4}));

TEST_F(FormConta, aClickInTheTickColumnTicksAndSetsTheWindow)
{
    estadia();
    TFormConta& f = TFormConta::Instancia();
    // Set before show, because activation looks at it to decide whether the ticks start afresh.
    f.LimparTratamento = QStringLiteral("S");
    f.resize(1400, 700);
    f.show();   // activation
    f.DesmarcarTodosClick();
    const QModelIndex celula = f.CheckDBGrid1->model()->index(3, 11);
    // The click is aimed at a point of the viewport, so the cell must be scrolled into it first;
    // the wide resize above serves the same end. Column 11 is the tick column.
    f.CheckDBGrid1->scrollTo(celula);
    f.CheckDBGrid1->setFocus();
    QTest::mouseClick(f.CheckDBGrid1->viewport(), Qt::LeftButton, {}, f.CheckDBGrid1->visualRect(celula).center());
    EXPECT_EQ(marcadas(f), (QList<int>{3}));
    EXPECT_EQ(f.w_Data1->date(), referencia().addDays(5));
    EXPECT_EQ(f.w_Data2->date(), QDate::currentDate());
    f.hide();
}

TEST_F(FormConta, markingTheUnsentTicksByTheBillingNumberAlone)
{
    estadia();
    TFormConta& f = abre();
    f.MarcarNaoEnviadasClick();
    // All rows are ticked on opening, so the command must also clear row 1, not just add ticks.
    EXPECT_EQ(marcadas(f), (QList<int>{0, 2, 3}));   // the third was sent, not billed
}

TEST_F(FormConta, markingTheSamePeriodTicksThoseInsideTheCurrentOne)
{
    estadia();
    TFormConta& f = abre();
    f.Tratamentos->first();
    // The command works from the current record, here row 1 with days 2 to 4. None of the other
    // rows lies inside those days, so their ticks from the opening go.
    f.Tratamentos->next();
    f.MarcarMesmoPeriodoClick();
    EXPECT_EQ(marcadas(f), (QList<int>{1}));
    f.DesmarcarTodosClick();
    EXPECT_TRUE(marcadas(f).isEmpty());
    f.MarcarTodosClick();
    EXPECT_EQ(marcadas(f), (QList<int>{0, 1, 2, 3}));
}

TEST_F(FormConta, reopeningAfterAPrintKeepsTheTicksAndTheRecordTicksAllAgain)
{
    estadia();
    TFormConta& f = abre();
    marca(f, {1});
    f.BitBtn1Click();
    f.PopupMenu1->hide();
    EXPECT_EQ(f.LimparTratamento, "N");
    // With N the activation leaves the ticks alone, so row 1 stays the only one; with S, below, it
    // ticks all four again.
    f.FormActivate();
    EXPECT_EQ(marcadas(f), (QList<int>{1}));
    f.LimparTratamento = QStringLiteral("S");
    f.FormActivate();
    EXPECT_EQ(marcadas(f), (QList<int>{0, 1, 2, 3}));
}

TEST_F(FormConta, aPlanWithInpatientPackagesOpensWithoutTheProfessional)
{
    parametro(QStringLiteral("nomeprofint"), QStringLiteral("S"));
    estadia();
    {
        TFormConta& f = abre();
        EXPECT_EQ(f.w_NomeMedico->currentText(), "Sim");
        EXPECT_TRUE(f.w_NomeMedico->isEnabled());
    }
    // The plan changes after the first opening, so only the second activation can show its effect;
    // it overrides the nomeprofint setting that gave Sim before.
    convenio({{"PACOTEINT", "S"}});
    TFormConta& f = abre();
    EXPECT_EQ(f.w_NomeMedico->currentText(), "Não");
    EXPECT_FALSE(f.w_NomeMedico->isEnabled());
}

TEST_F(FormConta, optionsFollowEachOther)
{
    estadia();
    TFormConta& f = abre();
    f.w_Pacote->setCurrentIndex(0);
    EXPECT_EQ(f.w_NomeMedico->currentText(), "Não");
    EXPECT_FALSE(f.w_NomeMedico->isEnabled());
    // Each step goes back to the free state before the next begins, so that the following lock on
    // w_NomeMedico has one cause only.
    f.w_Pacote->setCurrentIndex(1);
    EXPECT_TRUE(f.w_NomeMedico->isEnabled());
    f.w_Condens->setCurrentText(QStringLiteral("Tudo"));
    EXPECT_FALSE(f.w_NomeMedico->isEnabled());
    f.w_Condens->setCurrentText(QStringLiteral("Não"));
    EXPECT_TRUE(f.w_NomeMedico->isEnabled());
    // setChecked works on a disabled box too, so this holds even for a user who may not tick it by
    // hand.
    f.CheckBox4->setChecked(true);
    EXPECT_EQ(f.w_Condens->currentText(), "Sim");
    EXPECT_FALSE(f.w_Condens->isEnabled());
    f.CheckBox4->setChecked(false);
    EXPECT_TRUE(f.w_Condens->isEnabled());
    f.CheckBox3->setChecked(false);
    EXPECT_TRUE(f.w_Data1->isEnabled());
    EXPECT_TRUE(f.w_hora2->isEnabled());
    f.CheckBox3->setChecked(true);
    EXPECT_FALSE(f.w_Data1->isEnabled());
}

TEST_F(FormConta, thePlansCompanyHeadsThePrintsUntilTheDialogCloses)
{
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 4}, {"RAZAOSOCIAL", "OPERADORA"}});
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 5}, {"RAZAOSOCIAL", "FILIAL"}});
    convenio({{"EMPRESA", 4}});
    estadia();
    Dados->MudaEmpresa(5);
    TFormConta& f = abre();
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 4);
    // If this activation took company 4 as the one to go back to, the reject below would leave 4
    // current instead of 5.
    abre();   // a second activation keeps the company found first
    f.reject();
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 5);
    abre();
    // Gives the earlier company back just as reject does, so both ways out are tried.
    f.ContaDoRegistro(QString());
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 5);
}

TEST_F(FormConta, creationShowsThePrintDateAndTheCostPriceByTheirSettings)
{
    estadia();
    TFormConta& f = abre();
    // The date's parent widget is what gets hidden or shown, so it is the one asked.
    EXPECT_FALSE(f.w_ImprimeData->parentWidget()->isHidden());
    EXPECT_FALSE(f.CheckBox4->isEnabled());   // the user lacks "Imprimir Conta a Preço de Custo"
    EXPECT_TRUE(f.ckb_cpadrao->isHidden());
    EXPECT_FALSE(f.ckb_cpadrao->isEnabled());
    for (int i = 0; i < f.CheckListBoxTipo->count(); ++i)
        EXPECT_EQ(f.CheckListBoxTipo->item(i)->checkState(), Qt::Checked);
    EXPECT_EQ(f.CheckListBoxTipo->count(), 17);
}

// Swaps the ini text of the base fixture for one with account kind 1; the database helpers stay
// the same.
class FormContaOutraConta : public FormConta {
protected:
    QString configIni() const override { return QStringLiteral("[main]\ntipocontainterna=1\n"); }
};

TEST_F(FormContaOutraConta, anotherAccountKindHidesThePrintDate)
{
    parametro(QStringLiteral("Mostrarckb_cpadraoglosa"), QStringLiteral("S"));
    estadia();
    TFormConta& f = abre();
    EXPECT_TRUE(f.w_ImprimeData->parentWidget()->isHidden());
    // This box follows the parameter set above, not the account kind; without the parameter the
    // previous test finds it hidden.
    EXPECT_FALSE(f.ckb_cpadrao->isHidden());
}

TEST_F(FormConta, theAccountSidesLauncherOpensTheDialogOnTheAttendance)
{
    estadia();
    LigaInternacao();
    // An unfilled hook cannot be called, so the test ends here rather than at the call below.
    ASSERT_TRUE(Ganchos_Conta().ContaInternamento);
    ASSERT_TRUE(Ganchos_CadCPS().ContaInternamentoSemDialogo);
    int linhas = -1;
    QString tipo;
    // The answer must be registered before the hook runs, as it is what closes the dialog. The -1
    // and the empty text would remain if it never ran.
    modal.answer<TFormConta>([&](TFormConta& f) {
        linhas = f.Escolhas().selecao.periodos.size();
        tipo = f.Escolhas().opcoes.tipoAtend;
        f.reject();
    });
    PedidoContaInternamento pedido;
    pedido.caption = QStringLiteral("Imprimindo Conta de Internamento...");
    pedido.LimparTratamento = QStringLiteral("S");
    pedido.TipoAtendConta = QStringLiteral("Internação Clínica");
    Ganchos_Conta().ContaInternamento(pedido);
    // The hooks are shared by the whole program, so they are emptied lest later tests find them
    // filled.
    Ganchos_CadCPS() = {};
    Ganchos_Conta() = {};
    EXPECT_EQ(linhas, 4);
    EXPECT_EQ(tipo, "Internação Clínica");
}

}  // namespace
}  // namespace formcontatest
