// The account-entry date filter and the stay-extension report.
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QPushButton>

#include "PeriodosFixture.h"
#include "billing/internacao/xFiltroLancInt.h"
#include "billing/internacao/xRelAdiaInternacao.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"

namespace periodostest {
namespace {

// Joins the text of all pages with line breaks, so a search finds a caption whichever page it was
// printed on.
QString textoDe(const report::Document& doc)
{
    QStringList t;
    for (const report::Page& p : doc.pages)
        t << p.text();
    return t.join('\n');
}

// Drives the filter through its own date fields and buttons and judges it by the rows left in the
// shared entry dataset.
class Filtro : public Periodos {
protected:
    // Three charged entries fall on days 0, 2 and 4 after referencia(), each with its own service
    // code, 30101010, 30101012 and 30101014. The stay is opened after the inserts so that the
    // dataset starts with all three.
    void itens()
    {
        const int cps = internacao();
        for (int d : {0, 2, 4})
            support::insertRow(db(), "INTER3",
                               {{"CODIGOINT", cps}, {"TRATAMENTO", 1}, {"CODIGOSERV", servico("3010101" + QString::number(d))},
                                {"QUANTIDADE", 1}, {"VALOR", 10.0}, {"A_DATA", dia(referencia().addDays(d))},
                                {"A_HORA", hora(10)}, {"COBRAR", "S"}},
                               "INTER3NO");
        abreInternacao(cps);
    }
    // Both limits are day offsets from referencia(), and the click applies them as a user would.
    void intervalo(int de, int ate)
    {
        TFiltroLanc& f = TFiltroLanc::Instancia();
        f.w_Data1->setDate(referencia().addDays(de));
        f.w_Data2->setDate(referencia().addDays(ate));
        f.Ativar->click();
    }
};

// Days 0 to 2 keep two entries and days 3 to 4 keep only the one on day 4. If the second interval
// were added to the first instead of replacing it, no entry would satisfy both and the count would
// be 0.
TEST_F(Filtro, theSecondActivationKeepsOnlyTheSecondInterval)
{
    itens();
    ASSERT_EQ(inter3().recordCount(), 3);
    intervalo(0, 2);
    EXPECT_EQ(inter3().recordCount(), 2);
    intervalo(3, 4);
    EXPECT_EQ(inter3().recordCount(), 1);
    EXPECT_TRUE(inter32().active());
}

// An interval of a single day still takes that day's entry. Cancelling must also put back the
// plain WHERE line, since later queries build on the same SQL text.
TEST_F(Filtro, cancelShowsEveryEntryOfThePeriodAgain)
{
    itens();
    intervalo(4, 4);
    ASSERT_EQ(inter3().recordCount(), 1);
    TFiltroLanc::Instancia().Cancelar->click();
    EXPECT_EQ(inter3().recordCount(), 3);
    EXPECT_EQ(inter3().sql().line(4), "WHERE INTER3.CODIGOINT = :CODIGOINT AND INTER3.TRATAMENTO = :TRATAMENTO");
}

// The count starts at the later of the row's date and the start: 15 to 20 March gives 5, while a
// row of 1 March counts from the 10th and gives 10.
TEST(RelAdiaInternacao, daysRunFromTheRowOrFromTheStartToTheEnd)
{
    const QDate inicio(2025, 3, 10), fim(2025, 3, 20);
    EXPECT_EQ(TRelAdiaInterncao::Dias(QDate(2025, 3, 15), inicio, fim), 5);
    EXPECT_EQ(TRelAdiaInterncao::Dias(inicio, inicio, fim), 10);
    EXPECT_EQ(TRelAdiaInterncao::Dias(QDate(2025, 3, 1), inicio, fim), 10);   // before the start: the interval
}

TEST_F(Periodos, extensionReportGroupsByPlanWithItsTotal)
{
    const int cps = internacao({}, {{"DIARIA", 5}});
    support::insertRow(db(), "PRORROGACAO",
                       {{"CODIGOCPS", cps}, {"TIPO", 1}, {"DATA", dia(referencia().addDays(-2))}, {"DIARIAS", 3}}, "NUMERO");
    // This row of TIPO 2 must stay out of the extension figure: the report has to show 3, not 9 or
    // 12.
    support::insertRow(db(), "PRORROGACAO",
                       {{"CODIGOCPS", cps}, {"TIPO", 2}, {"DATA", dia(referencia())}, {"DIARIAS", 9}}, "NUMERO");
    TRelAdiaInterncao& rel = TRelAdiaInterncao::Instancia();
    rel.Intervalo(referencia().addDays(-5), referencia());
    const QString t = textoDe(rel.render());
    const QString plano = db::scalar(db(), "SELECT A_NOME FROM CONVENIO WHERE CONVENIO = :C", {{"C", contatest::kConvenio}})
                              .toString();
    EXPECT_TRUE(t.contains("TOTAL DE  " + plano + " 1")) << t.toStdString();
    // Rendering must leave the query closed, ready for the next interval.
    EXPECT_FALSE(rel.Query->active());
    EXPECT_EQ(rel.w_Diaria->caption, "5");
    EXPECT_EQ(rel.w_Prorroga->caption, "3");
    // The extension dates from two days before the end of the interval, hence 2.
    EXPECT_EQ(rel.w_Dia->caption, "2");
}

TEST_F(Periodos, theExtensionCaptionPreviewsTheReportInsteadOfFiltering)
{
    internacao();
    TFiltroLanc& f = TFiltroLanc::Instancia();
    // The caption decides what the activate button does, so the same dialog serves both the filter
    // and the report.
    f.setWindowTitle(QStringLiteral("Prorrogação Internados"));
    const QString linha = inter3().sql().line(4);
    f.w_Data1->setDate(referencia());
    f.w_Data2->setDate(referencia().addDays(1));
    bool previa = false;
    // The answer has to be registered before the click, because the preview is modal and the click
    // does not return until it is closed.
    modal.answer<report::PreviewWindow>([&previa](report::PreviewWindow& w) {
        previa = true;
        w.reject();
    });
    f.Ativar->click();
    EXPECT_TRUE(previa);
    EXPECT_EQ(TRelAdiaInterncao::Instancia().w_DataInicial->caption, referencia().toString("dd/MM/yyyy"));
    EXPECT_EQ(inter3().sql().line(4), linha);   // the entries are not filtered
    // The dialog instance is shared, so the caption is put back for whichever test uses it next.
    f.setWindowTitle(QStringLiteral("Seleção de Lançamentos"));
}

}  // namespace
}  // namespace periodostest
