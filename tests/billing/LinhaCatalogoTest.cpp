// The readings of a row of the pricing lookups: a column by its upper-case name, an empty
// one as 0 or nothing, a number alike whether the row holds it as a number or a text.
#include <gtest/gtest.h>

#include <memory>

#include "billing/pricing/xConsultasPreco.h"
#include "fixtures/DatabaseTest.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Transaction.h"

namespace {

class LinhaCatalogo : public support::BlankDatabaseTest {
protected:
    void SetUp() override
    {
        BlankDatabaseTest::SetUp();
        db::SchemaLoader(db()).applyText(
            "CREATE TABLE CATALOGO (A_CODAMB VARCHAR(8), CH DOUBLE PRECISION, A_AUXILIO INTEGER, ANEST VARCHAR(1), "
            "A_PORTE DOUBLE PRECISION, A_MAXIMO INTEGER, A_SEXO VARCHAR(1), CHB VARCHAR(4));"
            "INSERT INTO CATALOGO VALUES ('31009018', 100, 2, '3', 4.7, NULL, ' ', '');");
        transacao = std::make_unique<db::Transaction>(db());
        consultas = std::make_unique<TConsultasPreco>(db(), transacao.get());
    }
    void TearDown() override
    {
        consultas.reset();
        transacao.reset();
        BlankDatabaseTest::TearDown();
    }

    std::unique_ptr<db::Transaction> transacao;
    std::unique_ptr<TConsultasPreco> consultas;
};

}  // namespace

TEST_F(LinhaCatalogo, readsEachColumnByNameAndEmptyOnesAsNothing)
{
    const TLinha lida = consultas->linha(
        QStringLiteral("SELECT a_codamb, ch, a_auxilio, anest, a_porte, a_maximo, a_sexo, chb FROM CATALOGO "
                       "WHERE A_CODAMB = :C"),
        {{"C", QStringLiteral("31009018")}});
    ASSERT_TRUE(lida.existe());
    struct Caso {
        const char* coluna;
        int inteiro;
        bool vazio;
    };
    const Caso casos[] = {
        {"CH", 100, false},       {"A_AUXILIO", 2, false}, {"ANEST", 3, false}, {"A_PORTE", 4, false},
        {"A_MAXIMO", 0, true},    {"A_SEXO", 0, true},     {"CHB", 0, true},    {"A_CODAMB", 31009018, false},
        {"NAO_EXISTE", 0, true},  {"ch", 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        EXPECT_EQ(lida.inteiro(c.coluna), c.inteiro);
        EXPECT_EQ(lida.vazio(c.coluna), c.vazio);
    }
    EXPECT_DOUBLE_EQ(lida.numero("A_PORTE"), 4.7);
    EXPECT_EQ(lida.texto("A_CODAMB"), QStringLiteral("31009018"));
    EXPECT_FALSE(lida.valor("NAO_EXISTE").isValid());

    // A column defined on the row replaces its value or joins the row.
    TLinha mudada = lida;
    mudada.define(QStringLiteral("CH"), 50.0);
    mudada.define(QStringLiteral("INCIDENCIA"), 1);
    EXPECT_EQ(mudada.inteiro("CH"), 50);
    EXPECT_EQ(mudada.inteiro("INCIDENCIA"), 1);
    EXPECT_EQ(lida.inteiro("CH"), 100);
    EXPECT_FALSE(TLinha().existe());
    EXPECT_TRUE(TLinha().vazio("CH"));
}
