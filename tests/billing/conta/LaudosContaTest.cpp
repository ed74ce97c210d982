// The record's print menu "&8 - Formulários do SUS" and "&L - Capa de Prontuário": each
// entry prints its forms for the attendance on show, on the plan's company, and the
// company found is current again afterwards.
#include <QAction>
#include <QMenu>

#include "PaginasContaFixture.h"
#include "billing/conta/xLigaContaLaudos.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/report/CompositeReport.h"
#include "platform/report/PreviewWindow.h"
#include "reception/record/xRegistroAtendimento.h"

namespace paginascontatest {
namespace {

// Prints the SUS forms and the record cover from the menu and checks the text of the resulting
// documents. Each preview is answered at once and its text kept in `documentos`, so the list's
// size tells how many documents a trigger produced. The plan's company differs from the current
// one, which lets the tests see both the switch and the return.
class LaudosConta : public PaginasConta {
protected:
    void SetUp() override
    {
        PaginasConta::SetUp();
        // Connects the forms before the tests open a record.
        LigaContaLaudos();
        modal.answer<report::PreviewWindow>([this](report::PreviewWindow& w) {
            documentos.push_back(w.document().texts().join(u'\n'));
            return 0;
        });
    }
    void preparaBanco() override
    {
        PaginasConta::preparaBanco();
        support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "HOSPITAL DO PLANO"}, {"UF", "BA"}});
        // There is no WHERE, so every plan points to company 2. commitRetaining makes the rows
        // visible to other transactions.
        db::exec(db(), "UPDATE CONVENIO SET EMPRESA = 2");
        db().defaultTransaction().commitRetaining();
    }
    int empresaAtual() { return Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(); }
    std::vector<QString> documentos;
};

TEST_F(LaudosConta, theMenuPrintsTheRequestTheProcedureChangeSheetsAndTheCover)
{
    TCad_CPSConta& c = abreRegistro({{"CODIGOPLA", 3}});
    ASSERT_TRUE(c.FormulriosdoSUS1);
    EXPECT_EQ(c.FormulriosdoSUS1->title(), "&8 - Formulários do SUS");
    EXPECT_EQ(c.FormulriosdoSUS1->defaultAction(), c.LaudoAIH1);
    c.LaudoAIH1->trigger();
    ASSERT_EQ(documentos.size(), 1u);
    EXPECT_TRUE(documentos[0].contains("LAUDO PARA SOLICITAÇÃO DE AUTORIZAÇÃO"));
    EXPECT_TRUE(documentos[0].contains("HOSPITAL DO PLANO"));
    // The form names company 2, but company 1 must be current again after printing.
    EXPECT_EQ(empresaAtual(), 1);
    c.LaudoSolAutMudanaProcedimento1->trigger();
    // One trigger adds two documents, taking the count from 1 to 3: the sheets marked "1/1" and
    // "1/2".
    ASSERT_EQ(documentos.size(), 3u);
    EXPECT_TRUE(documentos[1].contains("LAUDO PARA SOLICITAÇÃO/AUTORIZAÇÃO DE MUDANÇA DE PROCEDIMENTO"));
    EXPECT_TRUE(documentos[1].contains("1/1"));
    EXPECT_TRUE(documentos[2].contains("1/2"));
    EXPECT_EQ(empresaAtual(), 1);
    c.LCapadePronturio1->trigger();
    ASSERT_EQ(documentos.size(), 4u);
    EXPECT_TRUE(documentos[3].contains(QString::number(codigocps)));
}

TEST_F(LaudosConta, theCompositeSusReportHoldsBothChangeSheets)
{
    TCad_CPSConta& c = abreRegistro({{"CODIGOPLA", 3}});
    report::CompositeReport composto;
    // The same two sheets are added to one composite report, so they come out as two pages of a
    // single document, without previews.
    composto.onAddReports = [&c](report::CompositeReport& r) { c.RelatoriosSUSAddReports(r); };
    const report::Document d = composto.render();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_TRUE(d.page(0).contains("1/1"));
    EXPECT_TRUE(d.page(1).contains("1/2"));
}

}  // namespace
}  // namespace paginascontatest
