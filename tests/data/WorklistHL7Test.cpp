/*
 * Checks how an order becomes the five-segment HL7 text and how that text is sent and
 * acknowledged. The first tests need no network: exame() gives one fixed order, segmentos() turns
 * it into strings, and campos() splits them so that an index equals an HL7 field number. The
 * WorklistPeer tests start a Python peer on the loopback address, send it a whole message and read
 * back the JSON file it leaves in a temporary directory. Sending fails by throwing NetError, which
 * falha() turns into a kind to compare.
 */
#include "data/xWorklistHL7.h"

#include "platform/net/NetError.h"
#include "fixtures/net/PythonPeer.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The dates are fixed so the expected segments can be written as literals, and the three
// timestamps differ so a mix-up shows: dataFat ends up in MSH-7, agoraTransacao in ORC-9 and
// agoraEfetivo in ORC-15.
DadosOrdemWorklist exame()
{
    DadosOrdemWorklist d;
    d.codigoCps = "123456";
    d.codigoPac = "789";
    d.dataFat = QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7));
    d.nome = "MARIA DA SILVA";
    d.mae = "JOSEFA DA SILVA";
    d.nascimento = QDate(1980, 2, 29);
    d.sexo = "F";
    d.endereco = "RUA A";
    d.complemento = "APTO 2";
    d.cidade = "SALVADOR";
    d.uf = "BA";
    d.cep = "40000000";
    d.telefone = "7133334444";
    d.telefone3 = "7133335555";
    d.procedimento = "RX TORAX PA";
    d.razaoSocial = "HOSPITAL EXEMPLO LTDA";
    d.operadorSobrenome = "RADIOLOGIA";
    d.operadorNome = "OPERADOR";
    d.idControle = "41";
    d.agoraTransacao = QDateTime(QDate(2026, 3, 10), QTime(8, 0, 1));
    d.agoraEfetivo = QDateTime(QDate(2026, 3, 10), QTime(8, 0, 2));
    return d;
}

// Fields of a segment numbered as HL7 numbers them: [0] the segment name, [n] field n
// (for MSH, [1] is the field separator itself, as MSH-1 is).
QStringList campos(const QString& segmento)
{
    QStringList c = segmento.split(u'|');
    // Splitting "MSH|^~\&|TREVANO" leaves TREVANO at index 2; the inserted element moves it to 3,
    // its number in HL7.
    if (c.value(0) == "MSH")
        c.insert(1, "|");
    return c;
}

// Returns the kind of the NetError the call throws. A call that returns normally is already
// recorded as a failure, so the InvalidRequest at the end only satisfies the return type. Other
// exception types pass through to the test.
net::NetErrorKind falha(const std::function<void()>& chamada)
{
    try {
        chamada();
    } catch (const net::NetError& e) {
        EXPECT_FALSE(e.message().isEmpty());
        return e.kind();
    }
    ADD_FAILURE() << "sem erro";
    return net::NetErrorKind::InvalidRequest;
}

}  // namespace

TEST(WorklistHL7, escapesSeparatorsAndLineBreaksInValues)
{
    const struct {
        QString valor, escapado;
    } casos[] = {
        {"A|B", "A\\F\\B"}, {"A^B", "A\\S\\B"}, {"A&B", "A\\T\\B"}, {"A~B", "A\\R\\B"},
        {"A\\B", "A\\E\\B"}, {"A\r\nB", "A\\X0D\\\\X0A\\B"}, {"JOÃO", "JOÃO"}, {"", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(OrdemWorklistHL7::escapa(c.valor), c.escapado) << c.valor.toStdString();
    }
}

TEST(WorklistHL7, segmentsAreLaidOutFieldByField)
{
    const QStringList s = OrdemWorklistHL7::segmentos(exame());
    ASSERT_EQ(s.size(), 5);
    EXPECT_EQ(s[0], "MSH|^~\\&|TREVANO|RADIOLOGIA|TOVANEWORKLIST|TOVANEWORKLIST|20260309140507||ORM^O01|41|P|2.3.1"
                    "|||||| ||");
    // The blanks and the ampersand in " & ^" are fixed text and stay unescaped, unlike an
    // ampersand inside a value. The birth date has no time, so its time digits are zeros. The last
    // telephone is PID-14, and 25 more separators reach PID-39.
    EXPECT_EQ(s[1], "PID|||789^^^ADT1|| & ^MARIA DA SILVA|JOSEFA DA SILVA& ^ |19800229000000|F||WH"
                    "|RUA A^APTO 2^SALVADOR^BA^40000000||7133334444|7133335555" + QString(25, u'|'));
    EXPECT_EQ(s[2], "ORC|NW|M829X^MVDPCB_MBODWQ|I488L^ZPNKML_UHKTFD||SC||1^ once^^^^S||20260310080001"
                    "|^RADIOLOGIA^OPERADOR|||||20260310080002||^HOSPITAL EXEMPLO LTDA||");
    // The procedure name is the fifth of six components in OBR-4, and codigoCps fills both OBR-18
    // and OBR-19. WALK is OBR-30; 14 more separators reach OBR-44.
    EXPECT_EQ(s[3], "OBR|1|M829X^MVDPCB_MBODWQ|I488L^ZPNKML_UHKTFD|P1^Proce dure 1^ERL_MESA^X1_A1^RX TORAX PA^DSS_MESA"
                    "|||||||||OBS.||Radiology^^^^R|||123456|123456|||||CR|||1^once^^^^S|||WALK" + QString(14, u'|'));
    EXPECT_EQ(s[4], "ZDS|1.2.1^100^TreVano^DICOM");
}

// Receivers find a field by counting separators, so an empty value must keep its place and a
// separator inside a value must not add one. Left raw, the bar in "SILVA|JR" would give the PID
// segment 41 elements instead of 40.
TEST(WorklistHL7, fieldCountsHoldForEmptyAndHostileValues)
{
    DadosOrdemWorklist vazio = exame();
    vazio.mae = vazio.endereco = vazio.complemento = vazio.cidade = vazio.uf = vazio.cep = "";
    vazio.telefone = vazio.telefone3 = "";
    DadosOrdemWorklist hostil = exame();
    hostil.nome = "SILVA|JR^&~\\";
    hostil.procedimento = "TC\rCRANIO|CONTRASTE";
    hostil.razaoSocial = "A & B";

    for (const auto& d : {vazio, hostil}) {
        const QStringList s = OrdemWorklistHL7::segmentos(d);
        ASSERT_EQ(s.size(), 5);
        EXPECT_EQ(campos(s[0]).size(), 21);   // MSH-1..20
        EXPECT_EQ(campos(s[1]).size(), 40);   // PID-1..39
        EXPECT_EQ(campos(s[2]).size(), 20);   // ORC-1..19
        EXPECT_EQ(campos(s[3]).size(), 45);   // OBR-1..44
        EXPECT_EQ(campos(s[1])[11].count(u'^'), 4);
        EXPECT_EQ(campos(s[3])[4].count(u'^'), 5);
        // A raw carriage return would end the segment early for the receiver, cutting OBR in two
        // at "TC\rCRANIO".
        for (const QString& seg : s) {
            EXPECT_FALSE(seg.contains(u'\r') || seg.contains(u'\n'));
        }
    }
    // With no mother's name, PID-6 still carries its fixed characters.
    EXPECT_EQ(campos(OrdemWorklistHL7::segmentos(vazio)[1])[6], "& ^ ");
}

TEST(WorklistHL7, theProcedureNameTravelsCutToSeventyCharacters)
{
    DadosOrdemWorklist d = exame();
    // 71 characters: the Y is the 70th and must stay, the Z is the 71st and must go, so a cut one
    // place off in either direction shows.
    d.procedimento = QString(69, u'X') + "YZ";
    EXPECT_EQ(campos(OrdemWorklistHL7::segmentos(d)[3])[4].split(u'^')[4], QString(69, u'X') + "Y");
}

TEST(WorklistHL7, twoItemsDifferOnlyInProcedureControlIdAndTimes)
{
    DadosOrdemWorklist a = exame(), b = exame();
    b.procedimento = "US ABDOME";
    b.idControle = "42";
    b.agoraTransacao = b.agoraTransacao.addSecs(30);
    b.agoraEfetivo = b.agoraEfetivo.addSecs(30);
    const QStringList sa = OrdemWorklistHL7::segmentos(a), sb = OrdemWorklistHL7::segmentos(b);
    // Each pair is a segment index and a field number: {0, 10} is the control id, {2, 9} and {2,
    // 15} the two times, {3, 4} the procedure. MSH-7 is not among them because it comes from
    // dataFat, which both orders share.
    QList<QPair<int, int>> diferentes;
    for (int seg = 0; seg < 5; ++seg)
        for (int f = 0; f < campos(sa[seg]).size(); ++f)
            if (campos(sa[seg])[f] != campos(sb[seg])[f])
                diferentes << qMakePair(seg, f);
    EXPECT_EQ(diferentes, (QList<QPair<int, int>>{{0, 10}, {2, 9}, {2, 15}, {3, 4}}));
}

TEST(WorklistHL7, theMessageEndsEverySegmentWithCarriageReturnLineFeed)
{
    const QByteArray m = OrdemWorklistHL7::mensagem({"MSH|a", "PID|JOÃO"});
    // The text goes out with one byte per character: Ã is the single byte C3, as in Latin-1, where
    // UTF-8 would need two.
    EXPECT_EQ(m, QByteArray("MSH|a\r\nPID|JO\xC3O\r\n"));
}

TEST(WorklistHL7, acknowledgementCodesAreReadFromMsa)
{
    EXPECT_EQ(EnvioWorklist::codigoReconhecimento("MSH|^~\\&|X\rMSA|AA|41\r"), "AA");
    EXPECT_EQ(EnvioWorklist::codigoReconhecimento("MSH|^~\\&|X\r\nMSA|AR|41|Erro\r\n"), "AR");
    // The field separator is the character that follows MSH in the reply, here #, and not a fixed
    // bar. The replies above show that segments may end in CR or CR LF.
    EXPECT_EQ(EnvioWorklist::codigoReconhecimento("MSH#^~\\&#X\rMSA#AE#41\r"), "AE");
    EXPECT_EQ(EnvioWorklist::codigoReconhecimento("qualquer coisa"), "");
}

class WorklistPeer : public ::testing::Test {
protected:
    // Gives an empty object when the peer wrote no such file, so a test can tell from isEmpty()
    // whether an order arrived.
    QJsonObject recebido(int n = 1) const
    {
        QFile f(QDir(saida.path()).filePath(QStringLiteral("order-%1.json").arg(n)));
        return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    }
    // The caller must keep the returned pointer for as long as it sends. Held as a local of the
    // test, the peer is destroyed before the fixture's directory.
    std::unique_ptr<nettest::PythonPeer> servidor(const QString& resposta)
    {
        return std::make_unique<nettest::PythonPeer>(nettest::netTestScript("hl7_peer.py"),
                                                     QStringList{"--out", saida.path(), "--reply", resposta});
    }
    QByteArray mensagem() const
    {
        DadosOrdemWorklist d = exame();
        // Accents, an apostrophe and an ampersand take encoding and escaping through the real
        // connection together.
        d.nome = "JOÃO D'ÁVILA & FILHOS";
        return OrdemWorklistHL7::mensagem(OrdemWorklistHL7::segmentos(d));
    }
    QTemporaryDir saida;
};

TEST_F(WorklistPeer, aRealHl7PeerParsesTheOrderAndAccepts)
{
    const auto peer = servidor("AA");
    EXPECT_NO_THROW(EnvioWorklist::envia({"127.0.0.1", peer->port(), 2000, 5000}, mensagem()));

    const QJsonArray segmentos = recebido()["segments"].toArray();
    ASSERT_EQ(segmentos.size(), 5);
    const auto campo = [&](int s, int f) { return segmentos[s].toArray()[f].toString(); };
    const struct {
        int segmento, campo;
        QString valor;
    } esperados[] = {
        {0, 0, "MSH"}, {0, 3, "TREVANO"}, {0, 4, "RADIOLOGIA"}, {0, 5, "TOVANEWORKLIST"},
        {0, 7, "20260309140507"}, {0, 9, "ORM^O01"}, {0, 10, "41"}, {0, 12, "2.3.1"}, {0, 18, " "},
        {1, 0, "PID"}, {1, 3, "789^^^ADT1"}, {1, 5, " & ^JOÃO D'ÁVILA \\T\\ FILHOS"}, {1, 7, "19800229000000"},
        {1, 8, "F"}, {1, 10, "WH"}, {1, 11, "RUA A^APTO 2^SALVADOR^BA^40000000"}, {1, 14, "7133335555"},
        {2, 0, "ORC"}, {2, 1, "NW"}, {2, 9, "20260310080001"}, {2, 17, "^HOSPITAL EXEMPLO LTDA"},
        {3, 0, "OBR"}, {3, 4, "P1^Proce dure 1^ERL_MESA^X1_A1^RX TORAX PA^DSS_MESA"}, {3, 18, "123456"},
        {3, 19, "123456"}, {3, 24, "CR"}, {3, 30, "WALK"},
        {4, 0, "ZDS"}, {4, 1, "1.2.1^100^TreVano^DICOM"},
    };
    for (const auto& e : esperados) {
        EXPECT_EQ(campo(e.segmento, e.campo), e.valor) << e.segmento << "-" << e.campo;
    }
    EXPECT_EQ(segmentos[1].toArray().size(), 40);
    EXPECT_EQ(segmentos[3].toArray().size(), 45);
}

TEST_F(WorklistPeer, aRefusalIsReported)
{
    const auto peer = servidor("AR");
    EXPECT_EQ(falha([&] { EnvioWorklist::envia({"127.0.0.1", peer->port(), 2000, 5000}, mensagem()); }),
              net::NetErrorKind::Refused);
    // The order did arrive, so the error stems from the AR answer and not from a failed
    // connection.
    EXPECT_FALSE(recebido().isEmpty());
}

TEST_F(WorklistPeer, silenceIsReportedWithinTheBound)
{
    const auto peer = servidor("silent");
    QElapsedTimer relogio;
    relogio.start();
    // The last setting is 500 here instead of 5000, so the wait for an answer that never comes
    // must end well below the 3000 ms checked next.
    EXPECT_EQ(falha([&] { EnvioWorklist::envia({"127.0.0.1", peer->port(), 2000, 500}, mensagem()); }),
              net::NetErrorKind::Timeout);
    EXPECT_LT(relogio.elapsed(), 3000);
}
