/*
 * Checks the text of the consultation guide by changing fields of a filled guide and searching the
 * captured output for exact fragments. It covers which elements depend on the schema version, and
 * what happens to blank, null and zero values: some lines disappear, others stay with an empty or
 * zero value.
 */
#include "TissLoteFixture.h"

namespace tisstest {
namespace {
namespace WS_UNIDADE {

class GuiaConsulta : public TissLote {};

TEST_F(GuiaConsulta, validationCodesOnlyFromTheNewerSchemasAfterTheOperatorNumber)
{
    // Version 3.03.03 must have neither element and 3.04.01 both. The second search spans three
    // whole lines, so it also fixes their order right after the operator's number.
    tiss.XMLConfig.versionXSD = v3_03_03;
    const std::string antigo = escrito([this] { tiss.geraCabecalhoGuiaConsulta(); });
    EXPECT_EQ(antigo.find("ausenciaCodValidacao"), std::string::npos);
    EXPECT_EQ(antigo.find("codValidacao"), std::string::npos);
    tiss.XMLConfig.versionXSD = v3_04_01;
    EXPECT_NE(escrito([this] { tiss.geraCabecalhoGuiaConsulta(); })
                  .find("          <ans:numeroGuiaOperadora>OP-2</ans:numeroGuiaOperadora>\r\n"
                        "          <ans:ausenciaCodValidacao>02</ans:ausenciaCodValidacao>\r\n"
                        "          <ans:codValidacao>V-1</ans:codValidacao>\r\n"),
              std::string::npos);
}

TEST_F(GuiaConsulta, emptyValuesThatAreAlwaysWritten)
{
    // Of these values the operator's number and the observation lose their line. The accident
    // indicator and the date stay as empty elements, and the zero price is written as 0.00.
    consulta().numeroGuiaOperadora.clear();
    consulta().indicacaoAcidente = QStringLiteral(" ");
    consulta().dadosAtendimento.dataAtendimento = QDate();
    consulta().dadosAtendimento.procedimento.valorProcedimento = util::Currency();
    consulta().observacao = QStringLiteral(" ");
    consulta().dadosBeneficiario.atendimentoRN = QStringLiteral("n ");
    const std::string texto = escrito([this] { escreveConsulta(); });
    EXPECT_EQ(texto.find("numeroGuiaOperadora"), std::string::npos);
    EXPECT_NE(texto.find("          <ans:indicacaoAcidente></ans:indicacaoAcidente>\r\n"), std::string::npos);
    EXPECT_NE(texto.find("<ans:dataAtendimento></ans:dataAtendimento>"), std::string::npos);
    EXPECT_NE(texto.find("<ans:valorProcedimento>0.00</ans:valorProcedimento>"), std::string::npos);
    // The flag is put in upper case but keeps its trailing blank, so "n " comes out as "N ".
    EXPECT_NE(texto.find("<ans:atendimentoRN>N </ans:atendimentoRN>"), std::string::npos);
    // The guide closes directly after the attendance data, which shows that the blank observation
    // left no line between them.
    EXPECT_NE(texto.find("          </ans:dadosAtendimento>\r\n        </ans:guiaConsulta>\r\n"), std::string::npos);
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
