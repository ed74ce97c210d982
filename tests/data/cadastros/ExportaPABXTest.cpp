// The export of saved patients to the telephone exchange's contacts database, a second
// embedded database made from schema/pabx.
#include "CadastrosFixture.h"
#include "data/cadastros/xExportaPABX.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "fixtures/dados/Pacientes.h"

namespace cadastrostest {
namespace {

class ExportaPABX : public CadastrosTest {
protected:
    QString caminho() const { return dir().filePath(QStringLiteral("pabx.fdb")); }
    QString configIni() const override { return QStringLiteral("leucotron=%1\n").arg(caminho()); }

    void SetUp() override
    {
        CadastrosTest::SetUp();
        support::copyTemplate(support::schemaFolder(QStringLiteral("pabx")), caminho());
    }
    // The reading connection is closed before the base class tears down, so it is not left open on
    // a file in the test's folder.
    void TearDown() override
    {
        pabx_.reset();
        CadastrosTest::TearDown();
    }

    // The exchange's own view of its database, as another program reads it.
    db::Database& pabx()
    {
        if (!pabx_) {
            pabx_ = std::make_unique<db::Database>(QStringLiteral("LeituraPABX"));
            pabx_->setDatabaseName(caminho());
        }
        // Dropping the connection on each call makes the next query connect afresh, in a new
        // transaction, so it sees what the export has committed since the last look.
        pabx_->disconnect();
        return *pabx_;
    }

    db::DataSet& p() { return *Dados->Paciente; }

    std::unique_ptr<db::Database> pabx_;
};

// Posting the patient triggers the export, and the contact's key comes back in GAVETA. The second
// save finds the contact through that key, so it renames it in place and leaves the two unchanged
// phones alone.
TEST_F(ExportaPABX, savingAPatientTwiceGivesOneContactWithItsPhonesOnce)
{
    p().open();
    p().append();
    dadostest::preenchePaciente(p(), QStringLiteral("MARIA APARECIDA DOS SANTOS"));
    p().field("TELEFONE").setValue(QStringLiteral("7133334444"));
    p().field("CELULAR").setValue(QStringLiteral("71999998888"));
    p().post();

    const QVariant codigo = p().field("CODIGOPAC").value();
    const int contato = coluna("PACIENTE", "GAVETA", "CODIGOPAC", codigo).toInt();
    // 1 is what GAVETA holds for a patient with no contact, as the unreachable exchange test
    // shows, so a real key must differ from it.
    EXPECT_NE(contato, 1);
    // The key must reach the open dataset as well as the table, or the next edit would work from
    // the old value.
    EXPECT_EQ(p().field("GAVETA").asInteger(), contato);
    ASSERT_EQ(support::countRows(pabx(), "CONTATOS"), 1);
    const QVariantMap id{{"ID", contato}};
    EXPECT_EQ(db::scalar(pabx(), "SELECT NOME FROM CONTATOS WHERE ID_CONTATO = :ID", id).toString(),
              "MARIA APARECIDA DOS SANTOS");
    // The display name is the first 16 characters of the full name, which here ends on the space
    // after APARECIDA.
    EXPECT_EQ(db::scalar(pabx(), "SELECT EXIBICAO FROM CONTATOS WHERE ID_CONTATO = :ID", id).toString(),
              "MARIA APARECIDA ");
    // The particle DOS goes into none of the three parts.
    EXPECT_EQ(db::scalar(pabx(), "SELECT PRIMEIRO_NOME || '|' || NOME_MEIO || '|' || SOBRENOME FROM CONTATOS "
                                 "WHERE ID_CONTATO = :ID",
                         id)
                  .toString(),
              "MARIA|APARECIDA|SANTOS");
    EXPECT_EQ(support::countRows(pabx(), "CONTATOS_FONE", "ID_CONTATO = :ID", id), 2);
    // The number is stored back to front: 71999998888 becomes 88889999917.
    EXPECT_EQ(db::scalar(pabx(), "SELECT INVERTIDO FROM CONTATOS_FONE WHERE DESCRICAO_TELEFONE = 'Celular'").toString(),
              "88889999917");
    // The home phone's display text is a single space, not an empty string.
    EXPECT_EQ(db::scalar(pabx(), "SELECT EXIBICAO_TELEFONE FROM CONTATOS_FONE WHERE DESCRICAO_TELEFONE = 'Casa'").toString(),
              " ");

    p().edit();
    p().field("A_NOME").setValue(QStringLiteral("MARIA APARECIDA SANTOS"));
    p().post();

    EXPECT_EQ(support::countRows(pabx(), "CONTATOS"), 1);
    EXPECT_EQ(support::countRows(pabx(), "CONTATOS_FONE"), 2);
    EXPECT_EQ(db::scalar(pabx(), "SELECT NOME FROM CONTATOS WHERE ID_CONTATO = :ID", id).toString(),
              "MARIA APARECIDA SANTOS");
    EXPECT_EQ(coluna("PACIENTE", "GAVETA", "CODIGOPAC", codigo).toInt(), contato);
}

// Phones are matched by number, not by kind: the second mobile number is added as another row and
// the first is not replaced. The single contact shows that the patient itself was still
// recognised.
TEST_F(ExportaPABX, aChangedPhoneIsAddedAndTheOldOneStays)
{
    p().open();
    p().append();
    dadostest::preenchePaciente(p(), QStringLiteral("JOSE"));
    p().field("CELULAR").setValue(QStringLiteral("71911112222"));
    p().post();
    p().edit();
    p().field("CELULAR").setValue(QStringLiteral("71933334444"));
    p().post();

    EXPECT_EQ(support::countRows(pabx(), "CONTATOS"), 1);
    EXPECT_EQ(support::countRows(pabx(), "CONTATOS_FONE", "DESCRICAO_TELEFONE = 'Celular'"), 2);
    // A one-word name fills the surname and leaves the other two parts empty.
    EXPECT_EQ(db::scalar(pabx(), "SELECT PRIMEIRO_NOME || '|' || NOME_MEIO || '|' || SOBRENOME FROM CONTATOS").toString(),
              "||JOSE");
}

// Key 555 points to nothing in a newly made exchange database. Saving without changing a field is
// enough to create a contact and replace the stale key in the patient.
TEST_F(ExportaPABX, aContactGoneFromTheExchangeIsMadeAgain)
{
    const int codigo = paciente({{"GAVETA", 555}});
    Dados->FixaPaciente(QString::number(codigo));
    p().edit();
    p().post();

    const int contato = coluna("PACIENTE", "GAVETA", "CODIGOPAC", codigo).toInt();
    EXPECT_NE(contato, 555);
    EXPECT_EQ(support::countRows(pabx(), "CONTATOS", "ID_CONTATO = :ID", {{"ID", contato}}), 1);
}

// With the file gone the export cannot connect. The failure ends in one message and no exception,
// so the post completes, and GAVETA keeps 1 so that no contact is claimed.
TEST_F(ExportaPABX, anUnreachableExchangeIsReportedAndThePatientIsSaved)
{
    QFile::remove(caminho());
    p().open();
    p().append();
    dadostest::preenchePaciente(p(), QStringLiteral("ANA LUCIA"));
    dialogs.expect(ui::Error, "Não foi possível a exportação dos pacientes para o PABX");
    p().post();

    EXPECT_EQ(p().state(), db::State::Browse);
    EXPECT_EQ(support::countRows(db(), "PACIENTE", "A_NOME = 'ANA LUCIA' AND GAVETA = 1"), 1);
}

struct Partes {
    const char* nome;
    const char* primeiro;
    const char* meio;
    const char* ultimo;
};

class NameParts : public ::testing::TestWithParam<Partes> {};

TEST_P(NameParts, asTheExchangeKeepsThem)
{
    const QString nome = QString::fromLatin1(GetParam().nome);
    EXPECT_EQ(PrimeiroNome(nome), GetParam().primeiro);
    EXPECT_EQ(NomeDoMeio(nome), GetParam().meio);
    EXPECT_EQ(UltimaPalavra(nome), GetParam().ultimo);
}

// A lone word counts as the last name, not the first. With two words the middle part is empty, and
// in JOSE CARLOS DA SILVA the particle DA is left out of it.
INSTANTIATE_TEST_SUITE_P(Nomes, NameParts,
                         ::testing::Values(Partes{"JOSE", "", "", "JOSE"}, Partes{"JOSE SILVA", "JOSE", "", "SILVA"},
                                           Partes{"JOSE CARLOS SILVA", "JOSE", "CARLOS", "SILVA"},
                                           Partes{"JOSE CARLOS DA SILVA", "JOSE", "CARLOS", "SILVA"}));

}  // namespace
}  // namespace cadastrostest
