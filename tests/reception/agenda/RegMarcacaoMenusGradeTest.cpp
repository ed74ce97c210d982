// The grid's menu fitted to the current appointment, the day's halves around 13:00, the next
// free slot, the grid's hint of each state and the sort by a column title.
#include <QAction>
#include <QMenu>

#include "RegMarcacaoLivroFixture.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"

namespace regmarcacaomenusgradetest {
namespace {

using regmarcacaolivro::LivroTest;

// Read once at program start, so each test in the file works on the same day.
const QDate kHoje = QDate::currentDate();

class RegMarcacaoMenusGrade : public LivroTest {
protected:
    // Lists the times in the dataset's own order, so one comparison checks both the filter and the
    // sort. The cursor is left past the last row; a test that needs a current row must locate it
    // again.
    QList<QTime> horas()
    {
        QList<QTime> h;
        db::DataSet& m = *Dados->Marcacao;
        for (m.first(); !m.eof(); m.next())
            h << m.field("HORA").asTime();
        return h;
    }
    // The position is looked up by field name, since the title handler takes an index and the
    // column order may change. It is -1 when no column shows the field.
    int colunaDe(const char* campo)
    {
        const auto& colunas = form_->DBGrid1->columns();
        for (size_t i = 0; i < colunas.size(); ++i)
            if (colunas[i]->fieldName == QLatin1String(campo))
                return int(i);
        return -1;
    }
};

TEST_F(RegMarcacaoMenusGrade, aFreeSlotOffersNeitherClearingNorTheCommandsOfABookedPatient)
{
    const int livre = slot(kHoje, QTime(8, 0));
    TRegMarcacao& f = em(livre);
    // The menu is fitted when it pops up, not when the row changes, so the handler has to run
    // after each move of the cursor.
    f.PopupMenu2Popup();
    for (QAction* a : {f.LimparDadosdaMarcao1, f.ChamarPaciente1, f.ImprimirEtiqueta1, f.MarcarEntradanaSala1,
                       f.NoCompareceu1, f.Registrarsomentenamarcao1, f.RegistraroAtendimento1,
                       f.ConfirmadopeloPaciente1, f.AlterarFichadoPaciente1, f.EnviarSMSsomenteparaestepaciente1})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_EQ(f.PopupMenu2->defaultAction(), f.IncluirFichadePaciente1);
}

TEST_F(RegMarcacaoMenusGrade, aStartedCareCannotBeClearedAndSaysWhy)
{
    // Both rows have the same patient; only the state (2 against the default 1) and the
    // confirmation differ, so the clearing command depends on the state and the caption on
    // CONFIRMADO.
    const int atendido = booked(kHoje, QTime(8, 0), kAna, "ANA", {{"STATUS", 2}});
    const int marcado = booked(kHoje, QTime(8, 30), kAna, "ANA", {{"CONFIRMADO", "S"}});
    TRegMarcacao& f = em(atendido);
    f.PopupMenu2Popup();
    EXPECT_FALSE(f.LimparDadosdaMarcao1->isEnabled());
    EXPECT_EQ(f.LimparDadosdaMarcao1->toolTip(), "Atendimento Iniciado não é possivel Limpar dados");

    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", marcado));
    f.PopupMenu2Popup();
    EXPECT_TRUE(f.LimparDadosdaMarcao1->isEnabled());
    // The same action object serves both rows, so the refusal text must not linger once clearing
    // is allowed again.
    EXPECT_NE(f.LimparDadosdaMarcao1->toolTip(), "Atendimento Iniciado não é possivel Limpar dados");
    EXPECT_EQ(f.ConfirmadopeloPaciente1->text(), "Cancelar Confirmação do Paciente");
    EXPECT_TRUE(f.EnviarSMSsomenteparaestepaciente1->isEnabled());
}

TEST_F(RegMarcacaoMenusGrade, onlyThePatientsOwnPlanCanBeRegistered)
{
    // Plan 2 has to exist before a booking can name it. Ana's own record stays on plan 1, so only
    // the second case differs from it.
    convenio({{"A_NOME", "OUTRO PLANO"}}, 2);
    const struct {
        int plano;
        bool registra;
    } casos[] = {{1, true}, {2, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.plano);
        // Each pass adds another row at 9:00. They do not disturb each other, because em finds the
        // appointment by number and not by time.
        const int n = booked(kHoje, QTime(9, 0), kAna, "ANA", {{"CONVENIO", c.plano}});
        TRegMarcacao& f = em(n);
        f.PopupMenu2Popup();
        EXPECT_EQ(f.RegistraroAtendimento1->isEnabled(), c.registra);
        // The default action follows the permission: when registering is disabled, a double click
        // or Enter falls to changing the patient's record instead.
        EXPECT_EQ(f.PopupMenu2->defaultAction(), c.registra ? f.RegistraroAtendimento1 : f.AlterarFichadoPaciente1);
        f.PopupMenu1Popup();
        EXPECT_EQ(f.IrparaaContadoPaciente1->isEnabled(), c.registra);
    }
}

TEST_F(RegMarcacaoMenusGrade, theHalvesOfTheDayMeetAtOnePm)
{
    // One minute on either side of the limit. 13:00 itself belongs to the first half, so the
    // halves give two rows and one, and no slot appears in both.
    for (const QTime& h : {QTime(12, 59), QTime(13, 0), QTime(13, 1)})
        slot(kHoje, h);
    TRegMarcacao& f = abre(kHoje);
    f.OpcaoM2Click();
    EXPECT_TRUE(f.Ate13->isChecked());
    EXPECT_FALSE(f.Todas->isChecked());
    EXPECT_EQ(horas(), (QList<QTime>{QTime(12, 59), QTime(13, 0)}));
    f.OpcaoM3Click();
    EXPECT_TRUE(f.Apos13->isChecked());
    EXPECT_FALSE(f.Ate13->isChecked());
    EXPECT_EQ(horas(), (QList<QTime>{QTime(13, 1)}));
    f.OpcaoM1Click();
    EXPECT_EQ(horas().size(), 3);
}

TEST_F(RegMarcacaoMenusGrade, theNextFreeSlotIsSearchedForwardOnly)
{
    const int a = booked(kHoje, QTime(8, 0), kAna, "ANA");
    const int livre = slot(kHoje, QTime(8, 30));
    const int c = booked(kHoje, QTime(9, 0), kBruno, "BRUNO");
    const int d = booked(kHoje, QTime(9, 30), kCarla, "CARLA");
    // From 8:00 the search stops at the free 8:30, and from 8:30 it stays there, because the
    // current row counts too. From 9:00 nothing free follows: it ends on the last row, 9:30, and
    // does not wrap round to 8:30.
    const struct {
        int de, para;
    } casos[] = {{a, livre}, {livre, livre}, {c, d}, {d, d}};
    TRegMarcacao& f = abre(kHoje);
    for (const auto& k : casos) {
        ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", k.de));
        f.ProcurarprimeiroHorrioVago1Click();
        EXPECT_EQ(Dados->Marcacao->field("NUMERO").asInteger(), k.para) << k.de;
    }
}

TEST_F(RegMarcacaoMenusGrade, aTitleSortsDescendingFirstThenBack)
{
    for (const QTime& h : {QTime(8, 0), QTime(9, 0), QTime(10, 0)})
        slot(kHoje, h);
    TRegMarcacao& f = abre(kHoje);
    // The day opens in ascending order, so the first click on the time column already has to
    // reverse it. The second restores 8:00, 9:00, 10:00.
    f.DBGrid1TitleClick(colunaDe("HORA"));
    EXPECT_EQ(horas(), (QList<QTime>{QTime(10, 0), QTime(9, 0), QTime(8, 0)}));
    EXPECT_EQ(Dados->Marcacao->sql().line(5), "ORDER BY MARCACAO.HORA");
    f.DBGrid1TitleClick(colunaDe("HORA"));
    EXPECT_EQ(horas(), (QList<QTime>{QTime(8, 0), QTime(9, 0), QTime(10, 0)}));
    // A computed column keeps the order as it is.
    f.DBGrid1TitleClick(colunaDe("Contax"));
    // The direction is still the one left by the second click on HORA; had this click counted as a
    // sort, it would have been reversed again.
    EXPECT_EQ(Dados->Marcacao->sql().line(6), "asc");
}

// DicaDoStatus is static and needs no form, so the whole table is checked before one is opened.
// State 15 is the first without a text and gives an empty string.
TEST_F(RegMarcacaoMenusGrade, theHintNamesEveryStateAndKeepsItsTextForAnUnknownOne)
{
    const struct {
        int status;
        const char* dica;
    } casos[] = {{0, "Não Compareceu"}, {1, "Marcado"},         {2, "Aguardando"},     {3, "Em Atendimento"},
                 {4, "Já Atendido"},    {5, "Atrasado"},        {6, "Retorno"},        {7, "Preferêncial"},
                 {8, "Exame Realizado"}, {9, "Desistiu"},       {10, "Já Chegou"},     {11, "Dilatando"},
                 {12, "Liberado Exame"}, {13, "Cancelado"},     {14, "Falta Justificada"}, {15, ""}};
    for (const auto& c : casos)
        EXPECT_EQ(TRegMarcacao::DicaDoStatus(c.status), QString::fromUtf8(c.dica)) << c.status;

    const int cancelado = slot(kHoje, QTime(8, 0), {{"STATUS", 13}});
    // State 20 has no text. A click on it must leave the hint of the row clicked before, so
    // "Cancelado" is expected twice.
    const int estranho = slot(kHoje, QTime(8, 30), {{"STATUS", 20}});
    TRegMarcacao& f = em(cancelado);
    f.DBGrid1CellClick();
    EXPECT_EQ(f.DBGrid1->toolTip(), "Cancelado");
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", estranho));
    f.DBGrid1CellClick();
    EXPECT_EQ(f.DBGrid1->toolTip(), "Cancelado");
}

}  // namespace
}  // namespace regmarcacaomenusgradetest
