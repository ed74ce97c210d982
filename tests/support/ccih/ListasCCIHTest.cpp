// The notice's lists and prints, the antimicrobial-use reports with their filter, and
// the sepsis pathway filter.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>

#include "CCIHFixture.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "support/ccih/xAvisoCCIH.h"
#include "support/ccih/xFiltroData.h"
#include "support/ccih/xFiltroRotaSepse.h"
#include "support/ccih/xListaCCIH.h"
#include "support/ccih/xPeriodoCCIH.h"
#include "support/ccih/xRel_CCIH.h"

namespace {

using ccihtest::CCIHTest;

// A moment in March 2025: em(10, 23, 30) is 10/03/2025 at 23:30.
QDateTime em(int dia, int hora, int minuto = 0)
{
    return QDateTime(QDate(2025, 3, dia), QTime(hora, minuto));
}

// The texts the named controls printed, in print order.
QStringList textosDe(const report::Document& d, const QString& nome)
{
    // A control in a detail band gives one item per printed row, so the list has one text for each
    // row. Items of that name that aren't text are passed over.
    QStringList textos;
    for (const auto& p : d.pages)
        for (const report::Item* i : p.itemsNamed(nome))
            if (const auto* t = std::get_if<report::TextItem>(i))
                textos << t->text;
    return textos;
}

// Reads the column from the first row to the last and leaves the data set at its end.
QStringList valores(db::DataSet& ds, const QString& nome)
{
    QStringList valores;
    for (ds.first(); !ds.eof(); ds.next())
        valores << ds.field(nome).asString();
    return valores;
}

// The tests fill the tables, drive the filter windows and compare what the data sets hold with
// what the preview shows.
class ListasCCIH : public CCIHTest {
protected:
    // The answer is registered before the action because the preview opens inside it. The document
    // is copied while the preview is open, which is then rejected. If no preview opens, the result
    // is an empty document.
    report::Document previsto(const std::function<void()>& acao)
    {
        report::Document doc;
        modal.answer<report::PreviewWindow>([&doc](report::PreviewWindow& p) {
            doc = p.document();
            return int(QDialog::Rejected);
        });
        acao();
        return doc;
    }
};

TEST_F(ListasCCIH, aRequestOfTheFinalDaysEveningIsListed)
{
    // Three requests around the limits of a one-day period: 23:30 on the 10th is in, midnight of
    // the 11th and 23:59 on the 9th are out.
    const int tarde = pedido({{"DATA", em(10, 23, 30)}});
    pedido({{"DATA", em(11, 0, 0)}});
    pedido({{"DATA", em(9, 23, 59)}});
    TAvisoCCIH aviso(*Dados);
    aviso.PeriodoFormularios->define(QDate(2025, 3, 10), QDate(2025, 3, 10));
    aviso.FiltrarFormulariosClick();
    EXPECT_EQ(valores(*aviso.Formularios, "INDICE"), QStringList{QString::number(tarde)});

    // Its print is the standard request print of the selected row.
    const report::Document doc = previsto([&] { aviso.ImprimirFormulariosClick(); });
    EXPECT_TRUE(doc.texts().contains("Ficha_CCIH"));
    EXPECT_TRUE(doc.texts().contains("MEROPENEM 1G"));
}

TEST_F(ListasCCIH, theDispensedPrintListsTheSameItemsAsTheScreen)
{
    db::Database& estoque = stockDb();
    // Only products marked CCIH = "S" belong to the list, so DIPIRONA must stay out although it
    // was dispensed in the period.
    support::insertRow(estoque, "PRODUTOS", {{"NUMERO", 911}, {"A_NOME", "MEROPENEM"}, {"CCIH", "S"}});
    support::insertRow(estoque, "PRODUTOS", {{"NUMERO", 912}, {"A_NOME", "DIPIRONA"}, {"CCIH", "N"}});
    // An issue made before the period whose items were dispensed in it, and the reverse.
    support::insertRow(estoque, "SAIDA1", {{"CODSAIDA", 1}, {"DATA", em(1, 8)}, {"PRESCRICAO", prescricao}});
    support::insertRow(estoque, "SAIDA1", {{"CODSAIDA", 2}, {"DATA", em(10, 8)}, {"PRESCRICAO", prescricao}});
    // The item's own date decides: issue 1 is from the 1st but this item left on the 10th, so it
    // is listed.
    support::insertRow(estoque, "SAIDA2", {{"CODSAIDA", 1}, {"CODIGOMM", 911}, {"QUANTIDADE", 2}, {"DATA", em(10, 9)}});
    support::insertRow(estoque, "SAIDA2", {{"CODSAIDA", 1}, {"CODIGOMM", 912}, {"QUANTIDADE", 1}, {"DATA", em(10, 9)}});
    // The reverse case: issue 2 is from the 10th but its item left on the 5th, so it is not
    // listed.
    support::insertRow(estoque, "SAIDA2", {{"CODSAIDA", 2}, {"CODIGOMM", 911}, {"QUANTIDADE", 3}, {"DATA", em(5, 9)}});
    // The stock is a separate database, so its rows are committed on its own transaction.
    estoque.defaultTransaction().commitRetaining();

    TAvisoCCIH aviso(*Dados);
    aviso.PeriodoMedicamentos->define(QDate(2025, 3, 10), QDate(2025, 3, 11));
    aviso.FiltrarMedicamentosClick();
    const QStringList tela = valores(*aviso.ccih, "CODSAIDA");
    // Of the three items only one passes both the date and the product test, so a single row of
    // issue 1 remains.
    EXPECT_EQ(tela, QStringList{"1"});
    const report::Document doc = previsto([&] { aviso.ImprimirMedicamentosClick(); });
    EXPECT_EQ(textosDe(doc, "CODSAIDA"), tela);
    EXPECT_EQ(textosDe(doc, "A_NOME"), QStringList{"MEROPENEM"});
    EXPECT_TRUE(doc.texts().contains("listaCCIH"));
}

TEST_F(ListasCCIH, theNoticeOpensYesterdayToTodayAndIsOneWindow)
{
    TAvisoCCIH& aviso = TAvisoCCIH::Mostra(nullptr);
    EXPECT_EQ(aviso.PeriodoMedicamentos->inicial(), QDate::currentDate().addDays(-1));
    EXPECT_EQ(aviso.PeriodoFormularios->final(), QDate::currentDate());
    aviso.close();
    // The same address after close() shows that closing keeps the window and Mostra brings it
    // back.
    EXPECT_EQ(&TAvisoCCIH::Mostra(nullptr), &aviso);
    // It was opened without a parent, so the test has to delete it.
    delete &aviso;
}

TEST_F(ListasCCIH, theControlListTakesTheWholeFinalDayAndTheTreatmentsOwnDates)
{
    // Starts at 23:00 on the final day, so it is listed only if the period runs to the end of that
    // day; the request of midnight on the 21st marks the other side.
    const int noFinal = pedido({{"DATAINICIO", em(20, 23)}, {"DATAFINAL", em(27, 0)}});
    // With its own INICIO1 and FINAL1 the treatment shows 16 to 18 March instead of the request's
    // start on the 15th.
    const int comInicio1 = pedido({{"DATAINICIO", em(15, 8)}, {"INICIO1", em(16, 0)}, {"FINAL1", em(18, 0)}});
    pedido({{"DATAINICIO", em(21, 0)}});
    pedido({{"DATAINICIO", em(9, 23)}});
    TRel_CCIH rel(*Dados);
    FiltroCCIH filtro;
    filtro.inicial = QDate(2025, 3, 10);
    filtro.final = QDate(2025, 3, 20);
    rel.Abre(filtro);
    db::DataSet& q = *rel.Query1;
    // Rows come by start of treatment, so the request filed second, from the 16th, is read first.
    ASSERT_EQ(q.recordCount(), 2);
    q.first();
    EXPECT_EQ(q.field("INICIO1").asDateTime(), em(16, 0));
    EXPECT_EQ(q.field("FINAL1").asDateTime(), em(18, 0));
    q.next();
    // Without dates of its own, the treatment takes DATAINICIO and DATAFINAL in their place.
    EXPECT_EQ(q.field("INICIO1").asDateTime(), em(20, 23));
    EXPECT_EQ(q.field("FINAL1").asDateTime(), em(27, 0));
    (void)noFinal;
    (void)comInicio1;

    const report::Document doc = rel.render();
    // The print shows the day without the hour.
    EXPECT_EQ(textosDe(doc, "INICIO1"), (QStringList{"16/03/2025", "20/03/2025"}));

    // A range of plans that leaves the attendance's out.
    filtro.convenios = std::make_pair(kConvenio + 1, kConvenio + 5);
    rel.Abre(filtro);
    EXPECT_EQ(rel.Query1->recordCount(), 0);
}

TEST_F(ListasCCIH, theProductListLeavesOutInactiveItemsAndTheClass99999999)
{
    // TAXA is active and is left out by its class alone, INATIVO by A_ATIVO alone; VANCOMICINA
    // sets neither column and must be listed.
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 912}, {"A_NOME", "TAXA"}, {"A_ATIVO", "S"}, {"A_CODAMB", "99999999"}});
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 913}, {"A_NOME", "INATIVO"}, {"A_ATIVO", "N"}});
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 914}, {"A_NOME", "VANCOMICINA"}});
    db().defaultTransaction().commitRetaining();
    TFiltroData f(*Dados);
    f.Ativa();
    QStringList nomes;
    for (int i = 0; i < f.MatMed->count(); ++i)
        nomes << f.MatMed->itemText(i);
    // MEROPENEM isn't inserted here: it comes with the base fixture.
    EXPECT_EQ(nomes, (QStringList{"MEROPENEM 1G FRASCO AMPOLA", "VANCOMICINA"}));
    EXPECT_EQ(f.Periodo->inicial(), QDate::currentDate());
    EXPECT_EQ(f.Periodo->final(), QDate::currentDate().addDays(30));
}

TEST_F(ListasCCIH, groupingByPhysiciansFollowsTheStatementsOrder)
{
    // With this parameter at "S" the report printed is Rel_CCIH2.
    parametro("CCIH2", "S");
    // BRUNO has requests on the 10th and the 12th with ANDRE's between them. Rows keep their order
    // by date and a heading prints at each change of name, so BRUNO gets two headings, and his two
    // requests of the 12th share one.
    pedido({{"DATA", em(10, 8)}, {"MEDICOCCIH", "DR BRUNO"}});
    pedido({{"DATA", em(11, 8)}, {"MEDICOCCIH", "DR ANDRE"}});
    pedido({{"DATA", em(12, 8)}, {"MEDICOCCIH", "DR BRUNO"}});
    // At 22:00 on the last day of the period, so the final day has to count in full.
    pedido({{"DATA", em(12, 22)}, {"MEDICOCCIH", "DR BRUNO"}});
    TFiltroData f(*Dados);
    f.Ativa();
    f.Periodo->define(QDate(2025, 3, 10), QDate(2025, 3, 12));
    f.AgrupaMedicos->setChecked(true);
    const report::Document doc = previsto([&] { f.Imprime(false); });
    EXPECT_EQ(textosDe(doc, "ValorGrupo"), (QStringList{"DR BRUNO", "DR ANDRE", "DR BRUNO"}));
    EXPECT_TRUE(doc.texts().contains("Médico:"));
    EXPECT_TRUE(doc.texts().contains("Rel_CCIH2"));

    // One antimicrobial only, then every one again.
    pedido({{"DATA", em(11, 9)}, {"CODIGOMED", 914}, {"ANTIMICROBIANO", "VANCOMICINA"}});
    f.TodosMatMed->setChecked(false);
    f.CodigoMatMed->setText("914");
    EXPECT_EQ(textosDe(previsto([&] { f.Imprime(false); }), "ANTIMICROBIANO"), QStringList{"VANCOMICINA"});
    f.TodosMatMed->setChecked(true);
    // Five rows: the four requests filed first plus the VANCOMICINA one.
    EXPECT_EQ(textosDe(previsto([&] { f.Imprime(false); }), "ANTIMICROBIANO").size(), 5);
}

TEST_F(ListasCCIH, bothSepsisButtonsAreInDevelopment)
{
    TFiltroRotaSepse d;
    // One expected message for each of the two clicks.
    dialogs.expect(ui::Information, "Em Desenvoltimento");
    dialogs.expect(ui::Information, "Em Desenvoltimento");
    d.Tela->click();
    d.Impressora->click();
    // The position picked in the list is the same number that InicioPeriodo and FimPeriodo take.
    ui::testing::escolheNaLista(*d.Periodo->Intervalo, 2);
    EXPECT_EQ(d.Periodo->inicial(), InicioPeriodo(2));
    EXPECT_EQ(d.Periodo->final(), FimPeriodo(2));
}

}  // namespace
