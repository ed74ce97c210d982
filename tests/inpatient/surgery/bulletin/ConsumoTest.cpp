// "Consumo": kits posted into the bulletin's treatment period, the keys of its grids
// and the shared datasets' order put back when the tab is left.
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "BoletimFixture.h"
#include "consultation/xLancaKit.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"

namespace boletimtest {
namespace {

// Posts kit 5 into treatment period 41 of attendance 700 and counts the procedures in INTER3 and
// the materials in INTER32. New items take their keys from the current row of the shared Inter2,
// so the set-up places CPS1, reopens Inter2 and activates the desk before it shows the tab. Some
// tests go through the kit selection form and others pass a request straight to
// LancaKitInternacao. The rest check the grid keys and that the sort order given to the shared
// queries is undone on leaving the tab.
constexpr int kKitInternacao = 5;
constexpr int kPeriodo = 41;

class Consumo : public BoletimTest {
protected:
    void SetUp() override
    {
        BoletimTest::SetUp();
        // What the account rules give every new item of a period and its price (they live
        // with billing); an item left without professional takes 0.
        for (db::DataSet* itens : {Dados->Inter3, Dados->Inter32}) {
            TDados::Encadeia(itens->afterInsert, [](db::DataSet& ds) {
                // The keys are copied from the period Inter2 stands on at that moment, so an item
                // lands in the wrong stay if Inter2 was not moved first.
                for (const char* c : {"CODIGOINT", "TRATAMENTO"})
                    ds.field(c).setValue(Dados->Inter2->field(c).value());
                ds.field("A_DATA").setValue(agora());
                ds.field("A_HORA").setValue(QDateTime(QDate(1899, 12, 30), QTime(14, 30)));
                ds.field("CODIGO").setValue(1);
                // One hook serves both datasets; these four defaults are meant for procedures
                // only. A procedure that the kit gives no professional therefore keeps 0.
                if (&ds == Dados->Inter3) {
                    ds.field("A_CODMOE").setValue(1);
                    ds.field("VALOR").setValue(0);
                    ds.field("CODIGOSERV").setValue(0);
                    ds.field("A_MEDICOS").setValue(0);
                }
            });
        }
        db::exec(db(), "UPDATE CPS1 SET MEDRESP = :M WHERE CODIGOCPS = :C", {{"M", kMedico}, {"C", kAtendimento}});
        // The period is on plan 20, which decides which PACOTE3 rows of the kit apply.
        periodo(kAtendimento, kPeriodo, 6, {{"CONVENIO", 20}});
        for (int m : {11, 12})
            support::insertRow(db(), "MATMED", {{"CODIGOMM", m}, {"A_NOME", QString("PRODUTO %1").arg(m)}, {"A_ATIVO", "S"}});
        support::insertRow(db(), "PACOTE1", {{"PACOTE", kKitInternacao}, {"NOME", "KIT PARTO"}, {"ATIVO", "S"}});
        support::insertRow(db(), "PACOTE2", {{"PACOTE", kKitInternacao}, {"CODIGO", 11}, {"QUANTIDADE", 3}});
        support::insertRow(db(), "PACOTE2", {{"PACOTE", kKitInternacao}, {"CODIGO", 12}, {"QUANTIDADE", 1}});
        // One posting gives two procedures: this one for plan 20 and 60023066, which has no plan.
        // The row of plan 21 must be skipped.
        support::insertRow(db(), "PACOTE3", {{"PACOTE", kKitInternacao}, {"CONVENIO", 20}, {"CODIGOAMB", "31309127"}, {"QUANTIDADE", 1}});
        support::insertRow(db(), "PACOTE3", {{"PACOTE", kKitInternacao}, {"CONVENIO", 21}, {"CODIGOAMB", "31309135"}, {"QUANTIDADE", 1}});
        support::insertRow(db(), "PACOTE4", {{"PACOTE", kKitInternacao}, {"CODIGOAMB", "60023066"}, {"QUANTIDADE", 2}});
        db().defaultTransaction().commitRetaining();
        boletim();
        Dados->PosicionaNaChave(*Dados->CPS1, kAtendimento);
        // The period was inserted by direct SQL, so Inter2 is reopened to read it, after CPS1 has
        // been placed on its attendance.
        Dados->Inter2->close();
        Dados->Inter2->open();
        mesa->FormActivate();
        mesa->PageBoletim->setCurrentWidget(mesa->TabConsumo);
    }

    int itens(const char* tabela, const QString& condicao = "1 = 1", const QVariantMap& valores = {})
    {
        return support::countRows(db(), tabela, "CODIGOINT = :CI AND TRATAMENTO = :T AND " + condicao,
                                  junta({{"CI", kAtendimento}, {"T", kPeriodo}}, valores));
    }

    // A `medico` of 0 means that no professional was typed: the plan's procedure then takes 30 and
    // the PACOTE4 one stays at 0.
    lancakit::PedidoKit pedido(int vezes = 1, int medico = 0)
    {
        lancakit::PedidoKit p;
        p.pacote = kKitInternacao;
        p.vezes = vezes;
        p.medico = medico;
        p.data = QDateTime(QDate(2026, 3, 5), QTime(0, 0));
        return p;
    }
};

TEST_F(Consumo, aKitPostedTwiceThroughTheDialogPostsEachRowTwice)
{
    modal->answer<TConsulta>([](TConsulta& c) {
        // The panel with the date and the number of kits shows only when the form is opened to
        // post; it is hidden again at the end because the same form serves other searches.
        EXPECT_TRUE(c.pnLanca->isVisibleTo(&c));
        EXPECT_EQ(c.meLanca->text(), QDate::currentDate().toString("dd/MM/yyyy"));
        c.Query1->locate("PACOTE", kKitInternacao);
        c.edKit->setValue(2);
        c.meLanca->setText("05/03/2026");
        return 1;
    });
    mesa->SpeedButton38Click();
    // Two kits make two rows of 3 each, not one row of 6.
    EXPECT_EQ(itens("INTER32", "CODIGOMM = 11 AND QUANTIDADE = 3"), 2);
    EXPECT_EQ(itens("INTER32", "CODIGOMM = 12"), 2);
    EXPECT_EQ(itens("INTER3", "CODIGOAMB = '31309127'"), 2);
    EXPECT_EQ(itens("INTER3", "CODIGOAMB = '60023066' AND QUANTIDADE = 2"), 2);
    EXPECT_FALSE(Consulta->pnLanca->isVisibleTo(Consulta));
}

// The bulletin stays open while the main window picks another patient: coming back, the
// kit the user posts goes into the bulletin's own stay's period (read from a second
// attachment), and the other patient's stay gets nothing.
TEST_F(Consumo, aKitPostedAfterTheMainWindowPickedAnotherPatientGoesIntoTheBulletinsPeriod)
{
    // The other stay gets an open period on the same plan, so a misplaced kit would have somewhere
    // to land and the zero counts below mean something.
    periodo(kOutroAtendimento, 42, 6, {{"CONVENIO", 20}});
    db().defaultTransaction().commitRetaining();
    Dados->PosicionaNaChave(*Dados->CPS1, kOutroAtendimento);
    modal->answer<TConsulta>([](TConsulta& c) {
        EXPECT_TRUE(c.Query1->locate("PACOTE", kKitInternacao));
        return 1;
    });
    QTest::mouseClick(mesa->SpeedButton38, Qt::LeftButton);
    auto outra = secondConnection();
    const auto conta = [&](const char* tabela, int estadia) {
        return db::scalar(*outra, QString("SELECT COUNT(*) FROM %1 WHERE CODIGOINT = :C").arg(tabela), {{"C", estadia}})
            .toInt();
    };
    EXPECT_EQ(conta("INTER3", kAtendimento), 2);
    EXPECT_EQ(conta("INTER32", kAtendimento), 2);
    EXPECT_EQ(conta("INTER3", kOutroAtendimento), 0);
    EXPECT_EQ(conta("INTER32", kOutroAtendimento), 0);
}

TEST_F(Consumo, rowsOfAnotherPlanAreSkippedAndRowsForEveryPlanAlwaysPosted)
{
    mesa->LancaKitInternacao(pedido());
    EXPECT_EQ(itens("INTER3", "CODIGOAMB = '31309135'"), 0);
    EXPECT_EQ(itens("INTER3", "CODIGOAMB = '31309127' AND A_MEDICOS = :M", {{"M", kMedico}}), 1);
    EXPECT_EQ(itens("INTER3", "CODIGOAMB = '60023066'"), 1);
    // The procedure without a plan does not inherit the responsible professional, unlike the
    // plan's own row above.
    EXPECT_EQ(itens("INTER3", "CODIGOAMB = '60023066' AND A_MEDICOS = 0"), 1);
}

TEST_F(Consumo, aTypedProfessionalGoesOnEveryProcedure)
{
    mesa->LancaKitInternacao(pedido(1, kOutroMedico));
    // The typed professional replaces both 30 and the 0 that the row without a plan would
    // otherwise keep.
    EXPECT_EQ(itens("INTER3", "A_MEDICOS = :M", {{"M", kOutroMedico}}), 2);
}

TEST_F(Consumo, materialItemsCarryThePanelsDate)
{
    mesa->LancaKitInternacao(pedido());
    // The hook dates new items 10 March at 14:30, so 5 March can only come from the request.
    EXPECT_EQ(itens("INTER32", "A_DATA = :D", {{"D", QDateTime(QDate(2026, 3, 5), QTime(0, 0))}}), 2);
}

TEST_F(Consumo, aRefusedProcedureOfThePlanIsReportedAndTheOthersPost)
{
    TDados::Encadeia(Dados->Inter3->beforePost, [](db::DataSet& ds) {
        if (ds.field("CODIGOAMB").asString() == "31309127")
            throw db::Abort();
    });
    // A single refusal turns the report into a full list, in posting order: materials, the plan's
    // procedures, then those without a plan.
    dialogs.expect(ui::Error, QString::fromUtf8("Codigo Mat/Med: 11 incluido\rCodigo Mat/Med: 12 incluido\r"
                                                "Codigo 31309127 não incluido\rCodigo 60023066 incluido\r"
                                                "Favor Verificar"));
    mesa->LancaKitInternacao(pedido());
    EXPECT_EQ(itens("INTER3", "CODIGOAMB = '31309127'"), 0);
    EXPECT_EQ(itens("INTER3", "CODIGOAMB = '60023066'"), 1);
    EXPECT_EQ(itens("INTER32"), 2);
    // The refused insert must be cancelled, or the next procedure would start on a dataset still
    // being edited.
    EXPECT_EQ(Dados->Inter3->state(), db::State::Browse);
}

TEST_F(Consumo, ctrlInsertWhileAnItemIsEditedDoesNothing)
{
    mesa->PageConsumo->setCurrentWidget(mesa->TabHonorarios);
    Dados->Inter3->append();
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Insert, Qt::ControlModifier);
    QCoreApplication::sendEvent(mesa->DBGridInter3, &tecla);
    // The pending insert is neither posted nor cancelled by the key.
    EXPECT_EQ(Dados->Inter3->state(), db::State::Insert);
    Dados->Inter3->cancel();
    EXPECT_EQ(itens("INTER32"), 0);
}

TEST_F(Consumo, theBulletinsSortHoldsOnItsTabAndIsPutBackWhenLeft)
{
    // The query texts are kept to compare on leaving, since other screens use the same datasets
    // and rely on their own order.
    const QStringList antes = Dados->Inter3->sql().lines();
    const QStringList antes32 = Dados->Inter32->sql().lines();
    mesa->DBGridInter3TitleClick(0);
    EXPECT_EQ(Dados->Inter3->sql().line(5), "ORDER BY Inter3.A_DATA, Inter3.A_HORA");
    EXPECT_EQ(Dados->Inter3->sql().line(6), "DESC");
    mesa->DBGridInter3TitleClick(0);
    EXPECT_EQ(Dados->Inter3->sql().line(6), "ASC");
    mesa->DBGrid32TitleClick(3);
    EXPECT_EQ(Dados->Inter32->sql().line(5), "ORDER BY MatMed.A_CODAMB, MatMed.A_NOME");
    // Changing the query text needs the dataset closed, so it must have been opened again
    // afterwards.
    EXPECT_TRUE(Dados->Inter32->active());
    mesa->PageBoletim->setCurrentWidget(mesa->TabLaudos);
    EXPECT_EQ(Dados->Inter3->sql().lines(), antes);
    EXPECT_EQ(Dados->Inter32->sql().lines(), antes32);
}

TEST_F(Consumo, enterWalksTheTypedColumnsAndPostsOnTheLast)
{
    ui::DBGrid& g = *mesa->DBGrid32;
    Dados->Inter32->append();
    Dados->Inter32->field("CODIGOMM").setAsInteger(11);
    Dados->Inter32->field("QUANTIDADE").setAsInteger(1);
    g.setSelectedIndex(2);   // CODIGOMM
    TBoletimCirurgico::EnterNaGrade(g);
    EXPECT_EQ(g.selectedIndex(), 5);   // past the read-only code and name to QUANTIDADE
    g.setSelectedIndex(8);             // A_MEDICOS; NOMEMEDICO read-only, the unit hidden
    TBoletimCirurgico::EnterNaGrade(g);
    EXPECT_EQ(Dados->Inter32->state(), db::State::Browse);
    EXPECT_EQ(itens("INTER32"), 1);
    EXPECT_EQ(g.selectedIndex(), 0);
    // The item is posted and nothing is being edited any more, so Enter leaves the cursor where it
    // is.
    g.setSelectedIndex(11);
    TBoletimCirurgico::EnterNaGrade(g);
    EXPECT_EQ(g.selectedIndex(), 11);
}

TEST_F(Consumo, theCommandsOfMissingDesksAreDisabled)
{
    EXPECT_FALSE(mesa->SpeedButton40->isEnabled());
    EXPECT_FALSE(mesa->SpeedButton45->isEnabled());
}

}  // namespace
}  // namespace boletimtest
