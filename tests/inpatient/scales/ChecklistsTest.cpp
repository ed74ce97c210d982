// The infection and bronchoaspiration checklists: what each box stores, the totals and
// classes, and the boxes that follow the row shown.
#include <QDateTime>
#include <QTabWidget>

#include "EscalaFixture.h"
#include "fixtures/Rows.h"
#include "inpatient/scales/XAVALIABRONCO.h"
#include "inpatient/scales/XAVALIAINFECCAO.h"

#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBCheckBox.h"

namespace checkliststest {
namespace {

// Drives the two checklist forms, TAVALIAINFECCAO and TAVALIABRONCO, through their boxes and
// buttons. A test creates one patient of a chosen age, sets CodigoCPS, calls Abre, clicks Incluir,
// marks boxes and clicks Confirmar, then reads the total and the risk class from
// ProtocolosMedicos. Age matters to the bronchoaspiration form, which marks its first factor by
// itself at 65. Boxes are enabled or shut both by clicks and by moving between stored rows, so
// several tests walk the cursor after saving.
constexpr int kAtendimento = 810;

class Checklists : public escalatest::EscalaTest {
protected:
    // Clears the three tables first, so the test starts with a single patient and no earlier
    // scoring. Scorings and attendances carry the patient's code and are deleted before the
    // patient.
    void paciente(int anos)
    {
        db::exec(db(), "DELETE FROM PROTOCOLOSMEDICOS");
        db::exec(db(), "DELETE FROM CPS1");
        db::exec(db(), "DELETE FROM PACIENTE");
        pacienteComAnos(11, "ANTONIA", kAtendimento, anos);
    }
    // Finds a box by its object name, which is the name of the column it stores. An unknown name
    // gives a null pointer, and the click that follows would crash the test.
    ui::DBCheckBox* caixa(QWidget& f, const char* coluna) { return f.findChild<ui::DBCheckBox*>(coluna); }
};

TEST_F(Checklists, infeccaoContaOsDispositivos)
{
    paciente(50);
    // The class does not come from the total alone. Marking XOPCAO01 and marking nothing both
    // total 0, but the first reads "Sem Dispositivos" and the second "Sem Risco". Three devices
    // give 3 and "Com Risco".
    const struct {
        std::vector<const char*> marcadas;
        int total;
        const char* risco;
    } casos[] = {
        {{"XOPCAO01"}, 0, "Sem Dispositivos"},
        {{}, 0, "Sem Risco"},
        {{"OPCAO01"}, 1, "Com Risco"},
        {{"OPCAO11", "OPCAO05", "OPCAO04"}, 3, "Com Risco"},
    };
    TAVALIAINFECCAO f;
    f.CodigoCPS = kAtendimento;
    ASSERT_TRUE(f.Abre());
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet2);
    // The same form scores all four cases in turn, so marks from one case must not carry over: the
    // empty second case would otherwise not total 0.
    for (const auto& c : casos) {
        f.Incluir->click();
        ASSERT_EQ(f.ProtocolosMedicos->state(), db::State::Insert);
        for (const char* col : c.marcadas)
            caixa(f, col)->click();
        f.Confirmar->click();
        ASSERT_EQ(f.ProtocolosMedicos->state(), db::State::Browse);
        EXPECT_EQ(f.ProtocolosMedicos->field("RESULTADO").asInteger(), c.total) << c.risco;
        EXPECT_EQ(f.ProtocolosMedicos->field("risco").asString(), QString::fromUtf8(c.risco));
        EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet2);
    }
    // A cancel leaves the checklist on its entry page.
    f.Incluir->click();
    f.NaoConfirmar->click();
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet1);
}

TEST_F(Checklists, naoSeAplicaZeraEFechaOsDispositivos)
{
    paciente(50);
    TAVALIAINFECCAO f;
    f.CodigoCPS = kAtendimento;
    ASSERT_TRUE(f.Abre());
    f.Incluir->click();
    caixa(f, "OPCAO01")->click();
    caixa(f, "OPCAO02")->click();
    // This box toggles. The first click zeroes the devices already marked and shuts them, the
    // second opens them, and the third shuts them again so that the row is confirmed as not
    // applicable.
    f.NaoSeAplica->click();
    EXPECT_EQ(f.ProtocolosMedicos->field("OPCAO01").asInteger(), 0);
    EXPECT_EQ(f.ProtocolosMedicos->field("OPCAO02").asInteger(), 0);
    for (ui::DBCheckBox* d : f.Dispositivos)
        EXPECT_FALSE(d->isEnabled()) << d->objectName().toStdString();
    f.NaoSeAplica->click();
    for (ui::DBCheckBox* d : f.Dispositivos)
        EXPECT_TRUE(d->isEnabled());
    f.NaoSeAplica->click();
    f.Confirmar->click();

    // A scoring with devices shown after it opens the boxes again, and going back
    // to the "Não se aplica" row shuts them: the boxes follow the stored row.
    f.Incluir->click();
    caixa(f, "OPCAO03")->click();
    f.Confirmar->click();
    ASSERT_EQ(f.ProtocolosMedicos->recordCount(), 2);
    f.ProtocolosMedicos->first();
    // The two rows are stored moments apart, so the test does not assume which one is listed
    // first. It reads the mark from the row shown and expects the opposite state at the other end
    // of the list.
    const bool primeiroSemDispositivos = f.ProtocolosMedicos->field("XOPCAO01").asInteger() == 1;
    EXPECT_EQ(f.Dispositivos.first()->isEnabled(), !primeiroSemDispositivos);
    EXPECT_EQ(f.NaoSeAplica->isChecked(), primeiroSemDispositivos);
    f.ProtocolosMedicos->last();
    EXPECT_EQ(f.Dispositivos.first()->isEnabled(), primeiroSemDispositivos);
    EXPECT_EQ(f.NaoSeAplica->isChecked(), !primeiroSemDispositivos);
}

TEST_F(Checklists, broncoAos65MarcaAIdadeEFechaSemRisco)
{
    paciente(65);
    TAVALIABRONCO f;
    f.CodigoCPS = kAtendimento;
    ASSERT_TRUE(f.Abre());
    f.Incluir->click();
    // At 65 the first factor is marked and locked as soon as the row is included, which also rules
    // out "Sem Risco". Confirming with no click therefore gives a total of 1.
    EXPECT_TRUE(f.Fatores.first()->isChecked());
    EXPECT_FALSE(f.Fatores.first()->isEnabled());
    EXPECT_FALSE(f.SemRisco->isEnabled());
    f.Confirmar->click();
    EXPECT_EQ(f.ProtocolosMedicos->field("RESULTADO").asInteger(), 1);
    EXPECT_EQ(f.ProtocolosMedicos->field("risco").asString(), "Com Risco");
}

TEST_F(Checklists, broncoSemRiscoLimpaOsFatores)
{
    // One year below the limit of 65, so the age factor stays unmarked and "Sem Risco" can be
    // chosen.
    paciente(64);
    TAVALIABRONCO f;
    f.CodigoCPS = kAtendimento;
    ASSERT_TRUE(f.Abre());
    f.Incluir->click();
    EXPECT_FALSE(f.Fatores.first()->isChecked());
    EXPECT_TRUE(f.SemRisco->isEnabled());
    f.Fatores.at(1)->click();
    f.Fatores.at(5)->click();
    f.SemRisco->click();
    // Starts at 1 because factor 0 is the age one, which follows the patient and was already
    // checked above. Factors 1 and 5 had been marked, so this proves that they are cleared as well
    // as shut.
    for (int i = 1; i < f.Fatores.size(); ++i) {
        EXPECT_FALSE(f.Fatores.at(i)->isChecked()) << i;
        EXPECT_FALSE(f.Fatores.at(i)->isEnabled()) << i;
    }
    f.Confirmar->click();
    EXPECT_EQ(f.ProtocolosMedicos->field("RESULTADO").asInteger(), 0);
    EXPECT_EQ(f.ProtocolosMedicos->field("risco").asString(), "Sem Risco");
    // In this checklist OPCAO01 holds the "Sem Risco" mark. It is stored as 1 but not counted,
    // which is why RESULTADO is 0.
    EXPECT_EQ(f.ProtocolosMedicos->field("OPCAO01").asInteger(), 1);
}

TEST_F(Checklists, broncoUltimasCaixasContamEFicamGravadas)
{
    paciente(40);
    {
        // The first form lives in its own block and is destroyed before the second opens, so the
        // marks seen later come from the table and not from the widgets.
        TAVALIABRONCO f;
        f.CodigoCPS = kAtendimento;
        ASSERT_TRUE(f.Abre());
        f.Incluir->click();
        caixa(f, "OPCAO11")->click();
        caixa(f, "OPCAO12")->click();
        f.Confirmar->click();
        EXPECT_EQ(f.ProtocolosMedicos->field("RESULTADO").asInteger(), 2);
    }
    TAVALIABRONCO f;
    f.CodigoCPS = kAtendimento;
    ASSERT_TRUE(f.Abre());
    ASSERT_EQ(f.ProtocolosMedicos->recordCount(), 1);
    EXPECT_TRUE(caixa(f, "OPCAO11")->isChecked());
    EXPECT_TRUE(caixa(f, "OPCAO12")->isChecked());
    EXPECT_EQ(support::countRows(db(), "PROTOCOLOSMEDICOS",
                                 "TIPO = 22 AND OPCAO11 = 1 AND OPCAO12 = 1 AND RESULTADO = 2"),
              1);
}

TEST_F(Checklists, broncoCaixasSeguemALinhaMostrada)
{
    paciente(40);
    const QDateTime antes = QDateTime::currentDateTime().addDays(-1);
    // The older row has the "Sem Risco" mark and total 0. The newer one, inserted next, has two
    // factors and total 2.
    support::insertRow(db(), "PROTOCOLOSMEDICOS", {{"TIPO", 22}, {"CODIGOPAC", 11}, {"CODIGOCPS", kAtendimento},
                                                   {"DATA", antes}, {"USER1", 3}, {"DATA1", antes}, {"OPCAO01", 1},
                                                   {"RESULTADO", 0}});
    support::insertRow(db(), "PROTOCOLOSMEDICOS", {{"TIPO", 22}, {"CODIGOPAC", 11}, {"CODIGOCPS", kAtendimento},
                                                   {"DATA", QDateTime::currentDateTime()}, {"USER1", 3},
                                                   {"DATA1", QDateTime::currentDateTime()}, {"OPCAO01", 0},
                                                   {"OPCAO02", 1}, {"OPCAO05", 1}, {"RESULTADO", 2}});
    TAVALIABRONCO f;
    f.CodigoCPS = kAtendimento;
    ASSERT_TRUE(f.Abre());
    // The patient is 40, so nothing in the present age would shut "Sem Risco". The states checked
    // from here on can come only from the stored rows.
    ASSERT_EQ(f.ProtocolosMedicos->recordCount(), 2);
    // Newest first: the aged row shuts "Sem Risco" and leaves the factors open.
    EXPECT_FALSE(f.SemRisco->isEnabled());
    EXPECT_TRUE(f.Fatores.at(3)->isEnabled());
    // On the older row the states swap: "Sem Risco" opens and the factors shut. Going back to the
    // first row must undo that, which shows that the boxes are set on each move and not just at
    // opening.
    f.ProtocolosMedicos->last();
    EXPECT_TRUE(f.SemRisco->isEnabled());
    EXPECT_FALSE(f.Fatores.at(3)->isEnabled());
    f.ProtocolosMedicos->first();
    EXPECT_TRUE(f.Fatores.at(3)->isEnabled());
}

}  // namespace
}  // namespace checkliststest
