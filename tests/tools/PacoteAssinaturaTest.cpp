/*
 * Checks the package in which a document goes out for digital signature, mostly character by
 * character, because spacing, line ends and member order are part of what is expected. The package
 * has two layers: an inner record is encoded in Base64 and becomes the data member of an outer
 * JSON object. For most documents the inner record is JSON whose CONTEUDO is again Base64; for the
 * risk classification it is a line of tagged fields. Tests fill a DocumentoAssinatura, build the
 * expected text with the helpers here and compare, and several also parse the package back. The
 * rest covers escaping, the Base64 routes and the names of kept copies.
 */
#include "tools/xPacoteAssinatura.h"
#include "tools/xServicoProntuarioDigital.h"

#include "platform/net/Json.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Written with its punctuation, which the package must pass on unchanged.
const QString kCnpj = QStringLiteral("12.345.678/0001-90");
const QString kCpf = QStringLiteral("11122233344");

// Encodes with Qt alone, so expected values do not depend on the Base64 functions being tested.
QByteArray b64(const QString& texto)
{
    return texto.toUtf8().toBase64();
}

// A complete attendance that tests alter where needed. The patient's name holds double quotes, an
// apostrophe and accents to exercise the escaping, and cpfPaciente is left empty so that the
// registration 778899 is used in its place.
DocumentoAssinatura atendimento()
{
    DocumentoAssinatura d;
    d.tipo = TipoDocumentoAssinatura::Atendimento;
    d.tabela = QStringLiteral("ATENDIMENTO");
    d.chave = QStringLiteral("1234");
    d.profissional = QStringLiteral("56");
    d.data = QStringLiteral("15/12/2026");
    d.codicocps = QStringLiteral("1234");
    d.paciente = QStringLiteral("JOSÉ \"ZÉ\" D'ÁVILA");
    d.texto = QStringLiteral("Queixa:dor de cabeça, Exames:PA 12x8\r\n");
    d.filename = QStringLiteral("ATENDIMENTO MÉDICO");
    d.prontuario = QStringLiteral("1234");
    d.registro = QStringLiteral("1234");
    d.matriculaPaciente = QStringLiteral("778899");
    return d;
}

// Ends each line with CR and LF, the last one included: two strings give two line ends.
QByteArray linhas(std::initializer_list<QString> lista)
{
    QByteArray saida;
    for (const QString& l : lista)
        saida += l.toUtf8() + "\r\n";
    return saida;
}

// What the desks have always done on disk: the text as UTF-8 with its byte-order mark,
// encoded to a Base64 file, read back, the mark's four characters dropped, lines joined.
QString rotaDeArquivo(const QString& texto)
{
    QTemporaryDir pasta;
    const QString fonte = pasta.filePath(QStringLiteral("x.txt")), alvo = pasta.filePath(QStringLiteral("b.txt"));
    QFile f(fonte);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF" + texto.toUtf8());
    // Closed before the encoder opens the file by name, so that all the bytes are on disk.
    f.close();
    CodificaArquivoBase64(fonte, alvo);
    QFile b(alvo);
    EXPECT_TRUE(b.open(QIODevice::ReadOnly));
    QString junto;
    // Splitting at LF leaves the CR on each line, and trimmed takes it off before the lines are
    // joined.
    for (const QByteArray& linha : b.readAll().split('\n'))
        junto += QString::fromLatin1(linha).trimmed();
    // The mark is three bytes, which Base64 turns into exactly four characters. Dropping them
    // therefore leaves the encoding of the text as it would be on its own.
    return junto.mid(4);
}

}  // namespace

TEST(PacoteAssinatura, attendanceEnvelopeAsTheDesksSendIt)
{
    const DocumentoAssinatura d = atendimento();
    // The inner record as literal text: pairs are separated by a comma and a space, the quotes in
    // the name are escaped, and only the content is in Base64.
    const QString interno = QStringLiteral(
        "{\"TABELA\":\"ATENDIMENTO\", \"CHAVE\":\"1234\", \"PROFISSIONAL\":\"56\", \"DATA\":\"15/12/2026\", "
        "\"CODICOCPS\":\"1234\", \"PACIENTE\":\"JOSÉ \\\"ZÉ\\\" D'ÁVILA\", \"CONTEUDO\":\"%1\"}")
                                .arg(QString::fromLatin1(b64(d.texto)));
    EXPECT_EQ(DocumentoInternoAssinatura(d), interno);

    // The spacing differs from line to line, for instance no blank after the comma in "type" and
    // blanks around the colon in "cpf". It belongs to the expected bytes and must not be tidied.
    const QByteArray esperado = linhas({
        "{",
        "\"cnpj\":\"12.345.678/0001-90\", ",
        "\"type\":\"prontuario1234.json\",",
        "\"filename\":\"ATENDIMENTO MÉDICO\", ",
        "\"medicalRecord\":\"1234\", ",
        "\"register\":\"1234\", ",
        "\"cpf\" : \"11122233344\", ",
        "\"cpf_patient\" : \"778899\", ",
        "\"data\": \"" + QString::fromLatin1(b64(interno)) + "\"",
        "}",
    });
    const QByteArray pacote = PacoteAssinaturaJSON(d, kCnpj, kCpf);
    EXPECT_EQ(pacote, esperado);
    EXPECT_FALSE(pacote.startsWith("\xEF\xBB\xBF"));

    // Also plain JSON for the service: the quotes of the name survive both encodings.
    const net::Json fora = net::parseJson(pacote);
    EXPECT_EQ(fora["cpf_patient"], "778899");
    // Undoes the layers in reverse: decoding data gives the inner JSON, and decoding its CONTEUDO
    // gives the document's text.
    const net::Json dentro = net::parseJson(QByteArray::fromBase64(QByteArray::fromStdString(fora["data"].get<std::string>())));
    EXPECT_EQ(net::fromStd(dentro["PACIENTE"].get<std::string>()), d.paciente);
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(QByteArray::fromStdString(dentro["CONTEUDO"].get<std::string>()))), d.texto);
}

// A filled cpfPaciente wins over the registration. One made only of blanks counts as missing, so
// the package falls back to 778899.
TEST(PacoteAssinatura, theCpfGoesBeforeTheRegistration)
{
    DocumentoAssinatura d = atendimento();
    d.cpfPaciente = QStringLiteral("99988877766");
    EXPECT_EQ(net::parseJson(PacoteAssinaturaJSON(d, kCnpj, kCpf))["cpf_patient"], "99988877766");
    d.cpfPaciente = QStringLiteral("   ");
    EXPECT_EQ(net::parseJson(PacoteAssinaturaJSON(d, kCnpj, kCpf))["cpf_patient"], "778899");
}

// Here the key and the register differ from the record number, 77 against 1234, so a mix-up
// between these fields would show in the package or in the copy's name.
TEST(PacoteAssinatura, evolutionWithAndWithoutDocumentName)
{
    DocumentoAssinatura d;
    d.tipo = TipoDocumentoAssinatura::Evolucao;
    d.tabela = QStringLiteral("EVOLUCAOENF");
    d.chave = QStringLiteral("77");
    d.profissional = QStringLiteral("7");
    d.data = QStringLiteral("14/12/2026 08:30:00");
    d.codicocps = QStringLiteral("1234");
    d.paciente = QStringLiteral("ANA");
    d.texto = QStringLiteral("Paciente estável.");
    d.filename = QStringLiteral("EVOLUÇÃO NUTRIÇÃO");
    d.prontuario = QStringLiteral("1234");
    d.registro = QStringLiteral("77");
    d.cpfPaciente = QStringLiteral("12345678901");

    const QString interno = DocumentoInternoAssinatura(d);
    EXPECT_EQ(PacoteAssinaturaJSON(d, kCnpj, kCpf),
              linhas({"{", "\"cnpj\":\"12.345.678/0001-90\", ", "\"type\":\"prontuario1234.json\",",
                      "\"filename\":\"EVOLUÇÃO NUTRIÇÃO\", ", "\"medicalRecord\":\"1234\", ", "\"register\":\"77\", ",
                      "\"cpf\" : \"11122233344\", ", "\"cpf_patient\" : \"12345678901\", ",
                      "\"data\": \"" + QString::fromLatin1(b64(interno)) + "\"", "}"}));
    EXPECT_EQ(NomeCopiaPacote(d), "evolucao-77.json");

    // A tab without a document name: nine lines, and the empty text encodes to nothing.
    d.filename.clear();
    d.texto.clear();
    const QByteArray nove = PacoteAssinaturaJSON(d, kCnpj, kCpf);
    // With a name the package has ten lines. An empty filename removes its line altogether instead
    // of sending an empty value, which leaves nine.
    EXPECT_EQ(nove.count("\r\n"), 9);
    EXPECT_FALSE(nove.contains("filename"));
    EXPECT_TRUE(DocumentoInternoAssinatura(d).endsWith("\"CONTEUDO\":\"\"}"));
}

// membroProntuario replaces the name of the medicalRecord member; the value under it still comes
// from prontuario.
TEST(PacoteAssinatura, dischargeReportUnderTheDesksOwnMemberName)
{
    DocumentoAssinatura d;
    d.tipo = TipoDocumentoAssinatura::Alta;
    d.tabela = QStringLiteral("ALTA");
    d.chave = QStringLiteral("31");
    d.profissional = QStringLiteral("9");
    d.data = QStringLiteral("10/12/2026 17:00:00");
    d.codicocps = QStringLiteral("1234");
    d.paciente = QStringLiteral("ANA");
    d.texto = QStringLiteral("HISTÓRIA DA ADMISSÃO:queda\r\nCONDIÇÕES DE ALTA:boas");
    d.filename = QStringLiteral("RELATORIO DE ALTA");
    d.prontuario = QStringLiteral("31");
    d.registro = QStringLiteral("31");
    d.cpfPaciente = QStringLiteral("12345678901");
    d.membroProntuario = QStringLiteral("vorstalRecord");

    const QByteArray pacote = PacoteAssinaturaJSON(d, kCnpj, kCpf);
    EXPECT_TRUE(pacote.contains("\r\n\"vorstalRecord\":\"31\", \r\n"));
    EXPECT_FALSE(pacote.contains("medicalRecord"));
    const net::Json fora = net::parseJson(pacote);
    // The number in the type comes from codicocps, 1234, and not from prontuario, which is 31 in
    // this document.
    EXPECT_EQ(fora["type"], "prontuario1234.json");
    EXPECT_EQ(fora["filename"], "RELATORIO DE ALTA");
    EXPECT_EQ(net::parseJson(QByteArray::fromBase64(QByteArray::fromStdString(fora["data"].get<std::string>())))["TABELA"], "ALTA");
    EXPECT_EQ(NomeCopiaPacote(d), "alta-31.json");
}

// This variant uses the indented layout: four blanks before each member, medicalRecord and
// register as bare numbers, and no cpf_patient line.
TEST(PacoteAssinatura, riskClassificationVariant)
{
    DocumentoAssinatura d;
    d.tipo = TipoDocumentoAssinatura::ClassificacaoRisco;
    d.chave = QStringLiteral("1234");
    d.profissional = QStringLiteral("7");
    d.data = QStringLiteral("15/12/2026 10:00:00");
    d.codicocps = QStringLiteral("1234");
    d.paciente = QStringLiteral("MARIA \"MÃE\"");
    d.mae = QStringLiteral("ANA");
    d.cid = QStringLiteral("R51");
    d.filename = QStringLiteral("CLASSISIFCACAO_DE_RISCO");
    d.prontuario = QStringLiteral("1234");
    d.registro = QStringLiteral("1234");
    d.leiaute = LeiautePacoteAssinatura::Recuado;

    // The table name is NOTAMED although the document sets no tabela. Quotes in the name stay
    // unescaped, since this line is not JSON and reaches the package only as Base64. A comma, not
    // a semicolon, separates MAE from CID.
    const QString linha = QStringLiteral(
        "->>tabela:=NOTAMED;!->CHAVE:=1234;-->PROFISSIONAL:=7;-->DATA:=15/12/2026 10:00:00;-->CODICOCPS:=1234;"
        "*->NOME_PACIENTE:=MARIA \"MÃE\";*->MAE:=ANA,-->CID:=R51;");
    EXPECT_EQ(LinhaClassificacaoRisco(d), linha);
    EXPECT_EQ(PacoteAssinaturaJSON(d, kCnpj, kCpf),
              linhas({"{", "    \"cnpj\": \"12.345.678/0001-90\",", "    \"type\": \"prontuario1234.json\",",
                      "    \"filename\": \"CLASSISIFCACAO_DE_RISCO\",", "    \"medicalRecord\": 1234,",
                      "    \"register\": 1234,", "    \"cpf\": \"11122233344\",",
                      "    \"data\": \"" + QString::fromLatin1(b64(linha)) + "\"", "}"}));
    EXPECT_EQ(NomeCopiaPacote(d), "classificacao_de_risco-1234.json");
}

// The line has no escaping, so whatever would read as a separator is removed from the values
// before they are put in.
TEST(PacoteAssinatura, riskClassificationValuesCannotForgeAField)
{
    DocumentoAssinatura d;
    d.tipo = TipoDocumentoAssinatura::ClassificacaoRisco;
    d.chave = QStringLiteral("1234");
    d.profissional = QStringLiteral("7");
    d.data = QStringLiteral("15/12/2026 10:00:00");
    d.codicocps = QStringLiteral("1234");
    d.cid = QStringLiteral("R51");
    // The semicolon and the pair ":=" are dropped from names, and so is the comma in the mother's
    // name. Taking the inner pair out of "::==" leaves a new ":=", which must go too, so "ANA ::==
    // BIA" ends as ANA and BIA with two blanks between. A lone colon, as in 10:30, stays.
    const struct {
        const char* paciente;
        const char* mae;
        const char* linhaPaciente;
    } casos[] = {
        {"ANA;-->PROFISSIONAL:=99", "MARIA", "*->NOME_PACIENTE:=ANA-->PROFISSIONAL99;*->MAE:=MARIA,-->CID:=R51;"},
        {"ANA", "SILVA, MARIA,-->CID:=Z00", "*->NOME_PACIENTE:=ANA;*->MAE:=SILVA MARIA-->CIDZ00,-->CID:=R51;"},
        {"ANA ::== BIA", "M;:=;", "*->NOME_PACIENTE:=ANA  BIA;*->MAE:=M,-->CID:=R51;"},
        {"JOÃO D'ÁVILA (10:30)", "ANA", "*->NOME_PACIENTE:=JOÃO D'ÁVILA (10:30);*->MAE:=ANA,-->CID:=R51;"},
    };
    for (const auto& c : casos) {
        d.paciente = QString::fromUtf8(c.paciente);
        d.mae = QString::fromUtf8(c.mae);
        const QString linha = LinhaClassificacaoRisco(d);
        EXPECT_EQ(linha, QStringLiteral("->>tabela:=NOTAMED;!->CHAVE:=1234;-->PROFISSIONAL:=7;-->DATA:=15/12/2026 "
                                        "10:00:00;-->CODICOCPS:=1234;") +
                             QString::fromUtf8(c.linhaPaciente))
            << c.paciente;
        // The reader's view: eight tagged fields, each name once.
        EXPECT_EQ(linha.count(QStringLiteral(":=")), 8) << c.paciente;
    }
}

TEST(PacoteAssinatura, valuesAreEscapedAsJson)
{
    const struct {
        QString texto;
        QString escapado;
    } casos[] = {
        {QStringLiteral("a\"b"), QStringLiteral("a\\\"b")},
        {QStringLiteral("c:\\pasta"), QStringLiteral("c:\\\\pasta")},
        {QStringLiteral("l1\r\nl2\tx"), QStringLiteral("l1\\r\\nl2\\tx")},
        {QString(QChar(0x01)), QStringLiteral("\\u0001")},
        {QStringLiteral("ação / 😀"), QStringLiteral("ação / 😀")},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(EscapaJSON(c.texto), c.escapado);
        DocumentoAssinatura d = atendimento();
        d.paciente = c.texto;
        d.filename = c.texto;
        // The same text is used in the outer members and in the inner record, so it must survive
        // one level of escaping in the first and escaping plus Base64 in the second.
        const net::Json fora = net::parseJson(PacoteAssinaturaJSON(d, c.texto, c.texto));
        EXPECT_EQ(net::fromStd(fora["cnpj"].get<std::string>()), c.texto);
        EXPECT_EQ(net::fromStd(fora["filename"].get<std::string>()), c.texto);
        EXPECT_EQ(net::fromStd(net::parseJson(QByteArray::fromBase64(QByteArray::fromStdString(fora["data"].get<std::string>())))["PACIENTE"].get<std::string>()),
                  c.texto);
    }
}

TEST(PacoteAssinatura, base64InMemoryEqualsTheFileRoute)
{
    // One, two and three letters cover the three Base64 paddings. The last two cases need more
    // than 76 columns in the file, 140 and 84 characters with the mark, so that the joining of
    // lines is tested as well.
    const QString casos[] = {QString(), QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc"),
                             QStringLiteral("Conclusão/Suspeita Diagnóstica: ação"), QString(100, QLatin1Char('x')),
                             QString(57, QLatin1Char('y')) + QStringLiteral("é")};
    for (const QString& texto : casos) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_EQ(Base64Texto(texto), rotaDeArquivo(texto));
        // The in-memory result is a single line whatever its length, because it goes inside a JSON
        // string.
        EXPECT_FALSE(Base64Texto(texto).contains(QLatin1Char('\n')));
    }
    EXPECT_EQ(Base64Texto(QString()), "");
}

// 57 bytes make exactly 76 characters, one full line without a break. One byte more gives 80
// characters, so four move to a second line. Breaks stand only between lines, never after the
// last.
TEST(PacoteAssinatura, base64FilesBreakAt76ColumnsWithCrLf)
{
    EXPECT_EQ(Base64EmLinhas(QByteArray(57, 'a')), QByteArray(57, 'a').toBase64());
    const QByteArray duas = Base64EmLinhas(QByteArray(58, 'a'));
    const QList<QByteArray> partes = duas.split('\n');
    ASSERT_EQ(partes.size(), 2);
    EXPECT_EQ(partes[0].size(), 77);   // 76 and the CR
    EXPECT_TRUE(partes[0].endsWith('\r'));
    EXPECT_FALSE(duas.endsWith("\r\n"));
    EXPECT_EQ(Base64EmLinhas({}), "");

    QTemporaryDir pasta;
    // A missing source file must raise an error and not produce an empty result.
    EXPECT_THROW(CodificaArquivoBase64(pasta.filePath(QStringLiteral("falta.txt")), pasta.filePath(QStringLiteral("b"))),
                 std::runtime_error);
}

// The key becomes part of a file name after a prefix for the document type, so only digits are
// accepted. An empty key, a letter, a path such as "../1" and an inner blank are refused with an
// exception instead of being cleaned up.
TEST(PacoteAssinatura, keptCopiesNeedANumericKey)
{
    DocumentoAssinatura d = atendimento();
    EXPECT_EQ(NomeCopiaPacote(d), "atend-1234.json");
    for (const char* chave : {"", "12a", "../1", "1 2"}) {
        d.chave = QString::fromLatin1(chave);
        EXPECT_THROW(NomeCopiaPacote(d), std::invalid_argument) << chave;
    }
}
