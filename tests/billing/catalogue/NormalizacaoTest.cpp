// The list page's normalisation pass ("Retirar acentuação e duplo espaço").
#include <QPushButton>

#include "ManutencaoFixture.h"
#include "billing/catalogue/procedures/xNormalizacao.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"

namespace catalogotest {
namespace {

// A table with PADRAO "T", which the base fixtures do not provide; the code rules are tested on
// it.
constexpr int kTabelaT = 9;

// Runs the pass by its button and reads the rows back. The number of decimals is answered in a
// dialog, and a month as well when the table is a SUS one.
class Normalizacao : public ManutencaoTest {
protected:
    void preparaBanco() override
    {
        ManutencaoTest::preparaBanco();
        support::insertRow(db(), "TABELAHON", {{"NUMERO", kTabelaT}, {"DESCRICAO", "CBHPM T"}, {"MOEDA", kMoeda},
                                               {"PADRAO", "T"}, {"TIPO", "C"}});
    }
    void normaliza(TCad_Servicos& f, const QString& casas, const QString& competencia = {})
    {
        dialogs.expectInput("Quant. de Digitos", casas);
        // The month is expected only when a test gives one; queueing it for the other tables would
        // leave an answer that is never asked for.
        if (!competencia.isEmpty())
            dialogs.expectInput("Formato:mm/aaaa", competencia);
        f.BitBtn1->click();
        dialogs.verify();
    }
    QString texto(int codigoserv, const char* coluna) { return coluna_(codigoserv, coluna).toString(); }
    // Has its own name because the parameter coluna of texto() hides the method of that name
    // there.
    QVariant coluna_(int codigoserv, const char* nome) { return CatalogoTest::coluna(codigoserv, nome); }
};

TEST_F(Normalizacao, codesNamesAndAmountsOfAnOrdinaryTable)
{
    entraMestre();
    // Covers several rules in one row: the group is padded to "04", the code to eight digits, and
    // A_CODINSS joins the two as 0400012345. The name loses its accent and its first double space;
    // the second one stays in the expected text.
    const int quatro = servico("12345", {{"GRUPOSUS", "4"}, {"A_NOME", "RAIO  X  DE TÓRAX"}, {"CH", 10.5},
                                         {"CO", 11.5}, {"A_RESUMO", "X"}, {"A_TIPO", "H"}});
    // An empty group becomes "00", and an APELIDO already filled in is kept, while the row above
    // has none and receives the name.
    const int vazio = servico("00010014", {{"GRUPOSUS", ""}, {"APELIDO", "MEU"}, {"CH", 2.345}});
    normaliza(abre(), "0");
    EXPECT_EQ(texto(quatro, "GRUPOSUS"), "04");
    EXPECT_EQ(texto(quatro, "A_CODAMB"), "00012345");
    EXPECT_EQ(texto(quatro, "A_NOME"), "RAIO X  DE TORAX");
    EXPECT_EQ(texto(quatro, "A_RESUMO"), "RAIO X  DE TORAX");
    EXPECT_EQ(texto(quatro, "APELIDO"), "RAIO X  DE TORAX");
    EXPECT_EQ(texto(quatro, "A_CODINSS"), "0400012345");
    // Halves go to the even neighbour: 10.5 gives 10 and 11.5 gives 12. Rounding halves up would
    // give 11 for the first.
    EXPECT_EQ(coluna_(quatro, "CH").toDouble(), 10.0);
    EXPECT_EQ(coluna_(quatro, "CO").toDouble(), 12.0);
    EXPECT_EQ(texto(quatro, "GRAUPARTICIPACAO"), "00");
    EXPECT_EQ(texto(quatro, "DHE"), "S");
    EXPECT_EQ(texto(vazio, "GRUPOSUS"), "00");
    EXPECT_EQ(texto(vazio, "APELIDO"), "MEU");
    EXPECT_EQ(coluna_(vazio, "CH").toDouble(), 2.0);
}

TEST_F(Normalizacao, theCodeRulesOfTheStandardTables)
{
    // An expected "" is met by a null column as well as by empty text, since toString() gives ""
    // for both.
    const struct {
        const char* codigo;
        const char* tipo;
        const char* dhe;
        const char* grau;
    } casos[] = {
        {"40808033", "M", "N", ""}, {"40808050", "R", "N", ""}, {"10101039", "B", "", "12"},
        {"20101198", "V", "", "12"}, {"35000000", "H", "S", "00"}, {"10103023", "H", "S", "10"},
        {"10104020", "V", "", "13"}, {"99999999", "C", "", ""},
    };
    entraMestre();
    // Holds the row keys in the order of the cases, so that one index serves both lists below.
    std::vector<int> linhas;
    for (const auto& c : casos)
        linhas.push_back(servico(QString::fromLatin1(c.codigo), {}, kTabelaT));
    normaliza(abre(kTabelaT), "2");
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        EXPECT_EQ(texto(linhas[i], "A_TIPO"), casos[i].tipo) << casos[i].codigo;
        EXPECT_EQ(texto(linhas[i], "DHE"), casos[i].dhe) << casos[i].codigo;
        EXPECT_EQ(texto(linhas[i], "GRAUPARTICIPACAO"), casos[i].grau) << casos[i].codigo;
    }
}

TEST_F(Normalizacao, susRowsGetTypeOrderAndRecordKind)
{
    entraMestre();
    // Two records for the same procedure, in different months. The pass is run for 01/2026, so
    // kind 02 of 202601 must give BPA "I", and the 202512 record must not count.
    db::exec(db(), "insert into RL_PROCEDIMENTO_REGISTRO (TIPO, PROCEDIMENTO, COMPETENCIA) "
                   "values ('02', '0205010016', '202601')");
    db::exec(db(), "insert into RL_PROCEDIMENTO_REGISTRO (TIPO, PROCEDIMENTO, COMPETENCIA) "
                   "values ('01', '0205010016', '202512')");
    const int ultrassom = servico("05010016", {{"GRUPOSUS", "02"}}, kSUS);
    // SP is added to SADT, 10.25 + 5.00 = 15.25, and then SP and CO are set to zero. No record
    // exists for this procedure, so its BPA is "A".
    const int diaria = servico("02010016", {{"GRUPOSUS", "08"}, {"SP", 10.25}, {"SADT", 5.0}, {"CO", 3.0}}, kSUS);
    const int cirurgia = servico("03010010", {{"GRUPOSUS", "04"}}, kSUS);
    normaliza(abre(kSUS), "2", "01/2026");
    EXPECT_EQ(texto(ultrassom, "A_TIPO"), "U");
    EXPECT_EQ(coluna_(ultrassom, "ORDEMSUS").toInt(), 8);
    EXPECT_EQ(texto(ultrassom, "BPA"), "I");
    EXPECT_EQ(texto(diaria, "A_TIPO"), "D");
    EXPECT_EQ(coluna_(diaria, "SADT").toDouble(), 15.25);
    EXPECT_EQ(coluna_(diaria, "SP").toDouble(), 0.0);
    EXPECT_EQ(coluna_(diaria, "CO").toDouble(), 0.0);
    EXPECT_EQ(coluna_(diaria, "ORDEMSUS").toInt(), 10);
    EXPECT_EQ(texto(diaria, "BPA"), "A");
    EXPECT_EQ(texto(cirurgia, "A_TIPO"), "C");
    EXPECT_EQ(coluna_(cirurgia, "ORDEMSUS").toInt(), 1);
}

TEST_F(Normalizacao, aWrongDecimalsAnswerChangesNothingAndTheHandlerComesBack)
{
    entraMestre();
    const int linha = servico("12345", {{"GRUPOSUS", "4"}});
    TCad_Servicos& f = abre();
    // One above the highest answer accepted; the row's group must still be "4" afterwards.
    dialogs.expectInput("Quant. de Digitos", "5");
    dialogs.expect(ui::Warning, "Números possiveis de 0 até 4");
    f.BitBtn1->click();
    dialogs.verify();
    EXPECT_EQ(texto(linha, "GRUPOSUS"), "4");
    // The same form is used again, so the refused answer must not have left it unable to run.
    normaliza(f, "2");
    // Tests whether a handler is attached, not what it does; one must be in place again once the
    // pass is over.
    EXPECT_TRUE(bool(f.DataSource1->onStateChange));
    EXPECT_TRUE(f.Servicos->eof());
}

TEST(NormalizacaoRegras, susOrderByGroup)
{
    // Groups 04 and 03 are listed twice because their order also depends on the code: in group 04,
    // 03010010 gives 1 and 01010010 gives 5. The other groups are given "0" as a code.
    const struct {
        const char* grupo;
        const char* codigo;
        int ordem;
    } casos[] = {{"04", "03010010", 1}, {"04", "01010010", 5}, {"05", "0", 2}, {"07", "0", 3}, {"06", "0", 4},
                 {"03", "03010010", 7}, {"03", "02010010", 6}, {"02", "0", 8}, {"08", "0", 10}, {"01", "0", 9}};
    for (const auto& c : casos)
        EXPECT_EQ(servicos::OrdemSUS(c.grupo, c.codigo), c.ordem) << c.grupo << " " << c.codigo;
}

}  // namespace
}  // namespace catalogotest
