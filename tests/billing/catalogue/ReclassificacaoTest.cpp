// The reclassification of the listed rows by the AMB and CBHPM code ranges, the print
// order of the whole catalogue, and the clean-up of duplicate codes.
#include <QPushButton>

#include "ManutencaoFixture.h"
#include "billing/catalogue/procedures/xReclassificacao.h"
#include "platform/db/DataSet.h"

namespace catalogotest {
namespace {

// Checks three maintenance runs over the catalogue: classifying rows by their code, setting the
// print order by type and removing duplicate codes. The rule functions are first tested on plain
// values, then the form's buttons run the same rules over stored rows, and the tests read the
// columns back from the database. Services and rights have to be in place before the form is
// opened, and its cursor is put on the first row before a walk starts. Dialogs are expected in the
// order in which they appear.
class Reclassificacao : public ManutencaoTest {
protected:
    // Runs the whole walk on one table from its first row. Ending in Browse shows that no row was
    // left half edited.
    void reclassifica(int tabela)
    {
        TCad_Servicos& f = abre(tabela);
        f.Servicos->first();
        f.BitBtn11->click();
        EXPECT_EQ(f.Servicos->state(), db::State::Browse);
    }
};

TEST_F(Reclassificacao, codingTablesAsData)
{
    // The cases sit on the edges of ranges: for "2", 32080050 gives M and 32080051 already gives
    // R. The first argument matters as much as the code, since 28010019 is E under "2" and
    // unchanged under "1".
    const struct {
        const char* padrao;
        const char* codigo;
        const char *tipo, *dhe, *grau;   // nullptr: unchanged
    } casos[] = {
        {"6", "40808041", "M", "N", nullptr}, {"6", "40800000", "R", "N", nullptr}, {"5", "31602223", "C", "S", nullptr},
        {"9", "39999999", "H", "S", "00"},    {"T", "10101012", "B", nullptr, "12"}, {"6", "20101198", "V", nullptr, nullptr},
        {"6", "20103018", "S", "N", nullptr}, {"6", "41101170", "Q", "N", nullptr},  {"6", "50000000", nullptr, nullptr, nullptr},
        {"2", "28010019", "E", "N", nullptr}, {"2", "17120012", "H", "S", nullptr},  {"2", "32080050", "M", "N", nullptr},
        {"2", "32080051", "R", "N", nullptr}, {"2", "00010103", "B", nullptr, nullptr}, {"2", "39000000", "Q", "N", nullptr},
        {"1", "28010019", nullptr, nullptr, nullptr},
    };
    // Turns "no change" into "-", so it can be compared and shown in a failure message like an
    // ordinary value.
    auto texto = [](const std::optional<QString>& v) { return v ? v->toStdString() : std::string("-"); };
    for (const auto& c : casos) {
        const servicos::ClasseDoCodigo r = servicos::ReclassificaCodigo(c.padrao, c.codigo);
        const std::string onde = std::string(c.padrao) + " " + c.codigo;
        EXPECT_EQ(texto(r.tipo), c.tipo ? c.tipo : "-") << onde;
        EXPECT_EQ(texto(r.dhe), c.dhe ? c.dhe : "-") << onde;
        EXPECT_EQ(texto(r.grau), c.grau ? c.grau : "-") << onde;
    }
    // value_or(0) makes a missing order fail the comparison instead of reading an empty optional.
    // Types X and Z have no order.
    EXPECT_EQ(servicos::OrdemDoTipo("H").value_or(0), 1300);
    EXPECT_EQ(servicos::OrdemDoTipo("B").value_or(0), 50);
    EXPECT_FALSE(servicos::OrdemDoTipo("X"));
    EXPECT_FALSE(servicos::OrdemDoTipo("Z"));
}

TEST_F(Reclassificacao, listedRowsTakeTheirCodesClassification)
{
    entraMestre();
    // Stored with DHE "S", so the expected "N" proves that an existing value is overwritten.
    const int m = servico("40808041", {{"DHE", "S"}}, kCBHPM);
    // Its SUS code is filled in beforehand and must survive; the code is built just for rows that
    // have none.
    const int h = servico("39999999", {{"A_CODINSS", "0100000001"}}, kCBHPM);
    const int b = servico("10101012", {}, kCBHPM);
    reclassifica(kCBHPM);
    EXPECT_EQ(coluna(m, "A_TIPO").toString(), "M");
    EXPECT_EQ(coluna(m, "DHE").toString(), "N");
    EXPECT_EQ(coluna(m, "A_CODINSS").toString(), "0040808041");   // the SUS code from group and code
    EXPECT_EQ(coluna(h, "A_TIPO").toString(), "H");
    EXPECT_EQ(coluna(h, "GRAUPARTICIPACAO").toString(), "00");
    EXPECT_EQ(coluna(h, "A_CODINSS").toString(), "0100000001");
    // 5000 comes from the rules that run when a row is saved, not from the print order by type,
    // which is 1300 for H.
    EXPECT_EQ(coluna(h, "ORDEM").toInt(), 5000);   // the rules of a post ran
    EXPECT_EQ(coluna(b, "A_TIPO").toString(), "B");
    EXPECT_EQ(coluna(b, "GRAUPARTICIPACAO").toString(), "12");

    // A table of another kind: only the SUS code, the "171200" codes and the DHE of type H.
    const int outra = servico("17120012", {}, kDestino);
    const int comum = servico("28010019", {}, kDestino);
    // The kind must change before the form opens the table, because it selects the rules for the
    // walk.
    executa("update TABELAHON set PADRAO = '1' where NUMERO = :N", {{"N", kDestino}});
    reclassifica(kDestino);
    EXPECT_EQ(coluna(outra, "A_TIPO").toString(), "H");
    EXPECT_EQ(coluna(outra, "DHE").toString(), "S");
    // The same code would become E under kind "2"; here the type stays and just the empty SUS code
    // is filled, "00" plus 28010019.
    EXPECT_EQ(coluna(comum, "A_TIPO").toString(), "C");
    EXPECT_TRUE(coluna(comum, "DHE").isNull());
    EXPECT_EQ(coluna(comum, "A_CODINSS").toString(), "0028010019");
}

TEST_F(Reclassificacao, aRefusedRowStopsTheWalkWithOneWarning)
{
    direitos("S", "N", "S");
    const int a = servico("28010019");
    TCad_Servicos& f = abre(kTabela);
    f.Servicos->first();
    // The refusal to edit raises the first message and the walk then reports the failure once. The
    // row keeps its type.
    dialogs.expect(ui::Error, "Você não tem permissão para Alterar!");
    dialogs.expect(ui::Warning, "Erro na Classificação de Dados");
    f.BitBtn11->click();
    dialogs.verify();
    EXPECT_EQ(coluna(a, "A_TIPO").toString(), "C");
}

TEST_F(Reclassificacao, printOrderOfTheWholeCatalogueByType)
{
    entraMestre();
    const int h = servico("10101012", {{"A_TIPO", "H"}, {"ORDEM", 5000}});
    // The three services are in different tables, although the form is opened on one: the run
    // covers the whole catalogue.
    const int x = servico("10101020", {{"A_TIPO", "X"}, {"ORDEM", 2000}}, kDestino);
    const int b = servico("10101039", {{"A_TIPO", "B"}}, kSUS);
    TCad_Servicos& f = abre();
    f.Button7->click();
    // The closing message belongs to Button6, so it is expected between the first two clicks. Once
    // Button8 has run, the dataset over the whole catalogue is closed.
    dialogs.expect(ui::Warning, "Fim do Processo!");
    f.Button6->click();
    f.Button8->click();
    EXPECT_EQ(coluna(h, "ORDEM").toInt(), 1300);
    // Type X has no print order, so the 2000 already stored is left alone.
    EXPECT_EQ(coluna(x, "ORDEM").toInt(), 2000);
    EXPECT_EQ(coluna(b, "ORDEM").toInt(), 50);
    EXPECT_FALSE(f.ServicoTotal->active());
}

TEST_F(Reclassificacao, duplicateCleanUpKeepsOneRowPerGroupAndCode)
{
    entraMestre();
    const int primeiro = servico("10101012");
    servico("10101012");
    servico("10101012");
    // Same code but group "03": duplicates are judged by group and code together, so this row is
    // not one.
    const int outroGrupo = servico("10101012", {{"GRUPOSUS", "03"}});
    const int outro = servico("10101020");
    const int ultimo = servico("20101012");
    // A duplicate at the very end of the table checks that the walk also handles its last pair.
    servico("20101012");
    TCad_Servicos& f = abre(kTabela);
    f.Servicos->first();
    // "No" means deleting without a question per row: three rows go, yet no further dialog is
    // expected.
    dialogs.expect(ui::Confirmation, "Perguntar se deseja excluir a cada registro duplo encontrado?", ui::Button::No);
    f.BitBtn13->click();
    dialogs.verify();
    // The setting is back at "S" after the run, so the answer does not carry over to the next one.
    EXPECT_EQ(f.PerguntaDel, "S");
    EXPECT_EQ(colunas(kTabela, "10101012", "CODIGOSERV"), QVariantList{primeiro});
    EXPECT_EQ(colunas(kTabela, "10101012", "CODIGOSERV", "03"), QVariantList{outroGrupo});
    EXPECT_EQ(colunas(kTabela, "10101020", "CODIGOSERV"), QVariantList{outro});
    EXPECT_EQ(colunas(kTabela, "20101012", "CODIGOSERV"), QVariantList{ultimo});
}

TEST_F(Reclassificacao, aRefusedDeletionStopsTheCleanUpAndTheQuestionReturns)
{
    entraMestre();
    servico("10101012");
    servico("10101012");
    servico("10101012");
    TCad_Servicos& f = abre(kTabela);
    f.Servicos->first();
    dialogs.expect(ui::Confirmation, "Perguntar se deseja excluir a cada registro duplo encontrado?", ui::Button::Yes);
    // With "Yes" the run asks about each duplicate. Refusing the first stops it, so there is one
    // question for two duplicates and the three rows remain.
    dialogs.expect(ui::Confirmation, "Eliminar o Registro?", ui::Button::No);
    f.BitBtn13->click();
    dialogs.verify();
    EXPECT_EQ(f.PerguntaDel, "S");
    EXPECT_EQ(colunas(kTabela, "10101012", "CODIGOSERV").size(), 3);
}

}  // namespace
}  // namespace catalogotest
