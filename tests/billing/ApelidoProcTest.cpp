// The code a plan prints or sends for a procedure code, and the TUSS code or name.
#include "ItensContaFixture.h"
#include "fixtures/Rows.h"
#include "billing/pricing/xApelidoProc.h"
#include "data/xApelidosDaImpressao.h"

namespace contatest {
namespace {

// Seeds alias rows in APELIDOCODAMB and checks which code ApelidoProc answers for a procedure, and
// what ApelidoProcTUSS answers when there is no term. Tests add rows with apelido() and usually
// ask through para(), which compares three readers: the data module and the two print holders. The
// holders keep what they read until esquece(), so para() builds new ones on each call.
class ApelidoProc : public ItensContaTest {
protected:
    // A null `ate` makes the row stand for one code instead of a range. `plano` is a QVariant so
    // that a row can have no plan, plan 0 or a plan number.
    void apelido(const char* de, const char* ate, const char* para, const QVariant& plano)
    {
        support::insertRow(db(), "APELIDOCODAMB", {{"INDICE", ++indice_}, {"A_CODAMB1", de}, {"A_CODAMBFINAL", ate},
                                                   {"A_CODAMB2", para}, {"CONVENIO", plano}});
    }
    QString para(const char* codigo)
    {
        // ApelidoProc is given no plan here, so the Convenio dataset has to stand on the plan
        // first.
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), kConvenio);
        const QString lido = Dados->ApelidoProc(QString::fromLatin1(codigo), {}, {}, QDate());
        // A print reads the plan's aliases once and must answer the same: the statements
        // through the pricing's own holder, the TISS guides through the data module's.
        conta::ApelidosDoPlano impressao;
        EXPECT_EQ(impressao.ApelidoProc(*Dados, QString::fromLatin1(codigo)), lido) << codigo;
        ApelidosDaImpressao guia;
        EXPECT_EQ(guia.ApelidoProc(*Dados, QString::fromLatin1(codigo)), lido) << codigo;
        return lido;
    }
    int indice_ = 0;
};

TEST_F(ApelidoProc, planRowBeatsPlanZeroAndAnEmptyPlan)
{
    atendimento();
    apelido("10101012", nullptr, "GERAL", QVariant());
    apelido("10101012", nullptr, "ZERO", 0);
    // Plan 0 wins over the null plan, and the plan's own row then wins over both. The row of
    // kConvenio + 1 changes nothing, and a code without a row comes back as it was.
    EXPECT_EQ(para("10101012"), "ZERO");
    apelido("10101012", nullptr, "DOPLANO", kConvenio);
    apelido("10101012", nullptr, "OUTRO", kConvenio + 1);
    EXPECT_EQ(para("10101012"), "DOPLANO");
    EXPECT_EQ(para("20101012"), "20101012");
}

TEST_F(ApelidoProc, rangeCoversItsCodesAsText)
{
    atendimento();
    apelido("40300000", "40399999", "FAIXA", kConvenio);
    EXPECT_EQ(para("40301010"), "FAIXA");
    // Compared as text, "4031" sorts between "40300000" and "40399999"; as a number it would fall
    // far below the range.
    EXPECT_EQ(para("4031"), "FAIXA");
    EXPECT_EQ(para("40400000"), "40400000");
}

// The statements hold the pricing's reader, the TISS guides the data module's: both keep
// what they read until the next print.
TEST_F(ApelidoProc, aPrintKeepsWhatItReadUntilTheNextPrint)
{
    atendimento();
    apelido("10101012", nullptr, "ANTES", kConvenio);
    Dados->Convenio->locate(QStringLiteral("CONVENIO"), kConvenio);
    const auto confere = [this](auto& impressao) {
        // Puts the first alias back, because the run with the previous holder left 'DEPOIS' in the
        // table.
        db::exec(db(), "UPDATE APELIDOCODAMB SET A_CODAMB2 = 'ANTES'");
        EXPECT_EQ(impressao.ApelidoProc(*Dados, "10101012"), "ANTES");
        db::exec(db(), "UPDATE APELIDOCODAMB SET A_CODAMB2 = 'DEPOIS'");
        EXPECT_EQ(impressao.ApelidoProc(*Dados, "10101012"), "ANTES");
        impressao.esquece();
        EXPECT_EQ(impressao.ApelidoProc(*Dados, "10101012"), "DEPOIS");
    };
    conta::ApelidosDoPlano extrato;
    confere(extrato);
    ApelidosDaImpressao guia;
    confere(guia);
}

TEST_F(ApelidoProc, tussDisplayAndPackagePlansKeepTheCode)
{
    atendimento();
    apelido("10101012", nullptr, "DOPLANO", kConvenio);
    for (const char* coluna : {"EXIBIRCODTUSS", "PACOTE"}) {
        SCOPED_TRACE(coluna);
        // Both switches return to "N" first, so the PACOTE round cannot pass because of
        // EXIBIRCODTUSS.
        convenio({{"EXIBIRCODTUSS", "N"}, {"PACOTE", "N"}});
        convenio({{QString::fromLatin1(coluna), "S"}});
        EXPECT_EQ(para("10101012"), "10101012");
    }
}

TEST_F(ApelidoProc, consultationOfAnOutpatientTakesTheSpecialtysCode)
{
    convenio({{"CODESPECIALIDADE", "S"}});
    support::insertRow(db(), "ESPECCONVENIO", {{"CONVENIO", kConvenio}, {"ESPECIALIDADE", "225"}, {"CODIGOAMB", "10101039"}});
    apelido("10101012", nullptr, "CONSULTA", kConvenio);
    atendimento({{"ESPECIALIDADE", "225"}});
    EXPECT_EQ(para("10101012"), "10101039");
    // The same consultation under CODIGOPLA 2 skips the specialty's code and takes the ordinary
    // alias.
    atendimento({{"ESPECIALIDADE", "225"}, {"CODIGOPLA", 2}});
    EXPECT_EQ(para("10101012"), "CONSULTA");
}

TEST_F(ApelidoProc, susPlanPutsTheGroupInFront)
{
    support::insertRow(db(), "TABELAHON", {{"NUMERO", 8}, {"DESCRICAO", "SUS"}, {"PADRAO", "8"}});
    convenio({{"FROMCONVENIO", 10}, {"TABHON", 8}});
    servico("03010600", {{"TABELA", 8}, {"GRUPOSUS", "03"}});
    atendimento();
    // Closed so that the lookup cannot be answered from rows held before table 8 was inserted.
    Dados->TabelaHon->close();
    // GRUPOSUS "03" goes before "03010600", giving "0303010600"; 03010601 has no service row and
    // stays as it is.
    EXPECT_EQ(para("03010600"), "0303010600");
    EXPECT_EQ(para("03010601"), "03010601");
}

TEST_F(ApelidoProc, tussWithoutATermFallsBackByKind)
{
    atendimento();
    const QDateTime dia(referencia(), QTime(10, 0));
    // Without a term, "C" falls back to the code and "N" to the last argument. Another kind, or
    // plan 0, gives an empty text.
    EXPECT_EQ(Dados->ApelidoProcTUSS("99999999", "C", kConvenio, "1", dia, "CONSULTA"), "99999999");
    EXPECT_EQ(Dados->ApelidoProcTUSS("99999999", "N", kConvenio, "1", dia, "CONSULTA"), "CONSULTA");
    EXPECT_EQ(Dados->ApelidoProcTUSS("99999999", "X", kConvenio, "1", dia, "CONSULTA"), "");
    EXPECT_EQ(Dados->ApelidoProcTUSS("99999999", "C", 0, "1", dia, "CONSULTA"), "");
    servico("10101012");
    EXPECT_EQ(Dados->ApelidoProcTUSS("10101012", "C", kConvenio, "1", dia, ""), "10101012");
    EXPECT_EQ(Dados->ApelidoProcTUSS("10101012", "N", kConvenio, "1", dia, ""), "PROCEDIMENTO 10101012");
}

}  // namespace
}  // namespace contatest
