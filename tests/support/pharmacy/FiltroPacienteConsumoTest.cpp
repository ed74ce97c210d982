// The consumption per patient: the attendance types listed, and the value of what each
// attendance took less what it returned, priced by the product's newest entry.
#include <QCheckBox>
#include <QLineEdit>

#include "PVFixture.h"
#include "data/xGanchosPrincipal.h"
#include "support/pharmacy/xFiltroPacienteConsumo.h"
#include "support/pharmacy/xLigaFarmacia.h"
#include "support/pharmacy/xTabFiltroAlmoxa.h"

namespace farmaciatest {
namespace {

// Builds attendances with exits, returns and entry prices in the stock database, then reads the
// consumption the filter lists for each. Tests seed first and call lista() afterwards; a changed
// filter setting needs another lista() to take effect.
class FiltroPacienteConsumoTest : public PVTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the checks below query its database; each row is
        // added only when it is not there yet, to avoid a second one with the same code.
        PVTest::SetUp();
        // The list joins the patient and the responsible professional of the attendances.
        if (db::scalar(db(), "SELECT COUNT(*) FROM PACIENTE WHERE CODIGOPAC = 1").toInt() == 0)
            principal("PACIENTE", {{"CODIGOPAC", 1}, {"A_NOME", "JOSE PACIENTE"}});
        if (db::scalar(db(), "SELECT COUNT(*) FROM MEDICOS WHERE A_MEDICOS = 1").toInt() == 0)
            principal("MEDICOS", {{"A_MEDICOS", 1}, {"A_NOME", "DRA ANA"}});
    }
    void TearDown() override
    {
        // The filter goes before the rest, so that it is not destroyed after the databases it was
        // reading have been torn down.
        filtro.reset();
        DestroiTabFiltroAlmoxa();
        PVTest::TearDown();
    }
    // Writes an exit as a header and one line; the header holds the attendance and the cost
    // centre, the line the product and quantity.
    void saida(int cps, int produto, double quantidade, int ccusto = kCCusto)
    {
        // Returns the generated CODSAIDA, which the line needs to point to its header.
        const QVariant codsaida = support::insertRow(
            stockDb(), "SAIDA1",
            {{"DATA", QDateTime::currentDateTime()}, {"ESTOQUE", kEstoque}, {"CPS", cps}, {"CCUSTO", ccusto}, {"TIPOSAIDA", "1"}},
            "CODSAIDA");
        support::insertRow(stockDb(), "SAIDA2", {{"CODSAIDA", codsaida}, {"CODIGOMM", produto}, {"QUANTIDADE", quantidade}});
    }
    // A return is a single row with no header, and it names the attendance itself.
    void devolucao(int cps, int produto, double quantidade)
    {
        support::insertRow(stockDb(), "DEV1",
                           {{"CPS", cps}, {"PRODUTO", produto}, {"QUANTIDADE", quantidade}, {"CCUSTO", kCCusto},
                            {"ESTOQUE", kEstoque}});
    }
    // NUMERO is the product here. Calling this twice for a product leaves two prices, and the
    // later one counts.
    void entrada(int produto, double unitario)
    {
        support::insertRow(stockDb(), "ENTRA2", {{"NUMERO", produto}, {"UNITARIO", unitario}});
    }
    // Lists the last five days up to today, which takes in attendances dated yesterday. The filter
    // is created once and then reused, so boxes and cost centres set between two calls are kept.
    void lista()
    {
        if (!filtro)
            filtro = std::make_unique<TFiltroPacienteConsumo>();
        filtro->w_Data1->setDate(QDate::currentDate().addDays(-5));
        filtro->w_Data2->setDate(QDate::currentDate());
        filtro->TelaClick();
    }
    // Keys the listed values by attendance and leaves the dataset at its end. An attendance not
    // listed reads as a default value through value(), not as an error.
    QMap<int, util::Currency> consumos()
    {
        QMap<int, util::Currency> r;
        db::DataSet& c = *filtro->Consulta;
        for (c.first(); !c.eof(); c.next())
            r.insert(c.field("CODIGOCPS").asInteger(), c.field("CONSUMO").asCurrency());
        return r;
    }
    // Empty until a test first needs it, so the rows are already seeded when the filter is built.
    std::unique_ptr<TFiltroPacienteConsumo> filtro;
};

// Attendance a took 2 and returned 3, so -1 at 2.25 gives -2.25: the value may go below zero.
// Attendance b gives 4 at 2.25, which is 9, plus 10 at 0.
TEST_F(FiltroPacienteConsumoTest, devolucoesAcimaDasCobrancasENuncaEntrado)
{
    const int a = atendimento(3, QDate::currentDate().addDays(-1));
    const int b = atendimento(2, QDate::currentDate().addDays(-1));
    entrada(101, 1.5);
    entrada(101, 2.25);   // the newest entry prices
    saida(a, 101, 2);
    devolucao(a, 101, 3);
    saida(b, 101, 4);
    saida(b, 999, 10);    // never entered: counts at 0
    lista();
    const auto c = consumos();
    EXPECT_EQ(c.value(a), util::Currency::parse("-2.25"));
    EXPECT_EQ(c.value(b), util::Currency::parse("9"));
}

// Makes one attendance of each of seven types and lists them under the four settings of the two
// boxes. Emergency adds type 2 and internment 3 and 7; with neither ticked the list widens to 2,
// 3, 4, 7 and 8. Types 1 and 9 are not listed in any setting.
TEST_F(FiltroPacienteConsumoTest, tiposDeAtendimentoPelasCaixas)
{
    QMap<int, int> porTipo;
    for (int tipo : {1, 2, 3, 4, 7, 8, 9})
        porTipo.insert(tipo, atendimento(tipo, QDate::currentDate().addDays(-1)));
    const struct {
        bool emergencia, internamento;
        QList<int> tipos;
    } casos[] = {{true, true, {2, 3, 7}}, {true, false, {2}}, {false, true, {3, 7}}, {false, false, {2, 3, 4, 7, 8}}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.tipos.size());
        // Created here and not left to lista(), because the boxes must be set before the listing
        // runs.
        if (!filtro)
            filtro = std::make_unique<TFiltroPacienteConsumo>();
        filtro->CheckEmergencia->setChecked(k.emergencia);
        filtro->CheckInternamento->setChecked(k.internamento);
        lista();
        QList<int> vistos;
        for (filtro->Consulta->first(); !filtro->Consulta->eof(); filtro->Consulta->next())
            vistos << filtro->Consulta->field("CODIGOPLA").asInteger();
        // Sorted so that the check is on which types appear and not on the order of the rows.
        std::sort(vistos.begin(), vistos.end());
        EXPECT_EQ(vistos, k.tipos);
    }
}

// The first listing covers both cost centres, 2 + 5 units at 1 each, which is 7. Narrowing the
// range to the first one leaves its 2.
TEST_F(FiltroPacienteConsumoTest, faixaDeCentrosDeCustoContaSoOsSeus)
{
    estoque("CCUSTO", {{"CCUSTO", 20}, {"A_NOME", "POSTO 2"}, {"ATIVO", "S"}});
    const int a = atendimento(3, QDate::currentDate().addDays(-1));
    entrada(101, 1);
    saida(a, 101, 2, kCCusto);
    saida(a, 101, 5, 20);
    lista();
    // The range was not typed in by the test: it is already filled from the first centre to the
    // one added above.
    EXPECT_EQ(filtro->EditCCusto1->text(), QString::number(kCCusto));
    EXPECT_EQ(filtro->EditCCusto2->text(), "20");
    EXPECT_EQ(consumos().value(a), util::Currency::parse("7"));
    filtro->EditCCusto2->setText(QString::number(kCCusto));
    lista();
    EXPECT_EQ(consumos().value(a), util::Currency::parse("2"));
}

TEST_F(FiltroPacienteConsumoTest, oInstaladorLigaAEntradaDoMenu)
{
    // Emptied first, so that a filled hook can only come from LigaFarmacia; it is emptied again at
    // the end to leave nothing for other tests.
    MostraConsumoPaciente() = {};
    LigaFarmacia();
    EXPECT_TRUE(bool(MostraConsumoPaciente()));
    MostraConsumoPaciente() = {};
}

}  // namespace
}  // namespace farmaciatest
