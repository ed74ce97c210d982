// The record's admission request command on a stand-in record: the attendance's newest
// admission request printed with the typed admission date, the plan's company for the
// print and the one found afterwards, the account button off only while it prints.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "GuiasFixture.h"
#include "billing/tiss_guides/xCadCPSGuias.h"
#include "billing/tiss_guides/xProntuarioGuias.h"
#include "billing/tiss_guides/xSaidaGuiaTiss.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"

namespace {

class ProntuarioSolicitacao : public ProntuarioGuias {
public:
    explicit ProntuarioSolicitacao(QStringList& passos) : passos(passos) {}
    bool enviaImpressora() const override { return false; }
    bool prontuarioTotal() const override { return false; }
    void mostraSegundaPagina() override {}
    void focaDataSaida() override {}
    void focaGuia() override {}
    void habilitaContaMedica() override { passos << QStringLiteral("liga"); }
    void desabilitaContaMedica() override { passos << QStringLiteral("desliga"); }
    void perguntaDarAlta() override {}
    // A reference, because the record lives only inside roda() while the steps are checked after
    // it returns; the list must outlive the record.
    QStringList& passos;
};

class CadCPSSolicitaInternacao : public guiastest::GuiasTest {
protected:
    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOANA SILVA"}});
        support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "CLINICA DOIS"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 1}, {"A_CODAMB", "30725011"}, {"A_TIPO", "P"}});
    }
    void SetUp() override
    {
        GuiasTest::SetUp();
        // The company is read here, during the print, since the command puts the earlier one back
        // before it returns. One file name is enough: impressa keeps the text of the latest print.
        SaidaGuiaTiss() = [this](report::Report& guia, bool) {
            passos << QStringLiteral("imprime");
            empresaNaImpressao = Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger();
            const QString pdf = pasta.filePath(QStringLiteral("g.pdf"));
            guia.exportPdf(pdf);
            impressa = support::pdfText(pdf);
        };
    }
    void TearDown() override
    {
        // Cleared while the fixture still exists, because the lambda writes to its members.
        SaidaGuiaTiss() = nullptr;
        GuiasTest::TearDown();
    }
    // Adds a request with one item and returns its number. The number is generated by the insert,
    // and the item row points to it through CODIGOCPS2, which here holds the request's NUMERO and
    // not the attendance's code. The free text in procedimento is what the tests look for in the
    // printed guide.
    int pedido(int cps, int tipo, const QString& procedimento)
    {
        const int n = support::insertRow(db(), "SOLICITAGUIA", {{"CONVENIO", guiastest::kConvenio}, {"CODIGOPAC", 100},
                                                               {"TIPOGUIA", tipo}, {"CODIGOCPS", cps}},
                                         QStringLiteral("NUMERO")).toInt();
        support::insertRow(db(), "SOLICITAGUIA2", {{"CODIGOCPS2", n}, {"CODIGOSERV", 1}, {"CODIGOAMB", "30725011"},
                                                   {"PROCEDIMENTO", procedimento}, {"QUANTIDADE", 1}});
        return n;
    }
    // Runs the command as the screen would, after committing the rows and moving to company 1.
    // Dialog answers must be queued before this call, as the command asks for the date while it
    // runs.
    void roda()
    {
        db().defaultTransaction().commitRetaining();
        Dados->MudaEmpresa(1);
        ProntuarioSolicitacao p(passos);
        TCad_CPSGuias(*Dados, p).BSolicitacaodeInternaaoTISS1Click();
    }
    QStringList passos;
    int empresaNaImpressao = 0;
    QString impressa;
    QTemporaryDir pasta;
};

// Four requests, one right answer. Types 1 and 2 of this attendance compete and the later one,
// type 2, wins. The type 3 request is newer but of a kind the command leaves out, and the last one
// is newer still but belongs to the other attendance. Picking simply the newest row would fail
// here.
TEST_F(CadCPSSolicitaInternacao, solicitacaoMaisRecenteDoAtendimento)
{
    plano(9, {}, {{"EMPRESA", 2}});
    const int outro = atendimento({{"ESPECIALIDADE", "1"}});
    const int cps = atendimento({{"ESPECIALIDADE", "1"}, {"A_DATAFAT", dia(QDate(2025, 3, 12))}});
    pedido(cps, 1, QStringLiteral("PRIMEIRO PEDIDO"));
    pedido(cps, 2, QStringLiteral("PRORROGACAO PEDIDA"));
    pedido(cps, 3, QStringLiteral("EXAME AMBULATORIAL"));
    pedido(outro, 1, QStringLiteral("DE OUTRO PACIENTE"));
    // Two days after the attendance's own date of 12/03/2025, so finding 14/03/2025 in the guide
    // shows that the typed date was used.
    dialogs.expectInput(QStringLiteral("Data"), QStringLiteral("14/03/2025"));
    roda();
    dialogs.verify();
    ASSERT_FALSE(impressa.isEmpty());
    EXPECT_TRUE(impressa.contains(QStringLiteral("PRORROGACAO PEDIDA")));
    EXPECT_FALSE(impressa.contains(QStringLiteral("PRIMEIRO PEDIDO")));
    EXPECT_FALSE(impressa.contains(QStringLiteral("EXAME AMBULATORIAL")));
    EXPECT_FALSE(impressa.contains(QStringLiteral("DE OUTRO PACIENTE")));
    EXPECT_TRUE(impressa.contains(QStringLiteral("14/03/2025")));
    // The plan's company 2 heads the guide while it prints, and company 1 is current again
    // afterwards.
    EXPECT_EQ(empresaNaImpressao, 2);
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
    // The button goes off before the print and back on after it; a missing or misplaced step
    // changes this list.
    EXPECT_EQ(passos, (QStringList{QStringLiteral("desliga"), QStringLiteral("imprime"), QStringLiteral("liga")}));
}

// The attendance has no request of its own, but another one does. The guide still prints, with the
// date left blank, and must not borrow the other attendance's request.
TEST_F(CadCPSSolicitaInternacao, semSolicitacaoOsCamposDoPedidoVazios)
{
    plano(9, {});
    const int outro = atendimento({{"ESPECIALIDADE", "1"}});
    pedido(outro, 1, QStringLiteral("DE OUTRO PACIENTE"));
    atendimento({{"ESPECIALIDADE", "1"}});
    dialogs.expectInput(QStringLiteral("Data"), QString());
    roda();
    ASSERT_FALSE(impressa.isEmpty());
    EXPECT_FALSE(impressa.contains(QStringLiteral("DE OUTRO PACIENTE")));
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
}

// The attendance is created without a specialty, so the check fails even though a request exists.
// The empty step list shows that the command stops before it touches the account button, and no
// date answer is queued because the prompt is not reached.
TEST_F(CadCPSSolicitaInternacao, semEspecialidadeNadaImprime)
{
    plano(9, {});
    pedido(atendimento(), 1, QStringLiteral("PEDIDO"));
    dialogs.expect(ui::Error, QStringLiteral("Não é possivel a Impressão sem a Especialidade\rFavor Preencher o Campo Especialidade"));
    roda();
    dialogs.verify();
    EXPECT_TRUE(impressa.isEmpty());
    EXPECT_TRUE(passos.isEmpty());
}

}  // namespace
