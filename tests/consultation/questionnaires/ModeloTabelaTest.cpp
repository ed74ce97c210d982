// The schema a model generates: its table, generator and trigger; the columns of its
// questions by their letters.
#include "QuestionariosFixture.h"
#include "consultation/questionnaires/xModeloQuestionario.h"
#include "data/xDados.h"
#include "data/xNomeTabelaModelo.h"

namespace questionariostest {
namespace {

// Both helpers work inside the fixture's transaction without committing, so the checks must read
// through that same transaction. criaModelo passes an empty id in the place where a section's id
// would go, which is what lets the description generate a table. coluna always names the same
// description, so a test that expects a column has to call criaModelo with it first.
class ModeloTabela : public Questionarios {
protected:
    void criaModelo(const QString& descricao) { CriaTabelaModelo(db(), transacao(), {}, descricao); }
    void coluna(int pergunta, const QString& tipo, const QVariant& largura, bool doModelo = false)
    {
        AjustaColunaPergunta(db(), transacao(), pergunta, tipo, largura, doModelo, "HISTORICO DE ENFERMAGEM");
    }
};

TEST_F(ModeloTabela, theSuffixOfAModelNamesItsTableOrNone)
{
    // Expected names keep twelve characters after TAB_, with blanks dropped and accents folded:
    // HISTORICO (9) + DE (2) + E (1) gives HISTORICODEE. An empty string means the description
    // yields no table at all.
    const struct {
        const char* descricao;
        const char* tabela;
    } casos[] = {
        {"HISTORICO DE ENFERMAGEM", "TAB_HISTORICODEE"},
        {"AVALIAÇÃO INICIAL ADULTO", "TAB_AVALIACAOINI"},
        {"D'AGUA", ""},        // the apostrophe folds to a blank
        {"1ª CONSULTA", ""},   // begins with a digit
    };
    for (const auto& c : casos)
        EXPECT_EQ(NomeTabelaModelo(QString::fromUtf8(c.descricao)), QString::fromUtf8(c.tabela)) << c.descricao;
}

TEST_F(ModeloTabela, aNewModelGetsItsTableGeneratorAndTriggerAndSavingAgainSaysNothing)
{
    criaModelo("HISTORICO DE ENFERMAGEM");
    EXPECT_EQ(colunas("TAB_HISTORICODEE"),
              (QStringList{"INDICE", "CODIGOCPS", "USER1", "USER2", "DATAUSER1", "DATAUSER2", "IP1", "IP2", "VERSAO1",
                           "VERSAO2"}));
    EXPECT_TRUE(existe("RDB$GENERATORS", "RDB$GENERATOR_NAME", "GEN_TAB_HISTORICODEE"));
    EXPECT_TRUE(existe("RDB$TRIGGERS", "RDB$TRIGGER_NAME", "INS_TAB_HISTORICODEE"));

    // The second call finds the table, generator and trigger already there. An empty erros shows
    // that no exception reached the central handler.
    criaModelo("HISTORICO DE ENFERMAGEM");
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();

    // The trigger gives every new sheet its key, whatever the insert carried.
    db::exec(db(),
             "INSERT INTO TAB_HISTORICODEE (INDICE, CODIGOCPS, USER1, DATAUSER1, IP1, VERSAO1)\n"
             "VALUES (999999999, 5, 7, CURRENT_TIMESTAMP, '10.0.0.1', 'v1')",
             {}, &transacao());
    // The insert asked for key 999999999, yet the row holds 1, the first value drawn from the new
    // generator.
    EXPECT_EQ(db::scalar(db(), "SELECT INDICE FROM TAB_HISTORICODEE", {}, &transacao()).toInt(), 1);
}

TEST_F(ModeloTabela, aSectionOrADescriptionWithoutATableGeneratesNothing)
{
    // The same description that generates a table for a model generates none once an id, here 3,
    // is passed.
    CriaTabelaModelo(db(), transacao(), 3, "HISTORICO DE ENFERMAGEM");
    criaModelo("D'AGUA");
    EXPECT_TRUE(colunas("TAB_HISTORICODEE").isEmpty());
    // The second description has no table name to look up, so the check counts every relation with
    // the TAB_ prefix instead.
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'TAB_'", {},
                         &transacao())
                  .toInt(),
              0);
}

TEST_F(ModeloTabela, columnsFollowTheLettersAndTheEngineRefusesAShorterText)
{
    criaModelo("HISTORICO DE ENFERMAGEM");
    // An empty largura shows the default of a letter: S falls back to 120 and L to 250, while 80
    // and 150 are taken as given. The question number becomes the column name, so question 7 is
    // read back as PERG_7.
    const struct {
        int pergunta;
        const char* tipo;
        QVariant largura;
        const char* esperado;
    } casos[] = {
        {1, "S", 80, "VARCHAR(80)"},  {2, "S", {}, "VARCHAR(120)"}, {3, "L", {}, "VARCHAR(250)"},
        {4, "L", 150, "VARCHAR(150)"}, {5, "T", {}, "BLOB"},        {6, "D", {}, "DATE"},
        {7, "N", {}, "NUMERIC(10,2)"}, {8, "I", {}, "INTEGER"},     {9, "C", {}, "CHAR(1)"},
        {10, "R", {}, "SMALLINT"},    {11, "A", {}, "TIMESTAMP"},   {12, "H", {}, "TIME"},
    };
    for (const auto& c : casos) {
        coluna(c.pergunta, c.tipo, c.largura);
        EXPECT_EQ(tipoColuna("TAB_HISTORICODEE", QString("PERG_%1").arg(c.pergunta)), c.esperado) << c.tipo;
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();

    // Widening from 80 to 120 is applied. The later request for 60 is refused by the engine, which
    // leaves one text in erros and the column at 120.
    coluna(1, "S", 120);
    EXPECT_EQ(tipoColuna("TAB_HISTORICODEE", "PERG_1"), "VARCHAR(120)");
    coluna(1, "S", 60);
    EXPECT_EQ(erros.size(), 1);
    EXPECT_EQ(tipoColuna("TAB_HISTORICODEE", "PERG_1"), "VARCHAR(120)");

    // A text of any length is never retyped, and without a word.
    coluna(1, "T", {});
    EXPECT_EQ(tipoColuna("TAB_HISTORICODEE", "PERG_1"), "VARCHAR(120)");
    // Still the one error from the refused 60: asking for T on an existing VARCHAR column changes
    // nothing and raises nothing.
    EXPECT_EQ(erros.size(), 1);
}

TEST_F(ModeloTabela, aQuestionUnderTheModelItselfGetsNoColumn)
{
    criaModelo("HISTORICO DE ENFERMAGEM");
    coluna(20, "S", 80, true);
    // tipoColuna answers empty for a column that does not exist, so this proves the absence of
    // PERG_20, not an unknown type.
    EXPECT_EQ(tipoColuna("TAB_HISTORICODEE", "PERG_20"), "");
    // A letter outside the known ones has no column type.
    EXPECT_EQ(TipoColunaPergunta("X", {}), "");
}

TEST_F(ModeloTabela, anotherModelOnTheSameTableIsFoundWhateverItsCase)
{
    // Group 1 has no parent and so counts as a model. Group 2 hangs under it and is a section,
    // which is why its description DADOS is not reported below.
    grupo(1, "HISTORICO DE ENFERMAGEM");
    grupo(2, "DADOS", 1);
    // The longer text still collides, because after folding its first twelve letters are the same
    // HISTORICODEE. The answer is the stored description, not the one asked about.
    EXPECT_EQ(OutroModeloComTabela(db(), &transacao(), {}, "Historico de Enfermagem adulto"), "HISTORICO DE ENFERMAGEM");
    // Passing id 1 leaves that model out of the search, so a model being saved again does not
    // clash with itself.
    EXPECT_EQ(OutroModeloComTabela(db(), &transacao(), 1, "HISTORICO DE ENFERMAGEM"), "");
    EXPECT_EQ(OutroModeloComTabela(db(), &transacao(), {}, "DADOS"), "");
    EXPECT_EQ(MensagemModeloRepetido("HISTORICO DE ENFERMAGEM 2"),
              "Já existe outro modelo com a tabela TAB_HISTORICODEE. Altere a descrição do modelo.");
}

}  // namespace
}  // namespace questionariostest
