// The admission request guide for a fixture request, exported to PDF and read back: the
// blank mode, the caller's company boxes, the materials over several pages, the pages by
// kind of service, the request-only mode, the titles and the admission type.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "GuiasFixture.h"
#include "billing/autorizacao/xGanchosGuiasSolicitacao.h"
#include "billing/internacao/xImprimeGuiasSolicitacao.h"
#include "billing/tiss_guides/x_FichaTissSolInternacao.h"
#include "core/xPrograma.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/RenderizacaoGuardada.h"
#include "fixtures/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

namespace {

// Builds a request row by row, prints the guide to a PDF in a temporary directory and checks the
// text that comes back. A test calls solicitacao() for the request, hangs items on the returned
// number with procedimento() and material(), and commits before anything is printed. From there it
// either goes through the printing entry point with pelaSolicitacao(), or builds the form itself,
// selects the request and exports it with texto(). Both helpers return one string per page, so a
// list index is a page and the list size is the page count.
class TissSolInternacao : public guiastest::GuiasTest {
protected:
    // The two services differ in A_TIPO, "P" and "L", and the tests of pages by kind of service
    // depend on that difference.
    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOANA SILVA"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 1}, {"A_CODAMB", "30725011"}, {"A_TIPO", "P"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 2}, {"A_CODAMB", "40301010"}, {"A_TIPO", "L"}});
    }
    void SetUp() override
    {
        GuiasTest::SetUp();
        empresa({{"CNPJ", "11222333000144"}, {"RAZAOSOCIAL", "HOSPITAL CENTRAL"}, {"CNES", "1112223"}});
        plano(9, {});
    }
    // Takes extra columns for the request, plus one special key: "CPS1" holds a nested map of
    // columns for the attendance row, which is created first because the request needs its code.
    // Returns the NUMERO of the inserted request, which the other helpers take as their first
    // argument.
    int solicitacao(const QVariantMap& colunas = {})
    {
        const int cps = atendimento(colunas.value(QStringLiteral("CPS1")).toMap());
        QVariantMap c = junta({{"CONVENIO", guiastest::kConvenio}, {"CODIGOPAC", 100}, {"TIPOGUIA", 1},
                               {"CODIGOCPS", cps}, {"A_DATA", dia(QDate(2025, 3, 12))}},
                              colunas);
        // The nested map is no column of SOLICITAGUIA, so it has to be gone before the insert.
        c.remove(QStringLiteral("CPS1"));
        return support::insertRow(db(), "SOLICITAGUIA", c, QStringLiteral("NUMERO")).toInt();
    }
    // CODIGOCPS2 receives the request number, not the attendance code. Service 1 gets the code of
    // the "P" service and any other value the code of the "L" one, so a third service would need
    // its own branch here. The quantity is fixed at 3, which tituloETipoDeInternacao expects in
    // w_QtdeSol.
    void procedimento(int numero, int servico, const QString& nome)
    {
        support::insertRow(db(), "SOLICITAGUIA2", {{"CODIGOCPS2", numero}, {"CODIGOSERV", servico},
                                                   {"CODIGOAMB", servico == 1 ? "30725011" : "40301010"},
                                                   {"PROCEDIMENTO", nome}, {"QUANTIDADE", 3}});
    }
    // Inserts both the catalogue row and its line on the request. The name is built from the code,
    // 507 giving MATERIAL507, so a test can tell on which page a given material landed.
    void material(int numero, int codigo)
    {
        support::insertRow(db(), "MATMED", {{"CODIGOMM", codigo}, {"A_NOME", QStringLiteral("MATERIAL%1").arg(codigo)},
                                            {"A_CODAMB", "70000000"}});
        support::insertRow(db(), "SOLICITAGUIAMM", {{"SOLICITAGUIA", numero}, {"CODIGOMM", codigo}, {"QUANTIDADE", 1},
                                                    {"VALOR", 10}});
    }
    // Each call writes over the same guia.pdf, so exporting one form twice reads back the second
    // output, not the first.
    QStringList texto(report::Report& ficha)
    {
        const QString pdf = pasta.filePath(QStringLiteral("guia.pdf"));
        ficha.exportPdf(pdf);
        QStringList p = support::pdfText(pdf).split(QLatin1Char('\f'));
        // Text that ends in a form feed splits into one extra empty element. Dropping blank
        // elements from the end keeps size() equal to the number of printed pages; a blank page in
        // the middle would still count, one at the end would not.
        while (!p.isEmpty() && p.last().trimmed().isEmpty())
            p.removeLast();
        return p;
    }
    // As the request form prints it.
    QStringList pelaSolicitacao(PedidoGuiaTiss pedido)
    {
        // Makes the inserted rows visible to other transactions while the test's own transaction
        // stays usable for further inserts.
        db().defaultTransaction().commitRetaining();
        pedido.arquivoPdf = pasta.filePath(QStringLiteral("pedido.pdf"));
        ImprimeTissSolInternacao(*Dados, pedido);
        QStringList p = support::pdfText(pedido.arquivoPdf).split(QLatin1Char('\f'));
        while (!p.isEmpty() && p.last().trimmed().isEmpty())
            p.removeLast();
        return p;
    }
    // The directory and the PDFs in it are deleted when the fixture object is destroyed, so
    // nothing carries over between tests.
    QTemporaryDir pasta;
};

TEST_F(TissSolInternacao, emBrancoEDigitado)
{
    const int n = solicitacao();
    procedimento(n, 1, QStringLiteral("ARTROPLASTIA"));
    PedidoGuiaTiss pedido;
    pedido.numero = n;
    // Typed values are keyed by the name of the label they replace. The leading asterisk is a
    // marker that must not reach the paper: "*4455" has to print as "4455", hence the paired
    // checks with and without it.
    pedido.rotulos.insert(QStringLiteral("nomecontratadosol"), QStringLiteral("*CLINICA DIGITADA"));
    pedido.rotulos.insert(QStringLiteral("w_CNPJ"), QStringLiteral("*4455"));
    const QString t = pelaSolicitacao(pedido).join(QString());
    EXPECT_TRUE(t.contains(QStringLiteral("CLINICA DIGITADA")));
    EXPECT_FALSE(t.contains(QStringLiteral("*CLINICA"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("*4455")));
    EXPECT_TRUE(t.contains(QStringLiteral("4455")));
    // The typed labels are still in the request object for this second print, so their absence
    // shows that blank mode leaves them out, and not that they were never supplied.
    pedido.emBranco = true;
    const QString b = pelaSolicitacao(pedido)[0];
    EXPECT_FALSE(b.contains(QStringLiteral("CLINICA DIGITADA")));
    EXPECT_FALSE(b.contains(QStringLiteral("4455")));
    // Boxes 48 to 50 still show the company; 14 and 20, 21 do not.
    EXPECT_EQ(b.count(QStringLiteral("11222333000144")), 1);
    EXPECT_EQ(b.count(QStringLiteral("HOSPITAL CENTRAL")), 1);
    EXPECT_EQ(b.count(QStringLiteral("1112223")), 1);
    EXPECT_TRUE(b.contains(QStringLiteral("JOANA SILVA")));
    EXPECT_TRUE(b.contains(QStringLiteral("ARTROPLASTIA")));
}

// The record tab's copy: the request chosen by number, the initials only when given.
TEST_F(TissSolInternacao, copiaDoProntuarioComRubricaSoQuandoDada)
{
    const int n = solicitacao();
    procedimento(n, 1, QStringLiteral("ARTROPLASTIA"));
    db().defaultTransaction().commitRetaining();
    QImage rubrica(20, 10, QImage::Format_RGB32);
    rubrica.fill(Qt::black);
    // With a real image the signature picture is enabled and keeps its proportions, since stretch
    // is off.
    std::unique_ptr<TFicha_TissSolInternacao> guia = GuiaSolicitacaoDoProntuario(*Dados, n, rubrica);
    EXPECT_TRUE(guia->Assinatura->enabled);
    EXPECT_FALSE(guia->Assinatura->stretch);
    EXPECT_TRUE(texto(*guia).join(QString()).contains(QStringLiteral("ARTROPLASTIA")));
    // A null image must leave the picture disabled and empty.
    guia = GuiaSolicitacaoDoProntuario(*Dados, n, QImage());
    EXPECT_FALSE(guia->Assinatura->enabled);
    EXPECT_TRUE(guia->Assinatura->image.isNull());
}

TEST_F(TissSolInternacao, empresaEscolhidaTambemNaReimpressao)
{
    const int n = solicitacao();
    procedimento(n, 1, QStringLiteral("ARTROPLASTIA"));
    db().defaultTransaction().commitRetaining();
    TFicha_TissSolInternacao ficha(*Dados);
    ficha.SelecionaSolicitacao(n);
    // The flag and the captions are set before the first export, and the values differ from the
    // company registered in SetUp(), so finding them in the text proves that the caller's choice
    // won.
    ficha.MudarEmpresa = true;
    ficha.cnpj->caption = QStringLiteral("99888777000166");
    ficha.nomeprestador->caption = QStringLiteral("CLINICA ESCOLHIDA");
    ficha.w_CNPJ->caption = QStringLiteral("11222333000144");
    ficha.nomecontratadosol->caption = QStringLiteral("HOSPITAL CENTRAL");
    // The same form object is exported twice because a first print could put the registered
    // company back into the labels; the second pass would then fail, with the pass number in the
    // message.
    for (int vez = 0; vez < 2; ++vez) {
        const QString t = texto(ficha)[0];
        EXPECT_TRUE(t.contains(QStringLiteral("99888777000166"))) << vez;
        EXPECT_TRUE(t.contains(QStringLiteral("CLINICA ESCOLHIDA"))) << vez;
    }
}

TEST_F(TissSolInternacao, oitoMateriaisEmDuasPaginas)
{
    const int n = solicitacao();
    procedimento(n, 1, QStringLiteral("ARTROPLASTIA"));
    // Codes 501 to 508. The first page takes six, 501 to 506, and 507 and 508 move to the second,
    // which must not repeat 501.
    for (int i = 1; i <= 8; ++i)
        material(n, 500 + i);
    db().defaultTransaction().commitRetaining();
    TFicha_TissSolInternacao ficha(*Dados);
    ficha.SelecionaSolicitacao(n);
    const QStringList p = texto(ficha);
    // An assertion that stops the test, because p[1] is read below.
    ASSERT_EQ(p.size(), 2);
    for (int i = 1; i <= 6; ++i)
        EXPECT_TRUE(p[0].contains(QStringLiteral("MATERIAL%1").arg(500 + i))) << i;
    EXPECT_FALSE(p[0].contains(QStringLiteral("MATERIAL507")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("MATERIAL507")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("MATERIAL508")));
    EXPECT_FALSE(p[1].contains(QStringLiteral("MATERIAL501")));
}

TEST_F(TissSolInternacao, tiposDeServicoEModoSoSolicitacao)
{
    const int n = solicitacao();
    procedimento(n, 1, QStringLiteral("ARTROPLASTIA"));
    procedimento(n, 2, QStringLiteral("HEMOGRAMA"));
    db().defaultTransaction().commitRetaining();
    {
        // This form goes out of scope before the parameter changes; the request-only checks use a
        // form built afterwards.
        TFicha_TissSolInternacao ficha(*Dados);
        ficha.SelecionaSolicitacao(n);
        const QStringList p = texto(ficha);
        ASSERT_EQ(p.size(), 2);
        // Ordered by kind of service: "L" before "P".
        EXPECT_TRUE(p[0].contains(QStringLiteral("HEMOGRAMA")));
        EXPECT_TRUE(p[1].contains(QStringLiteral("ARTROPLASTIA")));
        EXPECT_FALSE(p[0].contains(QStringLiteral("ARTROPLASTIA")));
    }
    // With the parameter at "N" the same request shrinks from two pages to one, and the page kept
    // is the first in order, the "L" service.
    trocaParametro(QStringLiteral("TodosProcedAutorizacao"), QStringLiteral("N"));
    TFicha_TissSolInternacao ficha(*Dados);
    ficha.SelecionaSolicitacao(n);
    // Exporting again must give the same single page, so the restriction cannot depend on state
    // that the first print uses up.
    for (int vez = 0; vez < 2; ++vez) {
        const QStringList p = texto(ficha);
        ASSERT_EQ(p.size(), 1) << vez;
        EXPECT_TRUE(p[0].contains(QStringLiteral("HEMOGRAMA"))) << vez;
        EXPECT_FALSE(p[0].contains(QStringLiteral("ARTROPLASTIA"))) << vez;
    }
}

TEST_F(TissSolInternacao, tituloETipoDeInternacao)
{
    // The attendance holds 7 in TIPOATEND1 while the box is expected to show 2, so the stored
    // attendance code is not what gets printed.
    const int n = solicitacao({{"TIPOGUIA", 2}, {"CPS1", QVariantMap{{"TIPOATEND1", "7"}}}});
    procedimento(n, 1, QStringLiteral("ARTROPLASTIA"));
    db().defaultTransaction().commitRetaining();
    TFicha_TissSolInternacao ficha(*Dados);
    ficha.SelecionaSolicitacao(n);
    const QString t = texto(ficha)[0];
    EXPECT_TRUE(t.contains(QStringLiteral("GUIA DE SOLICITAÇAO")));
    EXPECT_TRUE(t.contains(QStringLiteral("DE PRORROGAÇÃO DE INTERNAÇÃO")));
    EXPECT_TRUE(t.contains(QStringLiteral("OU COMPLEMENTO DO TRATAMENTO")));
    EXPECT_EQ(ficha.w_TIPOATEND1->caption, QStringLiteral("2"));
    // Box 38 is left for the plan.
    EXPECT_TRUE(ficha.w_QtdeAut->caption.isEmpty());
    EXPECT_EQ(ficha.w_QtdeSol->caption, QStringLiteral("3"));
}

TEST_F(TissSolInternacao, solicitanteDeForaSoSobOutroNomeDeSistema)
{
    // Two outside doctors, one reachable from each side: the request names 1234 in MEDRESP and the
    // attendance names 9876 in SOLCREMEB. The spaces around 9876 are deliberate, as the lookup has
    // to match despite them.
    support::insertRow(db(), "MEDICOSOLICITANTE", {{"INDICE", 1}, {"CRM", "1234"}, {"NOME", "DR DA SOLICITACAO"}});
    support::insertRow(db(), "MEDICOSOLICITANTE", {{"INDICE", 2}, {"CRM", "9876"}, {"NOME", "DR DO ATENDIMENTO"}});
    const int n = solicitacao({{"MEDRESP", "1234"}, {"CPS1", QVariantMap{{"SOLCREMEB", " 9876 "}}}});
    procedimento(n, 1, QStringLiteral("ARTROPLASTIA"));
    db().defaultTransaction().commitRetaining();
    // NomeSistema is shared by the whole program, so it is saved here and put back after the loop;
    // otherwise later tests would run under the last name tried.
    const QString antes = NomeSistema;
    struct Caso {
        const char* sistema;
        const char* nome;
    };
    // The data is identical in both rounds. Under the first name the doctor comes from the
    // request, under the second from the attendance, and a new form is built after each change of
    // name.
    for (const Caso& c : {Caso{"Vorstal", "DR DA SOLICITACAO"}, Caso{"Quarelsoft", "DR DO ATENDIMENTO"}}) {
        NomeSistema = QString::fromLatin1(c.sistema);
        TFicha_TissSolInternacao ficha(*Dados);
        ficha.SelecionaSolicitacao(n);
        const QString t = texto(ficha)[0];
        EXPECT_TRUE(t.contains(QString::fromLatin1(c.nome))) << c.sistema;
    }
    NomeSistema = antes;
}

// Two kinds of service and eight materials over two pages: the title block, the items and
// the materials' footer render as kept (the print date and time vary by day).
TEST_F(TissSolInternacao, asPaginasRenderizamComoGuardadas)
{
    const int n = solicitacao();
    procedimento(n, 1, QStringLiteral("ARTROPLASTIA"));
    procedimento(n, 2, QStringLiteral("HEMOGRAMA"));
    for (int i = 1; i <= 8; ++i)
        material(n, 500 + i);
    db().defaultTransaction().commitRetaining();
    TFicha_TissSolInternacao ficha(*Dados);
    ficha.SelecionaSolicitacao(n);
    // The comparison takes the items from render(), not from an exported PDF, so an intended
    // change to the layout also needs a new kept file.
    support::ComparaComRenderizacaoGuardada(support::ItensRenderizados(ficha.render(), support::SemDatasEHoras),
                                            QStringLiteral(WS_TEST_DATA_DIR "/guia_tiss_sol_internacao.txt"));
}

}  // namespace
