// The attendance filter: each criterion's condition and bound values, and the list it
// selects on a fresh database (bill numbers of attendances and periods, an attendance listed
// once, a department without users, an empty result).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "InternacaoFixture.h"
#include "billing/extratos/xFiltroCPS.h"
#include "billing/extratos/xFiltroCPSConsulta.h"
#include "billing/extratos/xLigaExtratos.h"
#include "data/consulta/pickers/xConsultaConvenio.h"
#include "data/consulta/xConsulta.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/SqlText.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "billing/conta/xCadCPSConta.h"
#include "reception/record/xGanchosCadCPS.h"

namespace extratostest {
namespace {

using extrato::CriteriosFiltroCPS;

// One criterion to test: marca sets it on default criteria, condicao is looked for inside the
// condition built, and valores is the complete set of parameters expected, empty when the
// condition needs none.
struct Caso {
    const char* nome;
    std::function<void(CriteriosFiltroCPS&)> marca;
    const char* condicao;      // part of line 3
    QVariantMap valores;       // the parameters bound
};

TEST(FiltroCPSConsulta, eachCriterionAloneGivesItsConditionWithBoundValues)
{
    const QDate d1(2025, 3, 1), d2(2025, 3, 31);
    // A range typed as 1 to 31 March is bound as from 1 March 0:00 to before 1 April 0:00, so the
    // last day counts up to its last moment.
    const QDateTime de(d1, QTime(0, 0)), ate(d2.addDays(1), QTime(0, 0));
    const std::vector<Caso> casos = {
        {"convenio", [](auto& c) { c.todosConvenios = false; c.convenio = " 12 "; }, "CPS1.CONVENIO = :convenio",
         {{"convenio", 12}}},
        {"guia", [](auto& c) { c.guia = " G1'X "; }, "CPS1.A_GUIA = :guia", {{"guia", "G1'X"}}},
        {"medico", [](auto& c) { c.medico = "20"; c.medicoChave = 20; }, "CPS1.MEDRESP = :medico", {{"medico", 20}}},
        {"atendimento", [&](auto& c) { c.atendimento = true; c.atendimento1 = d1; c.atendimento2 = d2; },
         "CPS1.A_DATAFAT >= :atendimento1 AND CPS1.A_DATAFAT < :atendimento2",
         {{"atendimento1", de}, {"atendimento2", ate}}},
        {"fatura", [&](auto& c) { c.porFatura = true; c.fatura1 = d1; c.fatura2 = d2; },
         "CPS1.A_DATA >= :datafatura1 AND CPS1.A_DATA < :datafatura2", {{"datafatura1", de}, {"datafatura2", ate}}},
        {"saida", [&](auto& c) { c.saida = true; c.saida1 = d1; c.saida2 = d2; },
         "CPS1.DATASAIDA >= :saida1 AND CPS1.DATASAIDA < :saida2", {{"saida1", de}, {"saida2", ate}}},
        {"tipo", [](auto& c) { c.tipo = true; c.tipoChave = 3; }, "CPS1.CODIGOPLA = :tipo", {{"tipo", 3}}},
        {"situacao", [](auto& c) { c.situacao = true; c.situacaoIndice = 4; }, "CPS1.A_SITUACAO = :situacao",
         {{"situacao", "4"}}},
        {"usuario", [](auto& c) { c.somenteUsuario = true; c.usuario = 7; },
         "CPS1.CODIGO = :usuario OR CPS1.A_CODIGO1 = :usuario", {{"usuario", 7}}},
        {"abertos", [](auto& c) { c.abertos = true; }, "CPS1.FATURA = 0) OR (CPS1.CODIGOPLA IN (3, 9) AND EXISTS", {}},
        {"fechados", [](auto& c) { c.fechados = true; }, "INTER2.FATURANO > 0", {}},
        {"propria", [](auto& c) { c.propria = true; }, "CPS1.A_SITUACAO <> '4'", {}},
        {"conferencia", [](auto& c) { c.semConferencia = true; }, "CPS1.CONFERIDO = '0' OR CPS1.CONFERIDO IS NULL", {}},
        {"cid", [](auto& c) { c.semCID = true; }, "CPS1.A_CID IS NULL OR CPS1.PRINCIPAL IS NULL", {}},
        {"autorizacao", [](auto& c) { c.semAutorizacao = true; }, "CPS1.AUTORIZA IS NULL", {}},
        {"especialidade", [](auto& c) { c.especialidade = true; c.especialidadeChave = "CL"; },
         "CPS1.ESPECIALIDADE = :especialidade", {{"especialidade", "CL"}}},
        {"dayhospital", [](auto& c) { c.dayHospital = true; }, "CPS1.DAYHOSPITAL = '1'", {}},
        {"depto", [](auto& c) { c.depto = true; c.deptoChave = 4; }, "CPS1.CODIGO = 0 OR CPS1.CODIGO IN (SELECT",
         {{"depto", 4}}},
        {"numero da fatura", [](auto& c) { c.fatura = "55"; }, "CPS1.FATURA = :fatura OR EXISTS", {{"fatura", 55}}},
        {"sem lancamento", [](auto& c) { c.semLancamento = true; }, "NOT EXISTS (SELECT 1 FROM CPS2", {}},
        {"um procedimento", [](auto& c) { c.procedimento1 = "10.10.101.2"; },
         "INTER3.CODIGOAMB BETWEEN :procedimento1 AND :procedimento2",
         {{"procedimento1", "10101012"}, {"procedimento2", "10101012"}}},
        {"dez digitos", [](auto& c) { c.dezDigitos = true; c.procedimento1 = "0301010072"; c.procedimento2 = "0301010099"; },
         "CPS2.GRUPOSUS BETWEEN :grupo1 AND :grupo2 AND CPS2.CODIGOAMB BETWEEN :procedimento1 AND :procedimento2",
         {{"grupo1", "03"}, {"grupo2", "03"}, {"procedimento1", "01010072"}, {"procedimento2", "01010099"}}},
        {"lista", [](auto& c) { c.porCPS = true; c.listaCPS = "5, 9,5"; }, "CPS1.CODIGOCPS IN (:cps1, :cps2)",
         {{"cps1", 5}, {"cps2", 9}}},
    };
    for (const Caso& caso : casos) {
        CriteriosFiltroCPS c;
        caso.marca(c);
        const auto r = extrato::MontaFiltroCPS(c);
        EXPECT_TRUE(r.erro.isEmpty()) << caso.nome;
        // A criterion adds to the third line alone; the second must keep its neutral condition,
        // which the rest can be joined to.
        EXPECT_EQ(r.linha2, QStringLiteral("WHERE (1 = 1)")) << caso.nome;
        EXPECT_TRUE(r.linha3.contains(QString::fromUtf8(caso.condicao))) << caso.nome << ": " << r.linha3.toStdString();
        // A map returns its keys sorted, so the lists can be compared directly, and a parameter
        // too many fails as well as a missing one.
        EXPECT_EQ(r.valores.keys(), caso.valores.keys()) << caso.nome;
        // Values are compared as text, so a number bound as 12 and one bound as "12" count as
        // equal; this loop does not check their type.
        for (auto it = caso.valores.cbegin(); it != caso.valores.cend(); ++it)
            EXPECT_EQ(r.valores.value(it.key()).toString(), it.value().toString()) << caso.nome << " " << it.key().toStdString();
    }
    // With nothing marked there must be no condition, which also shows that the defaults add
    // nothing to the cases above.
    EXPECT_TRUE(extrato::MontaFiltroCPS(CriteriosFiltroCPS{}).linha3.isEmpty());
}

// Plan, bill number and key list must be whole numbers. The first case has the letter O in place
// of a zero, the others have text after or between digits. The whole input is refused, not cut to
// its leading digits, and no condition is returned next to the error.
TEST(FiltroCPSConsulta, typedNumbersThatAreNotWholeNumbersAreRefused)
{
    const std::vector<std::function<void(CriteriosFiltroCPS&)>> casos = {
        [](auto& c) { c.todosConvenios = false; c.convenio = "1O"; },
        [](auto& c) { c.fatura = "5' OR 1=1"; },
        [](auto& c) { c.porCPS = true; c.listaCPS = "12,abc"; },
    };
    for (const auto& marca : casos) {
        CriteriosFiltroCPS c;
        marca(c);
        const auto r = extrato::MontaFiltroCPS(c);
        EXPECT_EQ(r.erro, QStringLiteral("Informe apenas números"));
        EXPECT_TRUE(r.linha3.isEmpty());
    }
}

// Runs the real dialog against the test database and reads back the list it leaves in the shared
// dataset.
class Filtro : public contatest::InternacaoTest {
protected:
    // The keys the dialog's filter lists, in key order.
    QList<int> filtra(const std::function<void(TFiltroCPS&)>& marca)
    {
        // The dialog is created on the first call and then kept. A later filtra in the same test
        // starts with the marks and texts of the one before, so it must clear what it does not
        // want.
        if (!dialogo)
            dialogo = std::make_unique<TFiltroCPS>();
        // Takes out the date range, so that attendances of any day can be found. It comes before
        // marca, which may turn the range on again.
        dialogo->cbAtendimento->setChecked(false);
        marca(*dialogo);
        // -1 is neither Accepted nor Rejected. If it is still there after the click, the dialog
        // was not closed.
        dialogo->setResult(-1);
        dialogo->FiltrarClick();
        QList<int> chaves;
        db::DataSet& lista = *Dados->CPSPesquisa;
        // A closed list counts as no keys, so a filter that was cancelled or refused can be read
        // in the same way as an empty one.
        if (lista.active())
            for (lista.first(); !lista.eof(); lista.next())
                chaves << lista.field(QStringLiteral("CODIGOCPS")).asInteger();
        // Makes the comparison independent of the order in which the dialog's query returns the
        // rows; the tests write their expected keys in order of creation.
        std::sort(chaves.begin(), chaves.end());
        return chaves;
    }
    // Outlives filtra, so a test can look at the dialog's result and its boxes afterwards.
    std::unique_ptr<TFiltroCPS> dialogo;
};

// Bill 55 is on the first attendance itself and, for the second, on a period of the stay. Both
// must be found; the one with bill 56 shows that the number does filter.
TEST_F(Filtro, aBillNumberMatchesTheAttendanceOrItsPeriods)
{
    const int proprio = atendimento({{"FATURA", 55}});
    const int periodos = internacao({{"FATURANO", 55}});
    atendimento({{"FATURA", 56}});
    EXPECT_EQ(filtra([](TFiltroCPS& f) { f.EdFatura->setText(QStringLiteral("55")); }), (QList<int>{proprio, periodos}));
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
}

// For plan type 3 the periods decide and the attendance's own bill number does not. The first stay
// has bill 9 but an unbilled period, so it is open; the second has no bill of its own but a period
// on bill 8, so it is closed. The two plain attendances go by their own FATURA.
TEST_F(Filtro, openAndClosedReadThePeriodsOfAPeriodAccount)
{
    const int aberta = internacao({{"FATURANO", 0}}, {{"CODIGOPLA", 3}, {"FATURA", 9}});
    const int fechada = internacao({{"FATURANO", 8}}, {{"CODIGOPLA", 3}, {"FATURA", 0}});
    const int ambAberto = atendimento({{"FATURA", 0}});
    const int ambFechado = atendimento({{"FATURA", 4}});
    EXPECT_EQ(filtra([](TFiltroCPS& f) { f.cbAberto->setChecked(true); }), (QList<int>{aberta, ambAberto}));
    // cbAberto is still checked from the call before. Choosing closed has to release it, which the
    // last line confirms.
    EXPECT_EQ(filtra([](TFiltroCPS& f) { f.cbFechado->setChecked(true); }), (QList<int>{fechada, ambFechado}));
    EXPECT_FALSE(dialogo->cbAberto->isChecked());
}

// Two items of the same attendance match the procedure, yet its key must come once. A plain join
// with the items would return it twice.
TEST_F(Filtro, anAttendanceWithSeveralMatchingItemsIsListedOnce)
{
    const int cps = atendimento();
    for (int i = 0; i < 2; ++i)
        support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOAMB", "10101012"}, {"QUANTIDADE", 1}}, "INDICE");
    const int semItem = atendimento();
    EXPECT_EQ(filtra([](TFiltroCPS& f) { f.Procedimento1->setText(QStringLiteral("10101012")); }), QList<int>{cps});
    EXPECT_EQ(filtra([](TFiltroCPS& f) {
                  // The dialog still holds the procedure from the first search. Left there, it
                  // would be combined with the filter for attendances without items, and nothing
                  // could match both.
                  f.Procedimento1->clear();
                  f.cbCPSNulo->setChecked(true);
              }),
              QList<int>{semItem});
}

// Clearing the department leaves nobody for the user subquery to find. What remains is the fixed
// part of the condition, user 0, so the attendance of another user stays out.
TEST_F(Filtro, aDepartmentWithoutUsersListsTheAttendancesOfUserZero)
{
    const int deUsuarioZero = atendimento({{"CODIGO", 0}});
    atendimento();
    EXPECT_EQ(filtra([](TFiltroCPS& f) {
                  f.cbDepto->setChecked(true);
                  f.w_Depto->clear();
              }),
              QList<int>{deUsuarioZero});
}

// Start and end are the same day. With the end taken as midnight of that day the range would be
// empty; it works because the limit is the start of the next day.
TEST_F(Filtro, theAttendanceDateRangeTakesItsLastDayWhole)
{
    const int cps = atendimento();
    EXPECT_EQ(filtra([](TFiltroCPS& f) {
                  f.cbAtendimento->setChecked(true);
                  f.Atendimento1->setDate(referencia());
                  f.Atendimento2->setDate(referencia());
              }),
              QList<int>{cps});
}

// A key that does not exist gives a warning, and the dialog then takes back its filter: the query
// loses its condition and the boxes return to all plans, with no date range.
TEST_F(Filtro, anEmptyResultWarnsAndCancelsTheFilter)
{
    atendimento();
    dialogs.expect(ui::Warning, QStringLiteral("Nenhum Registro Encontrado"));
    EXPECT_TRUE(filtra([](TFiltroCPS& f) {
                    f.cbCPS->setChecked(true);
                    f.w_CPS->setText(QStringLiteral("999999"));
                }).isEmpty());
    EXPECT_EQ(dialogo->result(), QDialog::Rejected);
    // lines() counts from zero, so this is the fourth line of the query, the one that holds the
    // filter's condition. value() also gives an empty text if the query has fewer lines.
    EXPECT_TRUE(Dados->CPSPesquisa->sql().lines().value(3).isEmpty());
    EXPECT_TRUE(dialogo->cbConvenio->isChecked());
    EXPECT_FALSE(dialogo->cbAtendimento->isChecked());
}

// A semicolon does not separate keys, so "1;2" is not a list of whole numbers. Unlike an empty
// result, this leaves the dialog open for the user to correct the text.
TEST_F(Filtro, aKeyListNotInWholeNumbersIsRefusedAndKeepsTheDialogOpen)
{
    dialogs.expect(ui::Error, QStringLiteral("Informe apenas números"));
    filtra([](TFiltroCPS& f) {
        f.cbCPS->setChecked(true);
        f.w_CPS->setText(QStringLiteral("1;2"));
    });
    // Still the value that filtra set before the click, so the dialog was neither accepted nor
    // rejected.
    EXPECT_EQ(dialogo->result(), -1);
}

TEST_F(Filtro, f1InThePlanAndProfessionalBoxesCopiesTheLookupsChoice)
{
    // Created here directly, because this test is about the F1 key and does not run a filter.
    dialogo = std::make_unique<TFiltroCPS>();
    ui::testing::ScriptedModal modal;
    // The answer must be registered before the key press, which opens the lookup as a modal
    // window. The function runs in place of the user: it moves to the wanted plan, and its return
    // value 1 is the window's result, the same as Accepted.
    modal.answer<TConsultaConvenio>([](TConsultaConvenio& c) {
        EXPECT_TRUE(c.Query1->active());
        EXPECT_TRUE(c.Query1->locate(QStringLiteral("CONVENIO"), contatest::kConvenio));
        return 1;
    });
    // The plan box belongs to a choice of one plan, so the mark for all plans is taken off before
    // F1 is pressed.
    dialogo->cbConvenio->setChecked(false);
    QTest::keyClick(dialogo->edConvenio1, Qt::Key_F1);
    EXPECT_EQ(dialogo->edConvenio1->text(), QString::number(contatest::kConvenio));

    modal.answer<TConsulta>([](TConsulta& c) {
        EXPECT_EQ(c.Label3->text(), QStringLiteral("Medicos"));
        return int(QDialog::Rejected);
    });
    // Text is typed first, so that a cancelled lookup can be told from one that empties the box.
    dialogo->edMedico->setText(QStringLiteral("77"));
    QTest::keyClick(dialogo->edMedico, Qt::Key_F1);
    EXPECT_EQ(dialogo->edMedico->text(), QStringLiteral("77"));   // nothing chosen
    DestroiConsultaConvenio();
}

// The hooks are global and may already be filled in by another test. Clearing them first proves
// that LigaExtratos itself installs all three; they stay installed afterwards.
TEST(FiltroCPSLigacao, theInstallerGivesTheRecordItsFilterCommand)
{
    Ganchos_CadCPS().FiltroCPS = nullptr;
    Ganchos_CadCPS().Questionario = nullptr;
    Ganchos_Conta().AbreAuditoria = nullptr;
    LigaExtratos();
    EXPECT_TRUE(bool(Ganchos_CadCPS().FiltroCPS));
    EXPECT_TRUE(bool(Ganchos_CadCPS().Questionario));
    EXPECT_TRUE(bool(Ganchos_Conta().AbreAuditoria));
}

}  // namespace
}  // namespace extratostest
