// The account statement's variants printed for a fixture attendance: the comparison
// layout, the plain account and the diagnosis authorization report.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "billing/extratos/xBlocosAtendimento.h"
#include "billing/extratos/xFicha_CPS1.h"
#include "billing/extratos/xFicha_CPS3X.h"
#include "billing/extratos/xFicha_CPSRX.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

namespace variantescontatest {
namespace {

using util::Currency;

// The tests print three account reports for one seeded patient and check both the PDF text and the
// values the report objects keep. Each begins with atendimento(), which leaves the shared Dados
// standing on the new attendance, and the tests with items then add them and call abreItens(). The
// reports take no key: they are built from Dados, so that order of calls decides what they print.
// After Prepara and the export, totals and lines are read from the report itself.
constexpr int kConvenio = 10;
constexpr int kPaciente = 100;

class VariantesConta : public dadostest::ProgramaTest {
protected:
    VariantesConta() : ProgramaTest(kConvenio) {}
    void ligaRegras() override { LigaRegrasItensConta(*Dados); }
    QVariantMap colunasEmpresa() const override { return {{"RAZAOSOCIAL", "HOSPITAL TESTE LTDA"}}; }
    QVariantMap colunasConvenio() const override { return {{"TABHON", 5}}; }
    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kPaciente}, {"A_NOME", "JOANA SILVA"}, {"SEXO", "F"},
                                              {"NASC", dia(QDate(1980, 5, 17))}, {"MAE", "MARIA SILVA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 20}, {"A_NOME", "DR VINTE"}, {"ATIVO", "S"}, {"A_CREMEB", "2000"}});
        // The fee table's number 5 is also the insurer's TABHON and the service's TABELA, so the
        // three have to change together.
        support::insertRow(db(), "TABELAHON", {{"NUMERO", 5}, {"DESCRICAO", "AMB 90"}, {"PADRAO", "1"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 501}, {"A_CODAMB", "40901114"}, {"A_NOME", "ECOCARDIOGRAMA"},
                                              {"A_TIPO", "H"}, {"TABELA", 5}});
        support::insertRow(db(), "MATMED", {{"CODIGOMM", 901}, {"A_NOME", "SORO"}, {"A_CODAMB", "72140046"}});
    }
    // Commits the new attendance, then sets the three things the reports look up in Dados: the
    // attendance record, its patient and its insurer. Tests that read everything through Dados can
    // ignore the returned key.
    int atendimento(const QVariantMap& colunas = {})
    {
        const int cps = insereAtendimento(kPaciente, 20, QDate(2026, 3, 12), colunas);
        db().defaultTransaction().commitRetaining();
        Dados->PosicionaNaChave(*Dados->CPS1, cps);
        Dados->FixaPaciente(QString::number(kPaciente));
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), kConvenio);
        return cps;
    }
    // Adds one service with a value of 10 by default, and a column given by the caller replaces
    // the default of the same name. The row is not committed here; abreItens does that.
    void servico(int cps, const QVariantMap& colunas = {})
    {
        support::insertRow(db(), "CPS2", junta({{"CODIGOCPS2", cps}, {"CODIGOAMB", "40901114"}, {"CODIGOSERV", 501},
                                                {"QUANTIDADE", 1}, {"VALOR", 10}, {"A_MEDICOS", 20},
                                                {"DATA", dia(QDate(2026, 3, 12))}},
                                               colunas));
    }
    // Commits the inserted items and then closes and opens both item sets, because a set opened
    // earlier would not show rows added since.
    void abreItens()
    {
        db().defaultTransaction().commitRetaining();
        Dados->CPS2->close();
        Dados->CPS2->open();
        Dados->CPS3->close();
        Dados->CPS3->open();
    }
    QString texto(report::Report& r)
    {
        const QString caminho = pasta.filePath(QStringLiteral("variante.pdf"));
        r.exportPdf(caminho);
        return support::pdfText(caminho);
    }
    QTemporaryDir pasta;
};

TEST_F(VariantesConta, theComparisonWithTag2ShowsOnlyTheCbhpmColumnsAndPageSubtotals)
{
    const int cps = atendimento();
    // Seventy services make the list run over more than one page, which the subtotals need. Their
    // values run from 10 to 79, so a row counted on the wrong page or twice changes a sum.
    for (int i = 0; i < 70; ++i)
        servico(cps, {{"VALOR", 10 + i}});
    abreItens();
    for (int tag : {2, 3}) {
        TFicha_CPS3X ficha(*Dados);
        // The tag is set before Prepara on a new report for each pass, so nothing of tag 2 remains
        // when tag 3 is printed.
        ficha.MostraFaturado(tag);
        ficha.Prepara();
        const QString t = texto(ficha);
        // Without a CBHPM equivalent the CBHPM column flags the code; the billed code is a MS1 column.
        EXPECT_TRUE(t.contains(QStringLiteral("SEM CORRESP."))) << tag;
        // Comparing with tag == 3 checks both directions at once: the billed code and its page
        // subtotal must appear with tag 3 and must be absent with tag 2.
        EXPECT_EQ(t.contains(QStringLiteral("40.90.111-4")), tag == 3) << tag;
        EXPECT_EQ(t.contains(QStringLiteral("Faturado:")), tag == 3) << tag;
        ASSERT_GE(ficha.TotaisPagina().size(), 2u) << tag;
        Currency soma, somaCBHPM;
        for (const auto& [faturado, cbhpm] : ficha.TotaisPagina()) {
            soma += faturado;
            somaCBHPM += cbhpm;
        }
        // The first page alone stays below the grand total, so the later pages do contribute. The
        // equalities that follow show that no row is lost or repeated at a page break, for the
        // billed values as well, even when their columns are hidden.
        EXPECT_LT(ficha.TotaisPagina().front().second, ficha.TotalGeralCBHPM());
        EXPECT_EQ(somaCBHPM, ficha.TotalGeralCBHPM());
        EXPECT_EQ(soma, ficha.TotalGeral());
        ficha.Concluido();
    }
}

TEST_F(VariantesConta, thePlainAccountPrintsTheStoredDiscountAndNetValue)
{
    // The stored total of 100 less the discount of 20 gives the printed 80,00. The items below add
    // up to 55 + 6 = 61, so a total computed from them would fail the test.
    const int cps = atendimento({{"VALORTOTAL", 100}, {"DESCONTO", 20}, {"SOLTIPO", "01"}, {"SOLCREMEB", "12345"}});
    servico(cps, {{"VALOR", 55}});
    // Two units at 3 make the 6,00 expected as material.
    support::insertRow(db(), "CPS3", {{"CODIGOCPS", cps}, {"CODIGOMM", 901}, {"QUANTIDADE", 2}, {"UNITARIO", 3},
                                      {"A_CODAMB", "72140046"}, {"DATA", dia(QDate(2026, 3, 12))}});
    abreItens();
    TFicha_CPSRX ficha(*Dados);
    ficha.Prepara();
    const QString t = texto(ficha);
    EXPECT_TRUE(t.contains(QStringLiteral("Desconto: 20,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Total: 80,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("01-CRM/BA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ficha_CPSRX")));
    EXPECT_EQ(ficha.Honorarios().toBrazilian(), QStringLiteral("55,00"));
    EXPECT_EQ(ficha.Material().toBrazilian(), QStringLiteral("6,00"));
    ASSERT_EQ(ficha.Linhas().size(), 2u);
    // The service's code 40901114 is printed with separators, while the material's code comes out
    // just as stored.
    EXPECT_EQ(ficha.Linhas()[0].codigo, QStringLiteral("40.90.111-4"));
    EXPECT_EQ(ficha.Linhas()[1].codigo, QStringLiteral("72140046"));
}

TEST_F(VariantesConta, aRequesterOfCode09PrintsNoCouncilOnTheVariants)
{
    atendimento({{"SOLTIPO", "09"}, {"SOLCREMEB", "12345"}});
    // Both forms of the blocks must leave the council's place blank and still print the
    // requester's number 12345. With type 01, as in the test above, the council is named.
    for (bool laudo : {false, true}) {
        const QStringList l = extrato::LinhasDosBlocos(extrato::LeBlocosAtendimento(*Dados, laudo));
        EXPECT_TRUE(l.contains(QStringLiteral("CPF/CNPJ:   Conselho:  12345"))) << l.join('\n').toStdString();
    }
}

TEST_F(VariantesConta, theDiagnosisReportPrintsTheSusGroupBeforeTheCode)
{
    const int cps = atendimento();
    // The group 03 is put directly before 40901114 and gives 0340901114. The second service has no
    // group and keeps the bare code, so the prefix must not carry over from the row before.
    servico(cps, {{"GRUPOSUS", "03"}});
    servico(cps, {});
    abreItens();
    TFicha_CPS1 ficha(*Dados);
    ficha.Prepara();
    // The procedures are already filled by Prepara, before any PDF is exported.
    ASSERT_EQ(ficha.Procedimentos().size(), 2u);
    EXPECT_EQ(ficha.Procedimentos()[0].first, QStringLiteral("0340901114"));
    EXPECT_EQ(ficha.Procedimentos()[1].first, QStringLiteral("40901114"));
    const QString t = texto(ficha);
    EXPECT_TRUE(t.contains(QStringLiteral("LAUDO DE AUTORIZAÇÃO PARA DIAGNOSE")));
    EXPECT_EQ(t.count(QStringLiteral("JUSTIFICATIVA")), 2);
    EXPECT_TRUE(t.contains(QStringLiteral("MARIA SILVA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ficha_CPS1")));
}

}  // namespace
}  // namespace variantescontatest
