// The proof of services: what each charge flag shows and counts, the materials left out,
// the main service from the rate table, an account without services.
#include "FichasFixture.h"
#include "consultation/fichas/xFicha_CPSPulvera.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"

namespace fichaconsumotest {
namespace {

using fichastest::FichasTest;

class FichaConsumo : public FichasTest {};

// Three cases cover the flag. "S" shows and adds the value, "N" shows 0,00 and stays out of the
// sum, and a blank flag behaves as "S", so a row stored without a flag still counts as charged.
TEST(ValorCobrado, cadaMarcaDeCobranca)
{
    const struct {
        const char* cobrar;
        const char* mostrado;
        bool soma;
    } casos[] = {{"S", "12,50", true}, {"N", "0,00", false}, {"", "12,50", true}};
    for (const auto& c : casos) {
        const ValorCobradoFicha v = ValorCobrado(12.5, c.cobrar);
        EXPECT_EQ(v.mostrado.toBrazilian(), c.mostrado) << c.cobrar;
        EXPECT_EQ(v.soma, c.soma) << c.cobrar;
    }
    // The type code picks the council and the state is appended, so "36" gives CRN/BA. A code
    // outside the table gives an empty string instead of a default council.
    EXPECT_EQ(ConselhoSolTipoFicha("36"), "CRN/BA");
    EXPECT_EQ(ConselhoSolTipoFicha("99"), "");
}

TEST_F(FichaConsumo, totalDosValoresMostradosSemMateriais)
{
    // The agreement names table 1 in TABHON and table 2 in TABTAXA, and the two services below sit
    // one in each. PRINCIPAL holds the code of the service in table 2, so its name is found only
    // if TABTAXA is consulted too.
    db::exec(db(), "UPDATE CONVENIO SET TABHON = 1, TABTAXA = 2 WHERE CONVENIO = :C", {{"C", kConvenio}});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 1}, {"A_CODAMB", "10101012"}, {"A_NOME", "CONSULTA"}, {"TABELA", 1}});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 2}, {"A_CODAMB", "60000001"}, {"A_NOME", "TAXA DE SALA"}, {"TABELA", 2}});
    atendimento({{"PRINCIPAL", "60000001"}, {"SOLTIPO", "01"}});
    support::insertRow(db(), "CPS2", {{"INDICE", 1}, {"CODIGOCPS2", kAtendimento}, {"CODIGOSERV", 1}, {"VALOR", 100}, {"COBRAR", "S"}});
    support::insertRow(db(), "CPS2", {{"INDICE", 2}, {"CODIGOCPS2", kAtendimento}, {"CODIGOSERV", 1}, {"VALOR", 30}, {"COBRAR", "N"}});
    // COBRAR is not set here, which is the blank case: 5.25 is added. With the 100 flagged "S" and
    // the 30 flagged "N", the total is 100 + 5.25 = 105,25.
    support::insertRow(db(), "CPS2", {{"INDICE", 3}, {"CODIGOCPS2", kAtendimento}, {"CODIGOSERV", 2}, {"VALOR", 5.25}});
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 9}, {"A_NOME", "SERINGA"}});
    support::insertRow(db(), "CPS3", {{"CODIGOCPS", kAtendimento}, {"CODIGOMM", 9}, {"QUANTIDADE", 2}, {"UNITARIO", 3.5}, {"COBRAR", "S"}});
    TFicha_CPSPulvera f;
    f.codigocps = kAtendimento;
    f.materiais = false;
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.total->caption, "105,25");
    EXPECT_EQ(f.campos.valor("PRINCIPAL"), "TAXA DE SALA");
    EXPECT_EQ(f.campos.valor("CONSELHO"), "CRM/BA");
    const QString t = texto(f.document());
    EXPECT_TRUE(t.contains("0,00"));
    EXPECT_FALSE(t.contains("SERINGA"));
    // The same form is prepared again with the materials on. The syringes add 2 x 3.50 = 7.00, so
    // 105.25 becomes 112,25. A total that was not restarted by Prepara() would show a larger
    // figure.
    f.materiais = true;
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.total->caption, "112,25");
    EXPECT_TRUE(texto(f.document()).contains("Material / Medicamento\n"));
}

TEST_F(FichaConsumo, impressaoDeAssinaturaListaSoOsCobrados)
{
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 1}, {"A_CODAMB", "10101012"}, {"A_NOME", "CONSULTA"}});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 2}, {"A_CODAMB", "10101013"}, {"A_NOME", "CORTESIA"}});
    atendimento({});
    support::insertRow(db(), "CPS2", {{"INDICE", 1}, {"CODIGOCPS2", kAtendimento}, {"CODIGOSERV", 1}, {"VALOR", 10}});
    support::insertRow(db(), "CPS2", {{"INDICE", 2}, {"CODIGOCPS2", kAtendimento}, {"CODIGOSERV", 2}, {"VALOR", 7}, {"COBRAR", "N"}});
    TFicha_CPSPulvera f;
    f.codigocps = kAtendimento;
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.servicos.size(), 2);
    // Without this switch the free service stays in the list and only its value is left out. With
    // it the row itself is dropped, so one service remains and the total is 10,00.
    f.somenteCobrados = true;
    ASSERT_TRUE(f.Prepara());
    ASSERT_EQ(f.servicos.size(), 1);
    EXPECT_EQ(f.servicos[0].nome, "CONSULTA");
    EXPECT_EQ(f.total->caption, "10,00");
}

// An account with no CPS2 row is not a failure: Prepara() still succeeds, and the headings and the
// total line are printed around an empty list.
TEST_F(FichaConsumo, semServicosImprimeOsTitulosEZero)
{
    atendimento({});
    TFicha_CPSPulvera f;
    f.codigocps = kAtendimento;
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.total->caption, "0,00");
    EXPECT_TRUE(texto(f.document()).contains("Total Geral:"));
    EXPECT_TRUE(texto(f.document()).contains(QString::fromUtf8("Descrição do Serviço / Procedimento")));
}

}  // namespace
}  // namespace fichaconsumotest
