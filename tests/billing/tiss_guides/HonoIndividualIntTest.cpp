// The individual fee guide of an inpatient stay: pages of 16 lines with the running
// total in the footer, a professional's pages of their own, the unit value, the table
// of each line.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "ResumoInternacaoFixture.h"
#include "billing/tiss_guides/xFicha_Tiss_HonoIndividualInt.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"

namespace {

// Each test stores fee items for doctors 31 and 32 on one stay, prints through guia() and checks
// either the PDF text or the captions left on the form, which stays alive in hono until it is
// replaced or reset.
class HonoIndividualInt : public guiastest::ResumoInternacaoTest {
protected:
    void SetUp() override
    {
        ResumoInternacaoTest::SetUp();
        // Fee table 5 and rate table 6 are what the table test later fills with different TISS
        // codes.
        plano(9, {}, {{"TABHON", 5}, {"TABTAXA", 6}});
        internacao();
        novoPeriodo(1, QDate(2025, 3, 10), QDate(2025, 3, 20), {{"TIPOGUIA", "2"}});
        medico(31, QStringLiteral("DR ANTONIO"), {{"A_CPF", "11122233344"}});
        medico(32, QStringLiteral("DRA BEATRIZ"), {{"A_CPF", "55566677788"}});
        visita = servico(QStringLiteral("10102019"), QStringLiteral("H"));
    }
    void TearDown() override
    {
        // The form was built on the data module, so it goes before the base class tears the
        // fixture down.
        hono.reset();
        ResumoInternacaoTest::TearDown();
    }
    QStringList guia(int profissional)
    {
        Dados->PosicionaNaChave(*Dados->CPS1, cps);
        Dados->Convenio->close();
        Dados->Convenio->open();
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), guiastest::kConvenio);
        Dados->MudaEmpresa(1);
        PedidoHonorarioInternacao pedido;
        pedido.codigocps = cps;
        pedido.tratamentos = tratamentos;
        // Zero asks for all professionals; any other value used here is one doctor's key.
        pedido.medico = profissional;
        pedido.tratamentoAtual = tratamentos.last();
        pedido.convenioAtual = guiastest::kConvenio;
        hono = std::make_unique<TFicha_TISS_HonoIndividualInt>(*Dados, pedido);
        const QString pdf = pasta.filePath(QStringLiteral("hono.pdf"));
        hono->exportPdf(pdf);
        // Empty pieces are skipped, so the size of the list is the number of pages with text.
        return support::pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    }
    void honorario(int medico, const QVariantMap& colunas = {})
    {
        // COBRAR "H" is what puts an item on this guide. The extra columns can override it, as the
        // test without items does with "S".
        item(visita, junta({{"A_MEDICOS", medico}, {"COBRAR", "H"}}, colunas));
    }
    std::unique_ptr<TFicha_TISS_HonoIndividualInt> hono;
    int visita = 0;
};

// The items are worth 10,00 apiece. Page one closes at 16 x 10 = 160,00 and page two at 170,00, so
// the footer accumulates instead of starting again on the new page.
TEST_F(HonoIndividualInt, dezesseteItensEmDuasPaginasComOTotalCorrente)
{
    for (int i = 0; i < 17; ++i)
        honorario(31);
    const QStringList p = guia(31);
    ASSERT_EQ(p.size(), 2);
    EXPECT_TRUE(p[0].contains(QStringLiteral("160,00"))) << p[0].toStdString();
    EXPECT_FALSE(p[0].contains(QStringLiteral("170,00")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("170,00")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("DR ANTONIO")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("Apartamento")));
}

// The items are stored in the order 31, 32, 31 to show that pages follow the professional and not
// the storing order. The first doctor gets 10 + 10 = 20,00 and the second, on a page of her own,
// 25,00.
TEST_F(HonoIndividualInt, todosOsProfissionaisCadaUmComSuasPaginas)
{
    honorario(31);
    honorario(32, {{"VALOR", 25}});
    honorario(31);
    const QStringList p = guia(0);
    ASSERT_EQ(p.size(), 2);
    EXPECT_TRUE(p[0].contains(QStringLiteral("DR ANTONIO")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("11122233344")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("20,00")));
    EXPECT_FALSE(p[0].contains(QStringLiteral("DRA BEATRIZ")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("DRA BEATRIZ")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("55566677788")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("25,00")));
    EXPECT_FALSE(p[1].contains(QStringLiteral("DR ANTONIO")));
}

// With quantity zero there is no unit value to work out, so that box stays blank while the line
// keeps its total of 40,00. The special-hours flag DHE shows as 30%.
TEST_F(HonoIndividualInt, horarioEspecialEQuantidadeZero)
{
    honorario(31, {{"DHE", "S"}, {"QUANTIDADE", 0}, {"VALOR", 40}});
    guia(31);
    EXPECT_EQ(hono->w_acrescimo->caption, QStringLiteral("30%"));
    EXPECT_TRUE(hono->w_Unitario->caption.isEmpty());
    EXPECT_EQ(hono->w_Valor->caption, QStringLiteral("40,00"));
}

// The table printed on a line is found through its service: TABELA 5 leads to TABELAHON 5 and its
// PADRAOTISS 18, and TABELA 6 leads to 19. The patterns allow a run of spaces between table and
// code, and expect the code masked, 31000001 as 31.00.000-1.
TEST_F(HonoIndividualInt, cadaLinhaComATabelaDoSeuCodigo)
{
    support::insertRow(db(), "TISS15", {{"CODIGO", "18"}, {"DESCRICAO", "TUSS"}});
    support::insertRow(db(), "TISS15", {{"CODIGO", "19"}, {"DESCRICAO", "MAT"}});
    support::insertRow(db(), "TABELAHON", {{"NUMERO", 5}, {"DESCRICAO", "HON"}, {"PADRAOTISS", "18"}});
    support::insertRow(db(), "TABELAHON", {{"NUMERO", 6}, {"DESCRICAO", "TAXA"}, {"PADRAOTISS", "19"}});
    const int a = servico(QStringLiteral("31000001"), QStringLiteral("H"), {{"TABELA", 5}});
    const int b = servico(QStringLiteral("31000002"), QStringLiteral("H"), {{"TABELA", 6}});
    item(a, {{"A_MEDICOS", 31}, {"COBRAR", "H"}});
    item(b, {{"A_MEDICOS", 31}, {"COBRAR", "H"}});
    const QStringList p = guia(31);
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].contains(QRegularExpression(QStringLiteral("18 +31\\.00\\.000-1")))) << p[0].toStdString();
    EXPECT_TRUE(p[0].contains(QRegularExpression(QStringLiteral("19 +31\\.00\\.000-2")))) << p[0].toStdString();
}

// The stay has an item, but its COBRAR keeps it off the guide. The form still prints one page,
// with a zero total and no professional.
TEST_F(HonoIndividualInt, semItemUmaPaginaComZero)
{
    honorario(31, {{"COBRAR", "S"}});
    const QStringList p = guia(31);
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].contains(QStringLiteral("GUIA DE HONORÁRIO INDIVIDUAL")));
    EXPECT_EQ(hono->w_TotalGeral->caption, QStringLiteral("0,00"));
    EXPECT_TRUE(hono->w_Profissional->caption.isEmpty());
}

TEST_F(HonoIndividualInt, produtoDoPlanoDoAtendimento)
{
    honorario(31);
    guia(31);
    EXPECT_TRUE(hono->w_Plano->caption.isEmpty());
    support::insertRow(db(), "CONVPLANO", {{"CODIGO", 3}, {"CONVENIO", guiastest::kConvenio}, {"DESCRICAO", "OURO"}});
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET PLANO = 3 WHERE CODIGOCPS = :C"), {{"C", cps}});
    // The plan product is committed before the second print, and guia() positions the attendance
    // again, so the new form reads PLANO 3.
    db().defaultTransaction().commitRetaining();
    hono.reset();
    guia(31);
    EXPECT_EQ(hono->w_Plano->caption, QStringLiteral("OURO"));
}

}  // namespace
