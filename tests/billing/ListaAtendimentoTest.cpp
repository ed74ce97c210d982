// The exam-report listing: its limits, one professional, and the report date's grouping.
#include <QDateEdit>

#include "billing/autorizacao/xFiltroAtendimento.h"
#include "billing/autorizacao/xGrupoOpcoes.h"
#include "billing/autorizacao/xListaAtendimento.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace {

// Four reports placed on and around the limits 01/03 to 10/03/2026, so that choosing the exam date
// or the report date as the filter changes which of them are listed.
class ListaAtendimento : public dadostest::ProgramaTest {
protected:
    ListaAtendimento() : ProgramaTest(1) {}

    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 1}, {"A_NOME", "ANA LIMA"}, {"CONVENIO", 1}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 31}, {"A_NOME", "DRA TRINTA E UM"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 32}, {"A_NOME", "DR TRINTA E DOIS"}});
        // A_DATAFAT takes the exam date and DATASAIDA the report date; an empty QVariant leaves
        // the report undated. A_HORA matters only for its time, 09:15, on a fixed base day.
        const auto laudo = [this](int codigo, int medico, const QDate& exame, const QVariant& saida) {
            support::insertRow(db(), "CPSLAUDO1", {{"CODIGOCPS", codigo}, {"CODIGOPAC", 1}, {"CONVENIO", 1},
                                                   {"MEDRESP", medico}, {"A_DATAFAT", dia(exame)},
                                                   {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 15))},
                                                   {"DATASAIDA", saida}});
        };
        // By exam date, 701 sits on the lower limit, 702 on the upper one and 704 one day too
        // early. By report date, 704 sits on the lower limit, 703 on the upper one, and 702 has no
        // date to compare.
        laudo(701, 31, QDate(2026, 3, 1), dia(QDate(2026, 3, 2)));
        laudo(702, 31, QDate(2026, 3, 10), QVariant());
        laudo(703, 32, QDate(2026, 3, 5), dia(QDate(2026, 3, 10)));
        laudo(704, 32, QDate(2026, 2, 28), dia(QDate(2026, 3, 1)));
    }
    // Joins the text of all pages, so a check doesn't depend on where a page breaks. The
    // professionals are a closed range: 0 to 99 takes both, 32 to 32 only one.
    QString lista(int medico1, int medico2, bool porLaudo)
    {
        TListaAtendimento l(*Dados);
        l.Prepara(medico1, medico2, 0, 99, QDate(2026, 3, 1), QDate(2026, 3, 10), porLaudo);
        QString t;
        for (const report::Page& p : l.document().pages)
            t += p.text();
        return t;
    }
};

TEST_F(ListaAtendimento, bothLimitsAreInAndOneProfessionalListsOnlyHisReports)
{
    const QString todos = lista(0, 99, false);
    for (const char* n : {"701", "702", "703"})
        EXPECT_TRUE(todos.contains(n)) << n;
    EXPECT_FALSE(todos.contains("704"));
    EXPECT_TRUE(todos.contains("Data do Exame: 01/03/2026"));
    const QString um = lista(32, 32, false);
    EXPECT_TRUE(um.contains("703"));
    EXPECT_FALSE(um.contains("701"));
    EXPECT_TRUE(um.contains("DR TRINTA E DOIS"));
}

// The same period as the exam listing, yet 704 comes in through its report date and 702 drops out,
// because an empty date falls in no range.
TEST_F(ListaAtendimento, byReportDateTheUndatedReportsAreLeftOut)
{
    const QString t = lista(0, 99, true);
    EXPECT_TRUE(t.contains("Data do Laudo: 01/03/2026"));
    for (const char* n : {"701", "703", "704"})
        EXPECT_TRUE(t.contains(n)) << n;
    EXPECT_FALSE(t.contains("702"));
}

TEST_F(ListaAtendimento, theFilterOffersEveryProfessionalAndPlanAndClosesAfterThePreview)
{
    ui::testing::ScriptedModal modal;
    TFiltroAtendimento& f = TFiltroAtendimento::Instancia(*Dados);
    f.FormActivate();
    EXPECT_EQ(f.w_Data1->date(), QDate::currentDate());
    // Compared with the table's own maximum, not with 32, so professionals seeded elsewhere don't
    // break the check.
    EXPECT_EQ(f.w_Medico2->keyValue().toInt(),
              db::scalar(db(), "SELECT MAX(A_MEDICOS) FROM MEDICOS").toInt());
    // Set after FormActivate, which fills both dates in and would overwrite earlier values.
    f.w_Data1->setDate(QDate(2026, 3, 1));
    f.w_Data2->setDate(QDate(2026, 3, 10));
    QString texto;
    // The pages are read while the preview is open. Rejected closes only the preview; the filter
    // must still end as Accepted.
    modal.answer<report::PreviewWindow>([&texto](report::PreviewWindow& w) {
        for (const report::Page& p : w.document().pages)
            texto += p.text();
        return int(QDialog::Rejected);
    });
    f.Lista(false);
    EXPECT_TRUE(texto.contains("Listagem de Atendimentos"));
    EXPECT_TRUE(texto.contains("702"));
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
}

}  // namespace
