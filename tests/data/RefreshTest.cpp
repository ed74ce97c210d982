// After a post or a delete the work is committed for the other workstations and the
// dataset is read again, standing on the row the user was on: after an insert the row
// the server keyed, whatever another workstation inserted meanwhile.
#include "fixtures/dados/DadosFixture.h"
#include "fixtures/dados/Pacientes.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "fixtures/Rows.h"

namespace dadostest {
namespace {

class CommitAndRefresh : public DadosTest {
protected:
    void SetUp() override
    {
        DadosTest::SetUp();
        entra();
        outra = secondConnection();
    }
    void TearDown() override
    {
        outra.reset();
        DadosTest::TearDown();
    }

    // Another workstation posts between our post and the refresh that follows it.
    void outraIncluiDepoisDoPost(db::DataSet& ds, std::function<void()> inclui)
    {
        auto antes = ds.afterPost;
        ds.afterPost = [antes, inclui](db::DataSet& d) {
            inclui();
            antes(d);
        };
    }

    qint64 geradorAtual(const char* gerador)
    {
        return db::scalar(db(), QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(gerador)).toLongLong();
    }

    // Three shared phrases, the list standing on the middle one.
    db::DataSet& tresFrasesEmBruno()
    {
        for (const char* nome : {"ANA", "BRUNO", "CARLA"})
            support::insertRow(db(), "FRASESPROF", {{"PROFISSIONAL", 0}, {"NOME", nome}, {"FRASE", "x"}});
        db::DataSet& f = *Dados->Frases;
        f.param("PROFISSIONAL").setValue(0);
        f.open();
        EXPECT_TRUE(f.locate("NOME", QStringLiteral("BRUNO")));
        return f;
    }

    std::unique_ptr<db::Database> outra;
};

TEST_F(CommitAndRefresh, aNewPatientShownWithAPreviewStandsOnTheKeyTheServerGave)
{
    const QVariant existente =
        support::insertRow(db(), "PACIENTE", {{"A_NOME", "PRIMEIRO PACIENTE"}}, QStringLiteral("CODIGOPAC"));
    db::DataSet& p = *Dados->Paciente;
    ASSERT_TRUE(Dados->PosicionaNaChave(p, existente));

    p.append();
    const qint64 previa = geradorAtual("GEN_CODIGOPAC") + 1;
    p.field("CODIGOPAC").setValue(previa);   // what the registry shows while including
    preenchePaciente(p, QStringLiteral("NOSSO PACIENTE"));
    // The other workstation takes the previewed number first, then one more after our post.
    support::insertRow(*outra, "PACIENTE", {{"A_NOME", "DA OUTRA ESTACAO"}});
    outraIncluiDepoisDoPost(p, [this] { support::insertRow(*outra, "PACIENTE", {{"A_NOME", "OUTRA DE NOVO"}}); });
    p.post();

    const QVariant dado = p.returnedValues().value("CODIGOPAC");
    EXPECT_NE(dado.toLongLong(), previa);
    ASSERT_EQ(p.recordCount(), 1);
    EXPECT_EQ(p.field("A_NOME").asString(), QStringLiteral("NOSSO PACIENTE"));
    EXPECT_EQ(p.field("CODIGOPAC").asLargeInt(), dado.toLongLong());
    EXPECT_LT(dado.toLongLong(), geradorAtual("GEN_CODIGOPAC"));   // not the newest key

    // Committed: the other workstation sees it.
    EXPECT_EQ(support::countRows(*outra, "PACIENTE", "A_NOME = 'NOSSO PACIENTE'"), 1);
}

TEST_F(CommitAndRefresh, aNewRowOfAListStandsOnItselfAmongTheOthers)
{
    db::DataSet& f = *Dados->Frases;
    f.param("PROFISSIONAL").setValue(0);
    f.open();
    outraIncluiDepoisDoPost(f, [this] {
        support::insertRow(*outra, "FRASESPROF", {{"PROFISSIONAL", 0}, {"NOME", "DA OUTRA"}, {"FRASE", "b"}});
    });
    f.append();
    f.field("PROFISSIONAL").setValue(0);
    f.field("NOME").setValue(QStringLiteral("NOSSA"));
    f.field("FRASE").setValue(QStringLiteral("Retornar em 7 dias"));
    f.post();

    EXPECT_EQ(f.recordCount(), 2);
    EXPECT_EQ(f.field("NOME").asString(), QStringLiteral("NOSSA"));
    EXPECT_EQ(f.field("INDICE").value(), f.returnedValues().value("INDICE"));
}

TEST_F(CommitAndRefresh, anEditReturnsToTheSameRow)
{
    db::DataSet& f = tresFrasesEmBruno();
    f.edit();
    f.field("FRASE").setValue(QStringLiteral("alterada"));
    f.post();
    EXPECT_EQ(f.field("NOME").asString(), QStringLiteral("BRUNO"));
    EXPECT_EQ(f.field("FRASE").asString(), QStringLiteral("alterada"));
}

TEST_F(CommitAndRefresh, aDeleteLeavesTheListOnANeighbour)
{
    db::DataSet& f = tresFrasesEmBruno();
    f.remove();
    EXPECT_EQ(f.recordCount(), 2);
    EXPECT_EQ(f.field("NOME").asString(), QStringLiteral("CARLA"));
    EXPECT_EQ(support::countRows(*outra, "FRASESPROF"), 2);

    f.last();
    f.remove();
    EXPECT_EQ(f.field("NOME").asString(), QStringLiteral("ANA"));
}

TEST_F(CommitAndRefresh, theLoginRowIsFoundAgainByItsKey)
{
    // Selected empty at first ("INDICE = 0"), the login row is kept in view by its key.
    db::DataSet& l = *Dados->LogEntrada;
    l.open();
    l.append();
    l.field("USUARIO").setValue(7);
    l.field("SISTEMA").setValue(QStringLiteral("VORSTAL"));
    l.field("ENTRADA").setValue(QDateTime::currentDateTime());
    l.post();
    ASSERT_EQ(l.recordCount(), 1);
    EXPECT_EQ(l.field("INDICE").value(), l.returnedValues().value("INDICE"));
}

}  // namespace
}  // namespace dadostest
