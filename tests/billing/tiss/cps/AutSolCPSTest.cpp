// The record's tab "Sol. Autorização/Controle": the transfer of the requested procedures
// into the account, and the internment page's tabs by attendance type.
#include "OperacoesTISSFixture.h"

#include "billing/tiss/xTissCPS.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "reception/record/xRegistroAtendimento.h"
#include "reception/record/xRegistroAtendimentoTeste.h"
#include "support/pharmacy/xConsultamatMed2.h"

#include <QPushButton>
#include <QTest>
#include <QTabWidget>

namespace tisscpstest {
namespace {
namespace WS_UNIDADE {

// Seeds three services, so that requested rows can point at real service codes. The helpers read
// and write the tables directly, which checks the transfer by what is stored and not by what the
// grids show.
class AutSolCPS : public OperacoesTISS {
protected:
    void SetUp() override
    {
        OperacoesTISS::SetUp();
        for (const char* codigo : {"10101012", "40301630", "40302040"})
            servicos.insert(QString::fromLatin1(codigo), servico(QString::fromLatin1(codigo)));
    }

    // Adds one requested procedure to the current attendance. The defaults describe a row that can
    // be transferred; colunas carries what a test needs different, such as a denied status. A code
    // that SetUp did not create, such as 00000000, gets service 1.
    void solicitado(const QString& codigo, const QVariantMap& colunas = {})
    {
        support::insertRow(db(), "CPSAUTSOL",
                           junta({{"CODIGOCPS", codigocps}, {"CODIGOAMB", codigo}, {"QUANTSOL", 1}, {"STATUS", "Solicitado"},
                                  {"CODIGOSERV", servicos.value(codigo, 1)}},
                                 colunas));
    }

    // Counts by attendance and procedure code, so a duplicate made by the transfer shows up as 2.
    int itens(const QString& codigo)
    {
        return support::countRows(db(), QStringLiteral("CPS2"), QStringLiteral("CODIGOCPS2 = :C AND CODIGOAMB = :A"),
                                  {{"C", codigocps}, {"A", codigo}});
    }

    QMap<QString, int> servicos;

    // Expects a single matching item; use it for codes that were transferred once.
    QVariant quantidade(const QString& codigo)
    {
        return db::scalar(db(), QStringLiteral("SELECT QUANTIDADE FROM CPS2 WHERE CODIGOCPS2 = :C AND CODIGOAMB = :A"),
                          {{"C", codigocps}, {"A", codigo}});
    }
};

// Four requested rows cover the outcomes: one already in the account, one new with an authorized
// quantity, one denied and one that is a product. Only the first raises the question, and the
// answer affects that row alone.
TEST_F(AutSolCPS, transferAsksOnceForWhatTheAccountHasAndSkipsDeniedAndProducts)
{
    for (const ui::Button resposta : {ui::Button::Yes, ui::Button::No}) {
        SCOPED_TRACE(resposta == ui::Button::Yes ? "Sim" : "Não");
        abreRegistro();
        // The same code goes into the account first and into the request next, which is what
        // triggers the question.
        lanca(QStringLiteral("10101012"));
        solicitado(QStringLiteral("10101012"));
        solicitado(QStringLiteral("40301630"), {{"QUANTSOL", 2}, {"QUANTAUT", 3}});
        solicitado(QStringLiteral("40302040"), {{"STATUS", "Negado"}});
        solicitado(QStringLiteral("00000000"), {{"CODIGOMM", 55}});
        dialogs.expect(ui::Information,
                       QStringLiteral("Procedimento/Serviço: PROCEDIMENTO 10101012 já está incluso na CPS deseja cancelar a operação?"),
                       resposta, ui::Buttons{ui::Button::Yes, ui::Button::No});
        // The tab's show handler is called directly, and it comes before the click so that the
        // requested rows are loaded for the copy.
        tsCPSAutSolShow(*cad);
        cad->findChild<QPushButton*>(QStringLiteral("w_CopiaProcedimento"))->click();
        dialogs.verify();
        // The question is whether to cancel, so Yes keeps the single item already there and No
        // adds a second one.
        EXPECT_EQ(itens(QStringLiteral("10101012")), resposta == ui::Button::Yes ? 1 : 2);
        EXPECT_EQ(itens(QStringLiteral("40301630")), 1);
        // The row asks for 2 and has 3 authorized; the account receives the authorized 3.
        EXPECT_EQ(quantidade(QStringLiteral("40301630")).toInt(), 3);
        EXPECT_EQ(itens(QStringLiteral("40302040")), 0);
        // This row has the status of a transferable one; it is its CODIGOMM of 55 that keeps it
        // out.
        EXPECT_EQ(itens(QStringLiteral("00000000")), 0);
        tsCPSAutSolHide(*cad);
        EXPECT_FALSE(Dados->CPSAutSol->active());
    }
}

TEST_F(AutSolCPS, tabIsBuiltIntoTheRecordAndFollowsItsPage)
{
    abreRegistro();
    auto* grade = cad->findChild<ui::DBGrid*>(QStringLiteral("GridSolAut"));
    ASSERT_NE(grade, nullptr);
    ASSERT_NE(cad->findChild<ui::DBGrid*>(QStringLiteral("GridControle")), nullptr);
    EXPECT_EQ(grade->dataSet(), Dados->CPSAutSol);
    // Closed by hand, so that the active state checked below can only come from turning to the
    // tab.
    Dados->CPSAutSol->close();
    cad->PageControl1->setCurrentWidget(RegistroAtendimentoTeste(*cad).Tela2);
    RegistroAtendimentoTeste(*cad).PageControl3->setCurrentWidget(RegistroAtendimentoTeste(*cad).tsCPSAutSol);
    EXPECT_TRUE(Dados->CPSAutSol->active());
    // Leaving the tab must close the dataset again, without a direct call to the hide handler.
    RegistroAtendimentoTeste(*cad).PageControl3->setCurrentWidget(cad->tsGeral);
    EXPECT_FALSE(Dados->CPSAutSol->active());
}

// Picks a product through the search window and checks the row as stored: the product code is
// kept, while the procedure and service columns, which had no value, take 00000000 and 1.
TEST_F(AutSolCPS, productChosenInARowWithoutProcedureStandsAsTheNeutralService)
{
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 55}, {"A_NOME", "DIPIRONA"}, {"A_ATIVO", "S"}, {"A_CODAMB", "72140011"}});
    abreRegistro();
    tsCPSAutSolShow(*cad);
    auto* grade = cad->findChild<ui::DBGrid*>(QStringLiteral("GridSolAut"));
    ASSERT_NE(grade, nullptr);
    int abertos = 0;
    // Answers the search window whenever it opens. The counter proves which key opened it, and
    // locate puts the query on product 55 before the window closes with result 1.
    modal.answer<TConsultaMatMed2>([&](TConsultaMatMed2& c) {
        ++abertos;
        c.w_Busca->setText(QStringLiteral("DIPIRONA"));
        c.Pesquisa();
        EXPECT_TRUE(c.Query1->locate(QStringLiteral("CODIGOMM"), 55));
        return 1;
    });
    // The new row has no procedure yet, which is the condition for the neutral codes to be filled
    // in.
    Dados->CPSAutSol->append();
    grade->setSelectedIndex(2);
    QTest::keyClick(grade, Qt::Key_A);   // a letter opens nothing
    EXPECT_EQ(abertos, 0);
    QTest::keyClick(grade, Qt::Key_F1);
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT CODIGOAMB FROM CPSAUTSOL WHERE CODIGOCPS = :C"), {{"C", codigocps}}).toString(),
              QStringLiteral("00000000"));
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT CODIGOSERV FROM CPSAUTSOL WHERE CODIGOCPS = :C"), {{"C", codigocps}}).toInt(), 1);
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT CODIGOMM FROM CPSAUTSOL WHERE CODIGOCPS = :C"), {{"C", codigocps}}).toInt(), 55);
    EXPECT_TRUE(Dados->CPSAutSol->active());
}

// Types 3, 7 and 9 show the three extra tabs and the internment caption. Type 2 hides them and
// renames the page to Leito, so both the tabs and the caption must follow a change of type.
TEST_F(AutSolCPS, internmentPageTabsFollowTheType)
{
    const std::pair<int, const char*> casos[] = {{3, "Internamento - F9"}, {7, "Internamento - F9"},
                                                 {9, "Internamento - F9"}, {2, "Leito - F9"}};
    for (const auto& [tipo, legenda] : casos) {
        SCOPED_TRACE(tipo);
        abreRegistro({{"CODIGOPLA", tipo}});
        PageControl5Enter(*cad);
        const bool internacao = tipo != 2;
        // The position is looked up from the widget, so the check does not depend on the order of
        // the tabs.
        for (QWidget* aba : {cad->TabSheet8, cad->tsMedAcomp, cad->tsNutricao})
            EXPECT_EQ(cad->PageControl5->isTabVisible(cad->PageControl5->indexOf(aba)), internacao);
        EXPECT_EQ(cad->PageControl1->tabText(cad->PageControl1->indexOf(cad->TelaInternamento)), QString::fromUtf8(legenda));
    }
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisscpstest
