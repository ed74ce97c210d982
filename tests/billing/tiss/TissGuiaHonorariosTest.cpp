/*
 * Calls the generators of the fees guide one at a time and compares the captured text with exact
 * tags and indents. The tests cover how a code's form picks its element, which empty or zero
 * values keep their line, and how repeated calls add professionals. Each test changes the guide
 * that honorarios() returns, then generates from it.
 */
#include "TissLoteFixture.h"

namespace tisstest {
namespace {
namespace WS_UNIDADE {

class GuiaHonorarios : public TissLote {};

TEST_F(GuiaHonorarios, professionalCodeAndPlaceCodeByTheirDocuments)
{
    // The first number has valid CPF check digits and gets cpfContratado. The last differs in its
    // final digit, so it falls back to the operator's code. Eleven equal digits satisfy the
    // check-digit arithmetic and still have to be turned down as a CPF.
    const struct {
        const char* valor;
        const char* elemento;
    } profissionais[] = {{"52998224725", "cpfContratado"},
                         {"11111111111", "codigoPrestadorNaOperadora"},
                         {"52998224726", "codigoPrestadorNaOperadora"}};
    for (const auto& c : profissionais) {
        SCOPED_TRACE(c.valor);
        honorarios().procedimentoExecutadoHonorIndiv.profissionais.codProfissional = QString::fromLatin1(c.valor);
        EXPECT_NE(escrito([this] { tiss.geraProfissionaisHonorarios(); })
                      .find(std::string("                  <ans:") + c.elemento + ">" + c.valor + "</ans:" + c.elemento + ">"),
                  std::string::npos);
    }
    // Fourteen bare digits with valid check digits count as a CNPJ. The same number with
    // punctuation goes out as the operator's code, written just as it was given.
    const struct {
        const char* valor;
        const char* elemento;
    } locais[] = {{"11222333000181", "cnpjLocalExecutante"}, {"11.222.333/0001-81", "codigoNaOperadora"}};
    for (const auto& c : locais) {
        SCOPED_TRACE(c.valor);
        honorarios().localContratado.codigoContratado = QString::fromLatin1(c.valor);
        EXPECT_NE(escrito([this] { tiss.geraLocalContratadoHonorarios(); })
                      .find(std::string("              <ans:") + c.elemento + ">" + c.valor + "</ans:" + c.elemento + ">"),
                  std::string::npos);
    }
}

TEST_F(GuiaHonorarios, newbornFlagTagsCarryTheirBlank)
{
    // The blank stands before the closing bracket of both tags. XML allows it there, and the
    // comparison is by text, so a tidied tag would fail.
    EXPECT_NE(escrito([this] { tiss.geraBeneficiarioHonorarios(); })
                  .find("            <ans:atendimentoRN >N</ans:atendimentoRN >\r\n"),
              std::string::npos);
}

TEST_F(GuiaHonorarios, optionalAndAlwaysWrittenValues)
{
    TguiaHonorarios& g = honorarios();
    // Comparing the whole output shows that the blank password and operator's number leave no
    // line, while the admission request's number stays as an empty element.
    g.senha = g.numeroGuiaOperadora = g.guiaSolicInternacao = QStringLiteral(" ");
    EXPECT_EQ(escrito([this] { tiss.geraComplementoGuiaHonorarios(); }),
              "          <ans:guiaSolicInternacao></ans:guiaSolicInternacao>\r\n");
    CamposProcedimentoExecutado& p = g.procedimentoExecutadoHonorIndiv;
    // Under 3.03.03 a zero quantity and a zero total lose their lines, but the unit price is still
    // written as 0.00.
    p.quantidadeExecutada = 0;
    p.valorTotal = util::Currency();
    p.valorUnitario = util::Currency();
    tiss.XMLConfig.versionXSD = v3_03_03;
    std::string texto = escrito([this] { tiss.geraProcedimentoHonorarios(); });
    EXPECT_EQ(texto.find("quantidadeExecutada"), std::string::npos);
    EXPECT_EQ(texto.find("valorTotal"), std::string::npos);
    EXPECT_EQ(texto.find("sequencialItem"), std::string::npos);
    EXPECT_NE(texto.find("<ans:valorUnitario>0.00</ans:valorUnitario>"), std::string::npos);
    // The item number appears from 3.04.00 on and is 1 here, although the same procedure was
    // already generated once above under 3.03.03.
    tiss.XMLConfig.versionXSD = v3_04_00;
    EXPECT_NE(escrito([this] { tiss.geraProcedimentoHonorarios(); }).find("<ans:sequencialItem>1</ans:sequencialItem>"),
              std::string::npos);
    g.dataEmissaoGuia = QDate();
    EXPECT_NE(escrito([this] { tiss.fechaGuiaHonorarios(); }).find("<ans:dataEmissaoGuia></ans:dataEmissaoGuia>"),
              std::string::npos);
}

TEST_F(GuiaHonorarios, professionalsInCallOrderWithTheirStateCode)
{
    Tprofissionais& p = honorarios().procedimentoExecutadoHonorIndiv.profissionais;
    // p is captured by reference, so each turn changes the state that the next call reads. Three
    // calls give three groups.
    const std::string texto = escrito([this, &p] {
        for (const char* uf : {"ba ", "EX", "zz"}) {
            p.UF = QString::fromLatin1(uf);
            tiss.geraProfissionaisHonorarios();
        }
    });
    EXPECT_EQ(ocorrencias(texto, "<ans:profissionais>"), 3u);
    // "ba " is matched despite its case and trailing blank and becomes 29, EX becomes 98, and the
    // unknown zz is passed on in upper case.
    const size_t ba = texto.find("<ans:UF>29</ans:UF>"), ex = texto.find("<ans:UF>98</ans:UF>"), zz = texto.find("<ans:UF>ZZ</ans:UF>");
    // Checking the last position is enough. A missing earlier one would be npos, the largest
    // size_t, and would fail its less-than check below.
    ASSERT_NE(zz, std::string::npos);
    EXPECT_LT(ba, ex);
    EXPECT_LT(ex, zz);
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
