/*
 * Moves a dataset from record to record with NavegaRegistro and checks where it lands, which
 * warning appears and that the screen controls are enabled again. A test places the dataset on a
 * known key with em(), then calls navega(), which returns the key reached. The filters behind the
 * movement and the search for one column of one record are checked directly too. Warnings and
 * typed answers go through scripted dialogs, so an expected box must be announced before the call
 * that opens it.
 */
#include <gtest/gtest.h>

#include "ParametrosFixture.h"
#include "platform/db/Transaction.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "core/xRotinasNavegacao.h"
#include "core/xSGBD.h"
#include "fixtures/Rows.h"

namespace parametrostest {
namespace {

const QString kPrimeiro = QStringLiteral("Atenção você já está no primeiro registro da tabela");
const QString kUltimo = QStringLiteral("Atenção você já está no ultimo registro da tabela");

// A form's dataset on FICHA whose select keeps its WHERE clause on line 1, with keys
// 10, 11 and 5,000: a gap of thousands of keys between the last two.
class Navegacao : public ParametrosTest {
protected:
    void SetUp() override
    {
        ParametrosTest::SetUp();
        db::exec(db(), "CREATE TABLE FICHA (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))");
        db::exec(db(), "CREATE SEQUENCE GEN_FICHA");
        db().defaultTransaction().commit();
        for (int chave : {10, 11, 5000})
            support::insertRow(db(), "FICHA", {{"CODIGO", chave}, {"NOME", QString("FICHA %1").arg(chave)}});
        // geradorEm also commits the default transaction of db(), so nothing pending there stays
        // hidden from the dataset, which reads through SGBD's own transaction.
        geradorEm(5000);

        ficha = std::make_unique<db::DataSet>(SGBD->Fatura, SGBD->TransFatura);
        ficha->setObjectName("FICHA");
        ficha->sql().setText("SELECT CODIGO, NOME FROM FICHA\nWHERE CODIGO = :NAVCHAVE");
        fonte = std::make_unique<db::DataSource>(ficha.get());
    }
    void TearDown() override
    {
        // The data source was built on the dataset, so it goes first and never points at a
        // destroyed one.
        fonte.reset();
        ficha.reset();
        ParametrosTest::TearDown();
    }
    void geradorEm(int valor)
    {
        db::exec(db(), QString("ALTER SEQUENCE GEN_FICHA RESTART WITH %1").arg(valor));
        db().defaultTransaction().commit();
    }
    void em(int chave)
    {
        ficha->close();
        ficha->sql().setLine(1, "WHERE CODIGO = :NAVCHAVE");
        ficha->param("NAVCHAVE").setValue(chave);
        ficha->open();
        ASSERT_EQ(ficha->field("CODIGO").asInteger(), chave);
    }
    // Returns the key of the record reached, or -1 for an empty dataset, a number that is not
    // among the test's keys.
    int navega(Direcao direcao)
    {
        NavegaRegistro("CODIGO", "GEN_FICHA", *fonte, 1, direcao);
        EXPECT_FALSE(ficha->controlsDisabled());
        return ficha->isEmpty() ? -1 : ficha->field("CODIGO").asInteger();
    }

    std::unique_ptr<db::DataSet> ficha;
    std::unique_ptr<db::DataSource> fonte;
};

// One movement: the key it starts from, the direction, the key it must end on and the end of the
// table it must warn about.
struct Passo {
    int de;
    Direcao direcao;
    int para;
    const char* aviso;   // null: none
};

TEST_F(Navegacao, stepsToTheTrueNeighbourAcrossAnyGapAndStaysAtTheEnds)
{
    const Passo passos[] = {
        {5000, Direcao::Anterior, 11, nullptr},   // a gap of 4,989 keys is crossed
        {11, Direcao::Anterior, 10, nullptr},
        {10, Direcao::Anterior, 10, "primeiro"},
        {10, Direcao::Proximo, 11, nullptr},
        {11, Direcao::Proximo, 5000, nullptr},
        {5000, Direcao::Proximo, 5000, "ultimo"},
        {5000, Direcao::Primeiro, 10, nullptr},
        {10, Direcao::Ultimo, 5000, nullptr},
    };
    for (const Passo& p : passos) {
        em(p.de);
        // The warning is scripted before the step, and verify() runs inside the loop so that a box
        // that did not appear is blamed on the step that should have shown it.
        if (p.aviso)
            dialogs.expect(ui::Warning, QString(p.aviso) == "primeiro" ? kPrimeiro : kUltimo);
        EXPECT_EQ(navega(p.direcao), p.para) << p.de << " direction " << int(p.direcao);
        dialogs.verify();
    }
}

TEST_F(Navegacao, lastWhoseRecordWasDeletedGoesToTheHighestExistingKeyBelowIt)
{
    // The generator still says 5000 although that row is gone, so the search has to go down from
    // there and stop at 11.
    db::exec(db(), "DELETE FROM FICHA WHERE CODIGO = 5000");
    db().defaultTransaction().commit();
    em(10);
    EXPECT_EQ(navega(Direcao::Ultimo), 11);
}

TEST_F(Navegacao, lastWithTheGeneratorAheadOfTheKeysFindsTheHighestKey)
{
    // No row has key 9000, so the generator is an upper limit for the search, not the key to open.
    geradorEm(9000);
    em(10);
    EXPECT_EQ(navega(Direcao::Ultimo), 5000);
}

TEST_F(Navegacao, lastWithNoKeyUpToTheGeneratorStaysOnTheCurrentRecord)
{
    // The lowest key is 10, so nothing lies at or below 5. The dataset must keep showing record 11
    // and not end up empty, which navega() would report as -1.
    geradorEm(5);
    em(11);
    EXPECT_EQ(navega(Direcao::Ultimo), 11);
}

TEST_F(Navegacao, failureLeavesTheControlsEnabled)
{
    em(10);
    // The generator does not exist, so the engine raises the error during the movement. The
    // controls must come back on that path too, or the form would stay frozen.
    EXPECT_THROW(NavegaRegistro("CODIGO", "GEN_NAO_EXISTE", *fonte, 1, Direcao::Ultimo), db::EngineError);
    EXPECT_FALSE(ficha->controlsDisabled());
}

TEST_F(Navegacao, namesThatAreNoPlainNamesAreRefused)
{
    em(10);
    // Column and table names cannot be bound as parameters and become part of the statement, so a
    // text that could widen the condition or add a second command is refused.
    EXPECT_THROW(NavegaRegistro("CODIGO) OR (1=1", "GEN_FICHA", *fonte, 1, Direcao::Proximo), db::DataError);
    EXPECT_THROW(FiltroProximo("CODIGO", "FICHA; DROP", 1), db::DataError);
}

TEST_F(Navegacao, filterLinesBindTheKey)
{
    const FiltroRegistro f = FiltroAnterior("CODIGO", "FICHA", 5000);
    EXPECT_FALSE(f.linha.contains("5000"));
    EXPECT_EQ(f.valores.value("NAVCHAVE").toLongLong(), 5000);
    // Here the bound value is the generator's position, 5000 as left by SetUp, and not a key given
    // by the caller.
    EXPECT_EQ(FiltroUltimoExistente("CODIGO", "FICHA", "GEN_FICHA").valores.value("NAVCHAVE").toLongLong(), 5000);
}

// ------------------------------------------------------------------ one column of one record

TEST_F(Navegacao, columnOfTheRecordWithTheKey)
{
    QString nome = "antes";
    EXPECT_TRUE(BuscaCampo("FICHA", "CODIGO", 11, "NOME", {}, nome));
    EXPECT_EQ(nome, "FICHA 11");
}

TEST_F(Navegacao, missingRecordWarnsWithTheCallersMessageOrTheStandardOne)
{
    QString nome = "antes";
    dialogs.expect(ui::Warning, "Ficha inexistente");
    EXPECT_FALSE(BuscaCampo("FICHA", "CODIGO", 12, "NOME", "Ficha inexistente", nome));
    // A failed search empties the output, so the caller cannot mistake the earlier "antes" for a
    // result.
    EXPECT_EQ(nome, "");
    dialogs.expect(ui::Warning, "Registro não Encontrado");
    // Being bound, the whole text is compared with NOME and matches no record. As part of the
    // statement it would have made the condition true for all rows.
    EXPECT_FALSE(BuscaCampo("FICHA", "NOME", "x' OR '1'='1", "CODIGO", {}, nome));   // the value is bound
}

// "Ir Para" answers a whole number above zero; anything else is no answer, without a box.
TEST_F(Navegacao, goToNumberTakesAWholeNumberAboveZeroOnly)
{
    const struct {
        std::optional<QString> resposta;   // empty: cancelled
        std::optional<int> numero;
    } casos[] = {
        {QStringLiteral("42"), 42}, {QStringLiteral(" 7 "), 7},  {std::nullopt, std::nullopt},
        {QString(), std::nullopt},  {QStringLiteral("abc"), std::nullopt}, {QStringLiteral("0"), std::nullopt},
        {QStringLiteral("-3"), std::nullopt}, {QStringLiteral("4294967296"), std::nullopt},
    };
    // Spaces around the number are accepted. 4294967296 is 2 to the power of 32 and does not fit
    // an int, so it must be refused and not cut down to its low bits. An empty answer and a
    // cancelled box give the same result.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta.value_or(QStringLiteral("(cancelled)")).toStdString());
        dialogs.expectInput("Codigo...", c.resposta);
        EXPECT_EQ(NumeroDoIrPara(), c.numero);
    }
}

}  // namespace
}  // namespace parametrostest
