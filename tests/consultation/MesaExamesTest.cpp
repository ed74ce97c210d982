// The exam requests printed from the desk: what counts as printable, the type filter
// given back, the requesting professional, and the main requested procedure.
#include <QCheckBox>
#include <QTabWidget>

#include "MesaFixture.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "data/xLaudosQuadro.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

// Checks what the desk hands to the exam print by replacing the print and type-choice hooks: one
// stores each print request in impressos, the other answers with the current value of tipo.
// Requests are written straight into CPS6 with pedido(), after which mesaNosExames builds the desk
// and reopens the list. The user defined here is not the one at the desk and is linked to another
// professional, so the tests can tell whose name reaches the print.
constexpr int kUsuarioPedidos = 77;

class MesaExames : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        support::insertRow(db(), "USUARIOS", {{"CODIGO", kUsuarioPedidos}, {"A_NOME", "DRA BEATRIZ"}, {"ATIVO", "S"},
                                              {"MEDICO", kOutroMedico}});
        laboratorio = servico("40304361", "E");
        raioX = servico("40805018", "R");
        // The services come first because the tests need their keys for CPS6, and the attendance
        // must exist before posiciona can make it current.
        codigocps = atendimento({{"CODIGOPLA", 2}});
        posiciona(codigocps);
        Ganchos_CPSMed().ImprimeExames = [this](TCad_CPSMed&, const PedidoImpressaoExames& p) { impressos.append(p); };
        Ganchos_CPSMed().EscolheTipoExame = [this](TCad_CPSMed&) { return tipo; };
    }
    void TearDown() override
    {
        // The procedure picker is not owned by the fixture, so it is destroyed here, before the
        // base class takes down the rest.
        DestroiConsultaProc();
        MesaTest::TearDown();
    }
    // The key is read back by code, so a code may be registered only once in a test.
    int servico(const char* codigo, const char* tipoServico)
    {
        support::insertRow(db(), "SERVICOS", {{"A_CODAMB", codigo}, {"A_NOME", "EXAME"}, {"A_TIPO", tipoServico}});
        return db::scalar(db(), "SELECT CODIGOSERV FROM SERVICOS WHERE A_CODAMB = :C", {{"C", codigo}}).toInt();
    }
    void pedido(int servico, const char* tipoPedido, const char* selecao, int usuario = kUsuarioPedidos)
    {
        support::insertRow(db(), "CPS6", {{"CODIGOCPS6", codigocps}, {"CODIGOSERV", servico}, {"TIPO", tipoPedido},
                                          {"SELECAO", selecao}, {"USER1", usuario}},
                           "SEQUENCIA");
    }
    // The requests were inserted by SQL, so CPS6 is reopened once the attendance is current;
    // otherwise the list could still lack them.
    TCad_CPSMed& mesaNosExames()
    {
        TCad_CPSMed& m = criaMesa();
        posiciona(codigocps);
        Dados->CPS6->close();
        Dados->CPS6->open();
        return m;
    }
    int codigocps = 0, laboratorio = 0, raioX = 0;
    QString tipo = "T";
    QList<PedidoImpressaoExames> impressos;
};

TEST_F(MesaExames, onlyOutsideRequestsChosenForPrintingCountAndTheListComesBackWhole)
{
    pedido(laboratorio, "E", "S");
    pedido(laboratorio, "I", "S");
    TCad_CPSMed& m = mesaNosExames();
    // The type filter is written into this line of the query, so its text is kept to prove that it
    // is given back after a print that found nothing.
    const QString linha = Dados->CPS6->sql().line(3);
    // Both requests are for a service of type E, so filtering by R leaves no row to print.
    tipo = "R";
    dialogs.expect(ui::Error, "Não Existem Exames Externos para Imprimir");
    m.ExamesClick();
    dialogs.verify();
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_EQ(Dados->CPS6->sql().line(3), linha);
    EXPECT_EQ(Dados->CPS6->recordCount(), 2);

    // The internal one alone is not printable either.
    db::exec(db(), "DELETE FROM CPS6 WHERE TIPO = 'E'");
    // T lets every type through, so here only the internal kind of the remaining request can stop
    // the print.
    tipo = "T";
    dialogs.expect(ui::Error, "Não Existem Exames Externos para Imprimir");
    m.ExamesClick();
    dialogs.verify();
    EXPECT_TRUE(impressos.isEmpty());
}

TEST_F(MesaExames, theRequestsAuthorIsTheProfessionalOfTheUserWhoMadeThem)
{
    pedido(raioX, "E", "S");
    // The second request has another author, another type and no print mark, so it must not
    // influence the professional reported for the X-ray.
    pedido(laboratorio, "E", "N", kUsuario);
    TCad_CPSMed& m = mesaNosExames();
    tipo = "R";
    m.ExamesClick();   // the first request is outside: no pause is offered
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos[0].MedRespon, QString::number(kOutroMedico));
    EXPECT_EQ(impressos[0].Tipo, "R");
    EXPECT_EQ(int(impressos[0].NUMCPS), codigocps);
    EXPECT_EQ(impressos[0].NotaMed, 0);
    EXPECT_TRUE(impressos[0].arquivoPDF.isEmpty());
    EXPECT_EQ(Dados->CPS6->recordCount(), 2);   // the whole list again
}

TEST_F(MesaExames, anInternalFirstRequestOffersThePause)
{
    pedido(laboratorio, "I", "N");
    pedido(raioX, "E", "S");
    TCad_CPSMed& m = mesaNosExames();
    // Answering No means no pause, and the print goes on with the outside request, which is why
    // one print is still recorded.
    dialogs.expect(ui::Warning,
                   "Deseja dá uma pausa no atendimento para\rrealização do exames ou para o Paciente\rtomar alguma medicação?",
                   ui::Button::No);
    m.ExamesClick();
    dialogs.verify();
    EXPECT_EQ(impressos.size(), 1);
}

TEST_F(MesaExames, theFirstReprintBeforeTheTypeDialogPrintsEveryType)
{
    pedido(laboratorio, "E", "S");
    // Without the hook no type can be chosen, so the reprint has to fall back on T by itself.
    Ganchos_CPSMed().EscolheTipoExame = nullptr;
    TCad_CPSMed& m = mesaNosExames();
    m.SolicitExtcRel1Click();
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos[0].Tipo, "T");
    EXPECT_EQ(impressos[0].MedRespon, QString::number(kOutroMedico));
}

TEST_F(MesaExames, cancellingTheMainProcedurePickerLeavesItUnchanged)
{
    db::exec(db(), "UPDATE CPS1 SET SOLICITADO1 = '0301010072' WHERE CODIGOCPS = :C", {{"C", codigocps}});
    TCad_CPSMed& m = mesaNosExames();
    // The picker is closed as rejected. The code must survive, and CPS1 must not be left in edit.
    modal.result<TConsultaProc>(QDialog::Rejected);
    m.BotaoCodPrincipalClick();
    EXPECT_EQ(Dados->CPS1->field("SOLICITADO1").asString(), "0301010072");
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
}

// Stands in for the reports board and only notes the patient code it is asked to load. The list is
// static because the desk creates the board through the factory and the test never holds the
// instance.
class QuadroLaudosTeste : public LaudosQuadro {
public:
    using LaudosQuadro::LaudosQuadro;
    void LoadLaudo(const QString& codigopac) override { carregados << codigopac; }
    static inline QStringList carregados;
};

TEST_F(MesaExames, theEarlierReportsTabLoadsThePatientsReports)
{
    // The factory is global, so the earlier one is kept and put back before the checks run. The
    // replacement is installed before the desk is built.
    auto fabricaAntes = FabricaLaudosQuadro();
    FabricaLaudosQuadro() = [](QWidget* pai) -> LaudosQuadro* { return new QuadroLaudosTeste(pai); };
    QuadroLaudosTeste::carregados.clear();
    TCad_CPSMed& m = mesaNosExames();
    m.PageControl4()->setCurrentWidget(m.tsLaudo());
    m.PageControl4()->setCurrentWidget(m.tsSolicitacao());
    FabricaLaudosQuadro() = fabricaAntes;
    // Exactly one entry is expected: opening the reports tab loads once, and going back to the
    // request tab must not load again.
    EXPECT_EQ(QuadroLaudosTeste::carregados, QStringList{QString::number(kPaciente)});
    EXPECT_FALSE(m.LCPS1()->active());
}

}  // namespace WS_UNIDADE
}  // namespace
