// The ophthalmology examination rows of the consultation desk.
#include "consultation/xCPSOftalmo.h"
#include "consultation/xLeituraOftalmo.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "platform/db/Statement.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"

namespace {

// Exercises the examination dataset of TCPSOftalmo against a real attendance row, then the text
// that LeituraOftalmo() composes from a record. SetUp() signs in a user, inserts an attendance and
// makes it the current one in CPS1 before the object under test is built, so new rows have both an
// owner and an author. The second namespace reuses this fixture for exam names and reading, while
// the case table for the text needs no database.
class CPSOftalmo : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        // The number 7 comes back in USER1 on a new row and in USER2 on an edited one.
        entra(7);
        codigocps = support::insertRow(db(), "CPS1", {{"CODIGOPAC", 1}, {"CONVENIO", 1}, {"CODIGOPLA", 1}},
                                       "CODIGOCPS")
                        .toInt();
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
        oftalmo = std::make_unique<TCPSOftalmo>(*Dados);
    }
    void TearDown() override
    {
        // The object was built on *Dados, so it has to go before the base fixture tears down what
        // it stands on.
        oftalmo.reset();
        dadostest::DadosTest::TearDown();
    }

    int codigocps = 0;
    std::unique_ptr<TCPSOftalmo> oftalmo;
};

TEST_F(CPSOftalmo, newRowBelongsToTheCurrentAttendanceWithTheEyeHeadings)
{
    db::DataSet& ds = *oftalmo->CPSOFTALMO;
    ds.open();
    ds.append();
    EXPECT_EQ(ds.field("CODIGOCPS").asInteger(), codigocps);
    EXPECT_EQ(ds.field("USER1").asInteger(), 7);
    EXPECT_EQ(ds.field("DATA1").asDate(), QDate::currentDate());
    for (const char* c : {"BIOMICROSCOPIA", "MICROSCOPIA", "FUNDOSCOPIA"}) {
        // The separator is a carriage return, not a line feed; a text compared or stored with "\n"
        // would not match this default.
        EXPECT_EQ(ds.field(c).asString(), "OD:\rOE:") << c;
    }
    // These two start as a single space, not as an empty string.
    EXPECT_EQ(ds.field("EXAME").asString(), " ");
    EXPECT_EQ(ds.field("LADO").asString(), " ");
}

TEST_F(CPSOftalmo, saveIsCommittedAndTheRowReadAgain)
{
    db::DataSet& ds = *oftalmo->CPSOFTALMO;
    ds.open();
    ds.append();
    ds.field("FUNDOSCOPIA").setValue("OD: normal\rOE: normal");
    ds.post();
    // After the post the saved row is still in the dataset, now with the key filled in.
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_GT(ds.field("INDICE").asInteger(), 0);
    // Another connection sees committed data alone, so finding the text there shows that post()
    // also committed.
    const auto outro = secondConnection();
    EXPECT_EQ(db::scalar(*outro, "SELECT FUNDOSCOPIA FROM CPSOFTALMO WHERE CODIGOCPS = :C", {{"C", codigocps}}).toString(),
              "OD: normal\rOE: normal");
}

TEST_F(CPSOftalmo, everyOpeningReadsTheRowsAgain)
{
    support::insertRow(db(), "CPSOFTALMO", {{"CODIGOCPS", codigocps}, {"ACUIDADEOD", "20"}});
    db::DataSet& ds = *oftalmo->CPSOFTALMO;
    int lidas = 0;
    // Counts the reads from the dataset's own event. Closing and opening again must raise it a
    // second time, so a reopened desk does not show rows kept from before.
    ds.beforeRefresh = [&lidas](db::DataSet&) { ++lidas; };
    ds.open();
    EXPECT_EQ(lidas, 1);
    EXPECT_EQ(ds.field("ACUIDADEOD").asString(), "20");
    ds.close();
    ds.open();
    EXPECT_EQ(lidas, 2);
}

TEST_F(CPSOftalmo, openDeskLendsItsDatasetToTheAttendanceRulesUntilItCloses)
{
    // The hook is an empty function until the desk offers itself, and testing it as a boolean
    // tells the two states apart.
    EXPECT_FALSE(ServicosDoAtendimento().CPSOFTALMODaConsulta);
    oftalmo->OfereceAsRegrasDoAtendimento();
    ASSERT_TRUE(ServicosDoAtendimento().CPSOFTALMODaConsulta);
    EXPECT_EQ(ServicosDoAtendimento().CPSOFTALMODaConsulta(), oftalmo->CPSOFTALMO);
    // Destroying the object must clear the hook, or the attendance rules could call into a dataset
    // that no longer exists.
    oftalmo.reset();
    EXPECT_FALSE(ServicosDoAtendimento().CPSOFTALMODaConsulta);
}

}  // namespace

namespace cpsoftalmoleitura {

TEST_F(CPSOftalmo, examTypedAsALetterIsStoredByItsName)
{
    db::DataSet& ds = *oftalmo->CPSOFTALMO;
    ds.open();
    ds.append();
    const struct {
        const char* digitado;
        const char* gravado;
    } casos[] = {{"t", "Tonometria"}, {"X", "X"}, {"r", "Refração"}, {"C", "Ceratroscopia"}};
    for (const auto& c : casos) {
        // setText() takes the path of typed input, which is where the letter is expanded. Case
        // does not matter, "t" and "C" both being recognised, and a letter with no exam, such as
        // "X", is stored as typed.
        ds.field("EXAME").setText(QString::fromUtf8(c.digitado));
        EXPECT_EQ(ds.field("EXAME").asString(), QString::fromUtf8(c.gravado)) << c.digitado;
    }
    ds.post();
    // Going back into edit stamps the second user and date; cancel() then drops that edit.
    ds.edit();
    EXPECT_EQ(ds.field("USER2").asInteger(), 7);
    EXPECT_EQ(ds.field("DATA2").asDate(), QDate::currentDate());
    ds.cancel();
}

TEST(LeituraOftalmo, textoDoExame)
{
    const QString padrao = kTextoPadraoOftalmo;
    const QVariantMap base{{"BIOMICROSCOPIA", padrao}, {"FUNDOSCOPIA", padrao}, {"MICROSCOPIA", padrao}};
    // Lays the given columns over a copy of base, so each case differs from the default record by
    // the named column alone.
    const auto com = [&base](const QVariantMap& mais) {
        QVariantMap m = base;
        for (auto it = mais.cbegin(); it != mais.cend(); ++it)
            m.insert(it.key(), it.value());
        return m;
    };
    const QString vazio10(10, ' ');
    // No record gives an empty text, but an untouched record gives a single space. One filled
    // value is enough to print its whole line, with the blank values padded: "90" takes 8 spaces
    // to reach width 10, and "40" takes 18 to reach 20. A heading text is left out while it equals
    // the default, so clearing it counts as a change and prints the title over an empty line.
    const struct {
        const char* caso;
        QVariantMap registro;
        QString texto;
    } casos[] = {
        {"sem registro", {}, ""},
        {"tudo vazio e os textos padrão", base, " "},
        {"só o eixo do olho esquerdo", com({{"REFRACAOEIXOOE", "90"}}),
         "Exame Oftalmologico:\nRefração:\nOE: Esfera: " + vazio10 + " Cilindro: " + vazio10 + " Eixo: 90" +
             QString(8, ' ') + "\n "},
        {"biomicroscopia padrão não sai, alterada sai", com({{"BIOMICROSCOPIA", "CORNEA CLARA"}}),
         "Exame Oftalmologico:\nBiomicroscopia\nCORNEA CLARA\n "},
        {"biomicroscopia esvaziada sai com o título", com({{"BIOMICROSCOPIA", ""}}),
         "Exame Oftalmologico:\nBiomicroscopia\n\n "},
        {"acuidade 40", com({{"ACUIDADEOD", "40"}}),
         "Exame Oftalmologico:\nAcuidade visual s/c - (OD) : 20/40" + QString(18, ' ') + "  (OE): 20/" + QString(20, ' ') +
             "\n "},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LeituraOftalmo(c.registro), c.texto) << c.caso;
}

TEST_F(CPSOftalmo, leituraDeOutroAtendimentoNaoMoveODaMesa)
{
    // A second attendance, which does not become the current one in CPS1.
    const int anterior = support::insertRow(db(), "CPS1", {{"CODIGOPAC", 1}, {"CONVENIO", 1}, {"CODIGOPLA", 1}},
                                            "CODIGOCPS")
                             .toInt();
    support::insertRow(db(), "CPSOFTALMO", {{"CODIGOCPS", anterior}, {"ACUIDADEOD", "40"}, {"BIOMICROSCOPIA", "OD:\rOE:"},
                                            {"FUNDOSCOPIA", "OD:\rOE:"}, {"MICROSCOPIA", "OD:\rOE:"}});
    db::DataSet& ds = *oftalmo->CPSOFTALMO;
    ds.open();
    EXPECT_TRUE(LeituraOftalmoDoAtendimento(anterior).startsWith("Exame Oftalmologico:\nAcuidade visual s/c"));
    // The desk's dataset must stay open and still belong to its own attendance. That one has no
    // examination rows, so a dataset that had followed the reading would no longer be empty.
    EXPECT_TRUE(ds.active());
    EXPECT_TRUE(ds.isEmpty());
}

}  // namespace cpsoftalmoleitura
