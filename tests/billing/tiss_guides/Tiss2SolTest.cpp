// The SP/SADT request guide for a fixture request, exported to PDF and read back page by
// page: items by kind of service and five to a page, the value column, the requesting
// company's boxes, the executing contractor and the request's own attendance.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "GuiasFixture.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "billing/autorizacao/xGanchosGuiasSolicitacao.h"
#include "billing/internacao/xImprimeGuiasSolicitacao.h"
#include "billing/tiss_guides/xFicha_Tiss2Sol.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/RenderizacaoGuardada.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Label.h"

namespace {

// Stores authorization requests with their items and prints them in two ways: `paginas` drives the
// form directly, while `pelaSolicitacao` goes through the request's own print call and its
// options. Both return one string per page.
class Tiss2Sol : public guiastest::GuiasTest {
protected:
    // The plan's code of an item comes from the account pricing.
    void ligaRegras() override { LigaRegrasItensConta(*Dados); }
    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOANA SILVA"}, {"CARTAO", "7001"}});
        // The two services differ in A_TIPO, L and R, and that type decides which page an item
        // goes to.
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 1}, {"A_CODAMB", "40301010"}, {"A_TIPO", "L"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 2}, {"A_CODAMB", "40801010"}, {"A_TIPO", "R"}});
    }
    // A request of the fixture's patient and plan; its attendance the given one (none: 0).
    int solicitacao(int cps, const QVariantMap& colunas = {})
    {
        QVariantMap c = junta({{"CONVENIO", guiastest::kConvenio}, {"CODIGOPAC", 100}, {"TIPOGUIA", 3},
                               {"MEDRESP", "1234"}, {"A_DATA", dia(QDate(2025, 3, 12))}},
                              colunas);
        // With 0 the column is left out of the insert, so the request is stored without an
        // attendance.
        if (cps)
            c.insert(QStringLiteral("CODIGOCPS"), cps);
        return support::insertRow(db(), "SOLICITAGUIA", c, QStringLiteral("NUMERO")).toInt();
    }
    void item(int numero, int servico, const QString& nome, const QVariant& valor = {})
    {
        // Despite its name, CODIGOCPS2 takes the request's number here, not an attendance. The
        // code follows the service, 1 or 2, as stored in `preparaBanco`, and an omitted value is
        // stored as null.
        support::insertRow(db(), "SOLICITAGUIA2", {{"CODIGOCPS2", numero}, {"CODIGOSERV", servico},
                                                   {"CODIGOAMB", servico == 1 ? "40301010" : "40801010"},
                                                   {"PROCEDIMENTO", nome}, {"QUANTIDADE", 1}, {"VALOR", valor}});
    }
    // The guide's pages as text.
    QStringList paginas(int numero, const std::function<void(TFicha_Tiss2Sol&)>& ajusta = {})
    {
        // The helpers that store requests and items do not commit, so it is done here, once,
        // before the form reads them.
        db().defaultTransaction().commitRetaining();
        TFicha_Tiss2Sol ficha(*Dados);
        ficha.SelecionaSolicitacao(numero);
        if (ajusta)
            ajusta(ficha);
        const QString pdf = pasta.filePath(QStringLiteral("guia.pdf"));
        ficha.exportPdf(pdf);
        QStringList p = support::pdfText(pdf).split(QLatin1Char('\f'));
        // A form feed after the last page leaves an empty piece at the end of the split. Dropping
        // it keeps the list's size equal to the number of pages; a blank page in the middle would
        // still count.
        while (!p.isEmpty() && p.last().trimmed().isEmpty())
            p.removeLast();
        return p;
    }
    // As the request form's page menu prints it.
    QStringList pelaSolicitacao(PedidoGuiaTiss pedido)
    {
        db().defaultTransaction().commitRetaining();
        // The request is a copy, so the caller's one does not receive this path and can be printed
        // again.
        pedido.arquivoPdf = pasta.filePath(QStringLiteral("pedido.pdf"));
        ImprimeTiss2Sol(*Dados, pedido);
        QStringList p = support::pdfText(pedido.arquivoPdf).split(QLatin1Char('\f'));
        while (!p.isEmpty() && p.last().trimmed().isEmpty())
            p.removeLast();
        return p;
    }
    QTemporaryDir pasta;
};

TEST_F(Tiss2Sol, cadaTipoDeServicoEmPaginaPropria)
{
    plano(9, {});
    const int n = solicitacao(atendimento());
    // The type R item is stored first but is expected on page 2, so pages do not follow the order
    // of storing. Within a page they do: HEMOGRAMA comes before GLICEMIA, which an alphabetical
    // sort would reverse.
    item(n, 2, QStringLiteral("RAIO X TORAX"));
    item(n, 1, QStringLiteral("HEMOGRAMA"));
    item(n, 1, QStringLiteral("GLICEMIA"));
    const QStringList p = paginas(n);
    ASSERT_EQ(p.size(), 2);
    EXPECT_TRUE(p[0].contains(QStringLiteral("HEMOGRAMA")) && p[0].contains(QStringLiteral("GLICEMIA")));
    EXPECT_LT(p[0].indexOf(QStringLiteral("HEMOGRAMA")), p[0].indexOf(QStringLiteral("GLICEMIA")));
    EXPECT_FALSE(p[0].contains(QStringLiteral("RAIO X")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("RAIO X TORAX")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("JOANA SILVA"))) << "the full header on every page";
    EXPECT_TRUE(p[1].contains(QRegularExpression(QStringLiteral("Pág: 2 */2"))));
}

TEST_F(Tiss2Sol, cincoItensPorPaginaEPaginaEscolhida)
{
    plano(9, {});
    const int n = solicitacao(atendimento());
    // All six are of one kind, so the page break after the fifth comes from the limit and not from
    // a change of type. The single-digit names keep EXAME1 from matching inside another name.
    for (int i = 1; i <= 6; ++i)
        item(n, 1, QStringLiteral("EXAME%1").arg(i));
    const QStringList p = paginas(n);
    ASSERT_EQ(p.size(), 2);
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(p[0].contains(QStringLiteral("EXAME%1").arg(i))) << i;
    EXPECT_FALSE(p[0].contains(QStringLiteral("EXAME6")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("EXAME6")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("Dados do Contratado Executante"))) << "the footer on every page";
    // "Página 2" of the page menu starts at the sixth item.
    PedidoGuiaTiss pedido;
    pedido.numero = n;
    // NumPagina counts the items to skip, not pages: 5 skips the first five and starts at EXAME6.
    // The page numbering starts over too, so this print is page 1 of 1.
    pedido.NumPagina = 5;
    const QStringList segunda = pelaSolicitacao(pedido);
    ASSERT_EQ(segunda.size(), 1);
    EXPECT_TRUE(segunda[0].contains(QStringLiteral("EXAME6")));
    EXPECT_FALSE(segunda[0].contains(QStringLiteral("EXAME1")));
    EXPECT_TRUE(segunda[0].contains(QRegularExpression(QStringLiteral("Pág: 1 */1"))));
}

TEST_F(Tiss2Sol, valorNaCaixa29ParaOExecutante)
{
    plano(9, {});
    const int n = solicitacao(atendimento());
    item(n, 1, QStringLiteral("HEMOGRAMA"), 1234.5);
    item(n, 1, QStringLiteral("GLICEMIA"));
    EXPECT_TRUE(paginas(n)[0].contains(QStringLiteral("29 -Quant Autoriz")));
    // The value is stored in both cases; without the parameter box 29 is the authorized quantity
    // and the value is not printed at all.
    EXPECT_FALSE(paginas(n)[0].contains(QStringLiteral("1.234,50")));
    trocaParametro(QStringLiteral("SolicitaParaExecutante"), QStringLiteral("S"));
    const QString t = paginas(n)[0];
    EXPECT_TRUE(t.contains(QStringLiteral("29 - Valor"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("HEMOGRAMA +1 +1.234,50")))) << t.toStdString();
    // GLICEMIA has no value, so its line must end after the quantity instead of showing 0,00.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("GLICEMIA +1 *\n"))));
}

TEST_F(Tiss2Sol, empresaEscolhidaECodigoUnimed)
{
    empresa({{"CNPJ", "11222333000144"}, {"RAZAOSOCIAL", "HOSPITAL CENTRAL"}});
    plano(3, {});
    const int n = solicitacao(atendimento());
    // Six items make two pages, so the chosen company's data is checked in the header of both.
    for (int i = 1; i <= 6; ++i)
        item(n, 1, QStringLiteral("EXAME%1").arg(i));
    PedidoGuiaTiss escolhida;
    escolhida.numero = n;
    escolhida.MudarEmpresa = true;
    // The keys name the boxes of the guide to overwrite: the chosen company replaces the CNPJ and
    // name stored for the hospital above.
    escolhida.rotulos.insert(QStringLiteral("w_CNPJSol"), QStringLiteral("99888777000166"));
    escolhida.rotulos.insert(QStringLiteral("RAZAOSOCIAL"), QStringLiteral("CLINICA ESCOLHIDA"));
    const QStringList p1 = pelaSolicitacao(escolhida);
    ASSERT_EQ(p1.size(), 2);
    for (const QString& p : p1) {
        EXPECT_TRUE(p.contains(QStringLiteral("99888777000166")));
        EXPECT_TRUE(p.contains(QStringLiteral("CLINICA ESCOLHIDA")));
        EXPECT_FALSE(p.contains(QStringLiteral("HOSPITAL CENTRAL")));
    }
    // Plan kind 3: the requesting professional's Unimed code, also over the chosen company.
    support::insertRow(db(), "MEDICOSOLICITANTE", {{"CREMEB", 1234}, {"NOME", "DRA. ANA REIS"}, {"UNIMED", "7"}});
    for (const QString& p : pelaSolicitacao(escolhida)) {
        EXPECT_FALSE(p.contains(QStringLiteral("99888777000166")));
        EXPECT_TRUE(p.contains(QStringLiteral("DRA. ANA REIS")));
        EXPECT_TRUE(p.contains(QStringLiteral("CRM-Conselho Regional de Medicina")));
        EXPECT_TRUE(p.contains(QStringLiteral("CLINICA ESCOLHIDA")));
    }
}

TEST_F(Tiss2Sol, contratadoExecutante)
{
    plano(9, {});
    // The contractor is on file for both requests, so the empty boxes of the first come from its
    // missing CNPJ and not from a failed lookup.
    support::insertRow(db(), "SOLICITANTE", {{"CNPJ", "55666777000188"}, {"NOME", "LABORATORIO NORTE"}, {"CNES", "7654321"}});
    const int sem = solicitacao(atendimento());
    item(sem, 1, QStringLiteral("HEMOGRAMA"));
    const int com = solicitacao(atendimento(), {{"CNPJ", "55666777000188"}});
    item(com, 1, QStringLiteral("HEMOGRAMA"));
    const QString vazio = paginas(sem)[0];
    EXPECT_FALSE(vazio.contains(QStringLiteral("55666777000188")));
    EXPECT_FALSE(vazio.contains(QStringLiteral("LABORATORIO NORTE")));
    EXPECT_FALSE(vazio.contains(QStringLiteral("7654321")));
    const QString cheio = paginas(com)[0];
    EXPECT_TRUE(cheio.contains(QStringLiteral("55666777000188")));
    EXPECT_TRUE(cheio.contains(QStringLiteral("LABORATORIO NORTE")));
    EXPECT_TRUE(cheio.contains(QStringLiteral("7654321")));
}

TEST_F(Tiss2Sol, atendimentoDaSolicitacaoSemMoverOCompartilhado)
{
    plano(9, {});
    const int outro = atendimento({{"A_GUIA", "GUIAOUTRO"}, {"TIPODOENCA", "C"}, {"TEMPODOENCA", 3},
                                   {"TEMPODOENCAUND", "M"}, {"INDICAACIDENTE", "9"}});
    const int proprio = atendimento({{"A_GUIA", "GUIAPROPRIA"}, {"TIPODOENCA", "A"}, {"TEMPODOENCA", 2},
                                     {"TEMPODOENCAUND", "D"}});
    // The shared data set is put on the other attendance before printing, so a guide that read it
    // instead of the request's own would show GUIAOUTRO and 3/M.
    Dados->PosicionaNaChave(*Dados->CPS1, outro);
    const int com = solicitacao(proprio);
    // A request without an attendance must leave those boxes empty instead of taking whatever the
    // shared data set stands on.
    const int sem = solicitacao(0);
    for (int n : {com, sem})
        for (int i = 1; i <= 6; ++i)
            item(n, 1, QStringLiteral("EXAME%1").arg(i));
    for (const QString& p : paginas(com)) {
        EXPECT_TRUE(p.contains(QStringLiteral("GUIAPROPRIA")));
        // The box joins TEMPODOENCA and its unit, here 2 and D.
        EXPECT_TRUE(p.contains(QStringLiteral("2/D")));
        EXPECT_FALSE(p.contains(QStringLiteral("GUIAOUTRO")));
    }
    const QStringList p = paginas(sem);
    ASSERT_EQ(p.size(), 2);
    for (const QString& pg : p) {
        EXPECT_FALSE(pg.contains(QStringLiteral("GUIA")) && pg.contains(QStringLiteral("GUIAOUTRO")));
        EXPECT_FALSE(pg.contains(QStringLiteral("3/M")));
        EXPECT_FALSE(pg.contains(QRegularExpression(QStringLiteral("\\b9\\b.*\\bC\\b"))));
    }
    // Neither print may move the shared data set: the caller still finds it on the attendance it
    // chose.
    EXPECT_EQ(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger(), outro);
}

// Two kinds of service on their own pages: the header, the items and the footer boxes
// render as kept (the print date and time vary by day).
TEST_F(Tiss2Sol, asPaginasRenderizamComoGuardadas)
{
    plano(9, {});
    const int n = solicitacao(atendimento());
    item(n, 2, QStringLiteral("RAIO X TORAX"));
    item(n, 1, QStringLiteral("HEMOGRAMA"), 12.5);
    // This test builds the form itself, without `paginas`, because it compares the rendered items
    // and not the PDF text. It therefore has to commit the rows on its own.
    db().defaultTransaction().commitRetaining();
    TFicha_Tiss2Sol ficha(*Dados);
    ficha.SelecionaSolicitacao(n);
    support::ComparaComRenderizacaoGuardada(support::ItensRenderizados(ficha.render(), support::SemDatasEHoras),
                                            QStringLiteral(WS_TEST_DATA_DIR "/guia_tiss2sol.txt"));
}

}  // namespace
