// The main data module's worklist order against a real HL7 peer on loopback: the item is
// flagged only when the peer accepts; a refusal or silence reaches the caller as an error
// and leaves the item as it was, so the order can be sent again.
#include "fixtures/dados/DadosFixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/net/NetError.h"
#include "fixtures/net/PythonPeer.h"
#include "core/xPrograma.h"
#include "fixtures/Rows.h"

namespace dadostest {
namespace {

// One way the peer can answer and what the caller must see.
struct Resposta {
    const char* nome;
    const char* peer;                     // what the peer answers
    // Compared whole with the optional filled in the catch block, so an accepted order means both
    // are empty.
    std::optional<net::NetErrorKind> erro;   // empty: accepted
};

// DadosTest is already a test fixture, so the parameter comes in through WithParamInterface. This
// lets the same class serve plain TEST_F tests as well.
class WorklistDCM4CHEE : public DadosTest, public ::testing::WithParamInterface<Resposta> {
protected:
    void SetUp() override
    {
        // The module is created further down, once config.ini holds the wait and the operator's
        // name.
        criaNoSetUp = false;
        DadosTest::SetUp();
        // The wait for the reply is the installation's; short here so silence is quick.
        escreveIni("config.ini", "[worklist]\nesperaresposta=700\noperadorsobrenome=RADIOLOGIA\noperadornome=OPERADOR\n");
        criaDados();

        support::insertRow(db(), "EMPRESAS", {{"CODIGO", 1}, {"RAZAOSOCIAL", "HOSPITAL EXEMPLO LTDA"}});
        // The names carry "&" and "|", which are HL7 separators, so the order shows whether they
        // are escaped. The key returned here goes into the attendance, and the attendance's key
        // into the item.
        paciente = support::insertRow(db(), "PACIENTE",
                                      {{"A_NOME", "JOÃO D'ÁVILA & FILHOS"}, {"MAE", "ANA|SOUZA"}, {"SEXO", "M"},
                                       {"NASC", QDateTime(QDate(1980, 5, 17), QTime())}, {"TELEFONE", "7133334444"}},
                                      "CODIGOPAC").toLongLong();
        atendimento = support::insertRow(db(), "CPS1",
                                         {{"CONVENIO", 1}, {"CODIGOPLA", 1}, {"CODIGOPAC", paciente},
                                          {"A_DATAFAT", QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7))}},
                                         "CODIGOCPS").toLongLong();
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 900}, {"A_NOME", "RX TORAX PA"}});
        support::insertRow(db(), "CPS2",
                           {{"CODIGOCPS2", atendimento}, {"CODIGOSERV", 900}, {"CODIGOAMB", "40801020"},
                            {"A_MEDICOS", 3}, {"A_CODMOE", 1}, {"DATA", QDateTime(QDate(2026, 3, 9), QTime())},
                            {"HORA", QDateTime(QDate(1899, 12, 30), QTime(14, 5))}});

        // Closed first so that the company inserted above is read. The other datasets are opened
        // only after their rows exist.
        Dados->Empresas->close();
        Dados->Empresas->open();
        Dados->Paciente->open();
        Dados->CPS1->open();
        Dados->CPS2->open();
        // The tests read DICOM from the current row of CPS2, which must be the one item inserted
        // here.
        ASSERT_EQ(Dados->CPS2->recordCount(), 1);
    }
    void TearDown() override
    {
        VetorConfig.clear();
        VetorConfigVal.clear();
        DadosTest::TearDown();
    }

    void apontaPara(quint16 porta)
    {
        // Slots 1 and 2 match between the vectors. The values are text, so the port goes in as a
        // string.
        VetorConfig = {"NUMEROTOTALVETOR", "WorklistIP", "WorklistPorta"};
        VetorConfigVal = {"1", "127.0.0.1", QString::number(porta)};
    }
    // The script writes the orders it receives into saida, where segmentos reads them, and answers
    // with the given reply.
    std::unique_ptr<nettest::PythonPeer> peer(const QString& resposta)
    {
        return std::make_unique<nettest::PythonPeer>(nettest::netTestScript("hl7_peer.py"),
                                                     QStringList{"--out", saida.path(), "--reply", resposta});
    }
    // Orders are numbered from 1. A file that isn't there gives an empty array, which is how a
    // test sees that nothing was sent.
    QJsonArray segmentos(int n = 1) const
    {
        QFile f(QDir(saida.path()).filePath(QStringLiteral("order-%1.json").arg(n)));
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object()["segments"].toArray()
                                           : QJsonArray();
    }
    // Reads the table itself, since the open dataset could show a value that was never posted.
    QVariant dicomGravado()
    {
        return db::scalar(db(), "SELECT DICOM FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", atendimento}});
    }

    QTemporaryDir saida;
    qint64 paciente = 0;
    qint64 atendimento = 0;
};

// Checks three things for each answer: the error the caller gets, the content of the order, and
// the flag. The content is checked on a refusal or a timeout too, because the peer has read the
// order by then.
TEST_P(WorklistDCM4CHEE, theItemIsFlaggedOnlyWhenThePeerAccepts)
{
    const auto servidor = peer(QString::fromLatin1(GetParam().peer));
    apontaPara(servidor->port());

    std::optional<net::NetErrorKind> erro;
    QString texto;
    try {
        Dados->WorklistDCM4CHEE(int(atendimento));
    } catch (const net::NetError& e) {
        erro = e.kind();
        texto = e.message();
    }
    EXPECT_EQ(erro, GetParam().erro) << texto.toStdString();

    // The peer received and parsed the order in every case.
    const QJsonArray s = segmentos();
    ASSERT_EQ(s.size(), 5);
    // The inner index equals the HL7 field number, as element 0 is the segment's name: campo(0, 7)
    // is the message date, 14:05:07 on 9 March 2026 written as "20260309140507".
    const auto campo = [&](int seg, int f) { return s[seg].toArray()[f].toString(); };
    EXPECT_EQ(campo(0, 7), "20260309140507");
    EXPECT_EQ(campo(1, 3), QString::number(paciente) + "^^^ADT1");
    // The "&" of the name arrives escaped as \T\, and in the next check the "|" arrives as \F\.
    // The bare "&" and "^" are the order's own separators.
    EXPECT_EQ(campo(1, 5), QString::fromUtf8(" & ^JOÃO D'ÁVILA \\T\\ FILHOS"));
    EXPECT_EQ(campo(1, 6), "ANA\\F\\SOUZA& ^ ");
    // The surname comes before the first name, both from config.ini.
    EXPECT_EQ(campo(2, 10), QStringLiteral("^RADIOLOGIA^OPERADOR"));
    EXPECT_EQ(campo(2, 17), "^HOSPITAL EXEMPLO LTDA");
    EXPECT_EQ(campo(3, 4), "P1^Proce dure 1^ERL_MESA^X1_A1^RX TORAX PA^DSS_MESA");
    EXPECT_EQ(campo(3, 18), QString::number(atendimento));

    if (GetParam().erro) {
        EXPECT_FALSE(texto.isEmpty());
        // Both the open dataset and the table must be without the flag, or the screen and the
        // database would disagree about a failed order.
        EXPECT_TRUE(Dados->CPS2->field("DICOM").isNull());
        EXPECT_TRUE(dicomGravado().isNull());
    } else {
        EXPECT_EQ(Dados->CPS2->field("DICOM").asInteger(), 1);
        EXPECT_EQ(dicomGravado().toInt(), 1);
    }
    // Holds for failures too: an edit left open on CPS2 would get in the way of the next send.
    EXPECT_EQ(Dados->CPS2->state(), db::State::Browse);
}

// The names become part of the test names, so they must be unique and limited to letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Respostas, WorklistDCM4CHEE,
                         ::testing::Values(Resposta{"accepted", "AA", std::nullopt},
                                           Resposta{"refused", "AR", net::NetErrorKind::Refused},
                                           Resposta{"silent", "silent", net::NetErrorKind::Timeout}),
                         [](const auto& i) { return std::string(i.param.nome); });

using WorklistUnico = WorklistDCM4CHEE;

// Run through the alias as a suite of its own, without a parameter, so GetParam must not be called
// here. The second send goes out although the first has already flagged the item, and the peer
// stores it as order-2.
TEST_F(WorklistUnico, everyOrderCarriesAControlIdOfItsOwn)
{
    const auto servidor = peer("AA");
    apontaPara(servidor->port());
    Dados->WorklistDCM4CHEE(int(atendimento));
    Dados->WorklistDCM4CHEE(int(atendimento));
    const QString primeiro = segmentos(1)[0].toArray()[10].toString();
    const QString segundo = segmentos(2)[0].toArray()[10].toString();
    EXPECT_FALSE(primeiro.isEmpty());
    EXPECT_NE(primeiro, segundo);
}

TEST_F(WorklistUnico, aPortThatIsNotANumberSendsNothing)
{
    const auto servidor = peer("AA");
    // An empty port, one with a letter, and one above 65535, the highest TCP port. Cut to 16 bits,
    // 70000 would become 4464 and reach some other port, so it has to throw.
    for (const QString& porta : {QString(), QStringLiteral("x104"), QStringLiteral("70000")}) {
        // Set by hand because apontaPara takes a quint16, which can't hold these values.
        VetorConfig = {"NUMEROTOTALVETOR", "WorklistIP", "WorklistPorta"};
        VetorConfigVal = {"1", "127.0.0.1", porta};
        EXPECT_THROW(Dados->WorklistDCM4CHEE(int(atendimento)), net::NetError) << porta.toStdString();
    }
    EXPECT_TRUE(segmentos().isEmpty());
    EXPECT_TRUE(dicomGravado().isNull());
}

}  // namespace
}  // namespace dadostest
