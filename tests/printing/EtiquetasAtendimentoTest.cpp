// The raw labels of the attendance record as the port receives them: the golden bytes of
// every layout for one attendance, and the rules of quantities, copies, benches and models.
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <gtest/gtest.h>

#include "EtiquetasAtendimentoFixture.h"
#include "data/xDados.h"
#include "platform/devices/DeviceError.h"
#include "platform/devices/ImpressoraEtiqueta.h"
#include "platform/util/IniFile.h"
#include "printing/labels/xEtiquetaPorta.h"

namespace {

using namespace EtiquetasAtendimento;
using etiquetastest::atendimento;
using etiquetastest::opcoes;

// Catches print jobs in memory in place of a real port. Each test gets a new fixture object, so
// its list of jobs starts empty.
class EtiquetasAtendimentoTest : public ::testing::Test {
protected:
    void SetUp() override { devices::PortaEtiqueta::instala(&arquivo); }
    // The installed printer is a pointer to a member of this fixture, so it must be withdrawn
    // before the object is destroyed.
    void TearDown() override { devices::PortaEtiqueta::instala(nullptr); }
    // Sends the lines as one job and returns the bytes of the newest job recorded. The lines must
    // produce a job, because back() needs a list that is not empty. An exception from the port
    // passes straight through before that point.
    QByteArray envia(const QStringList& linhas, const QString& porta = QStringLiteral("LPT1"))
    {
        EtiquetaPorta::imprime(porta, linhas);
        return arquivo.trabalhos.back().bytes;
    }
    devices::ImpressoraEtiquetaArquivo arquivo;
};

// The layouts for the fixture attendance, reviewed line by line against their layouts.
const struct {
    // Must match a key in leiaute(), which builds the lines for that name.
    const char* nome;
    // The literals are split after many hexadecimal escapes because an escape swallows the
    // hexadecimal digits that follow: in "\xE7" "alves" the a would otherwise join the number.
    // Accented letters take one byte each, so Ã is C3 and ç is E7. The array is read as a C
    // string, so a layout with a zero byte would be cut short in the comparison.
    const char* bytes;
} kDourados[] = {
{"Atendimento",
 "\x0F""DATA:05/03/2026 14:07\x12""  Cod Pac: 77\x0F""\r\n"
 "JO\xC3""O ^Gon\xE7""alves \"JJ\"                              CPS: 4321\r\n"
 "ENDERECO:RUA DO SOL\r\n"
 "         CENTRO, RECIFE/PE CEP:50010000\r\n"
 "SEXO:M IDADE:46 anos\r\n"
 "CONVENIO:UNIMED - OURO\r\n"
 "Titular:MARIAMATRICULA:998877\r\n"
 "\r\n"
 "\r\n"
 "\x0F""DATA:05/03/2026 14:07\x12""  Cod Pac: 77\x0F""\r\n"
 "JO\xC3""O ^Gon\xE7""alves \"JJ\"                              CPS: 4321\r\n"
 "ENDERECO:RUA DO SOL\r\n"
 "         CENTRO, RECIFE/PE CEP:50010000\r\n"
 "SEXO:M IDADE:46 anos\r\n"
 "CONVENIO:UNIMED - OURO\r\n"
 "Titular:MARIAMATRICULA:998877\r\n"
 "\r\n"
 "\r\n"
 ""},
{"Simples",
 "\r\n"
 "\r\n"
 "  \x0F""HOSPITAL S\xC3""O LUCAS DE PERNA\x0F""\r\n"
 "\r\n"
 "  Sr(a).: \x0F""JOAO ^Goncalves \"JJ\"                              \x0F""\r\n"
 "\r\n"
 "  \x0F""Data..: 05/03/2026\x0F""\r\n"
 "\r\n"
 ""},
{"InternadoDupla",
 "Nome.:JO\xC3""O ^Gon\xE7""alves \"JJ\"           Nome.:JO\xC3""O ^Gon\xE7""alves \"JJ\"          \r\n"
 "Leito:101-A-Apto. Simples            Leito:101-A-Apto. Simples          \r\n"
 "Data.:05/03/2026  CPS.:4321          Data.:05/03/2026  CPS.:4321         \r\n"
 "Conv.:UNIMED Idade:46                Conv.:UNIMED Idade:46               \r\n"
 "Dr(a):DR. ANTONIO CARLOS PEREIRA     Dr(a):DR. ANTONIO CARLOS PEREIRA    \r\n"
 " \r\n"
 "Nome.:JO\xC3""O ^Gon\xE7""alves \"JJ\"          \r\n"
 "Leito:101-A-Apto. Simples           \r\n"
 "Data.:05/03/2026  CPS.:4321         \r\n"
 "Conv.:UNIMED Idade:46               \r\n"
 "Dr(a):DR. ANTONIO CARLOS PEREIRA    \r\n"
 " \r\n"
 "\x1A""\r\n"
 ""},
{"FichaContinua",
 "\x12""\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "   77           4321            06/03/26 09:30 UNIMED           46\r\n"
 "\r\n"
 "   998877                        1234567             M     (81) 3333-4444\r\n"
 "   JO\xC3""O ^Gon\xE7""alves \"JJ\"                                   05/03/2026\r\n"
 "\r\n"
 "   RUA DO SOL, 10 AP 2\r\n"
 "    CENTRO            PE    50.010-000       MARIA                         \r\n"
 "\x12""\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 ""},
{"Bematech",
 "^XA\r\n"
 "PQ1\r\n"
 "^LH40\r\n"
 "^FO40,14^BCN,50,Y,N,N^PQ^FD4321^FS\r\n"
 "^FO40,94^AE^FDJO\xC3""O Gon\xE7""alves \"JJ\"^FS\r\n"
 "^FO40,130^AD^FDAtendimento em:05/03/2026 Nasc: 10/01/1980^FS\r\n"
 "^FO40,150^AD^FDMae:MARIA GON\xC7""ALVES^FS\r\n"
 "^FO40,170^AD^FDCPF:12345678909^FS\r\n"
 "^LL0\r\n"
 "^XZ\r\n"
 ""},
{"GT420t",
 "^XA\r\n"
 "PQ1\r\n"
 "^LH10,10\r\n"
 "^FO550,20^B3N,,48^PQ^FD4321^FS\r\n"
 "^FO30,20^AD^FDHSL^FS\r\n"
 "^FO30,100^AD^FDCodigo:4321^FS\r\n"
 "^FO30,125^AD^FDPaciente:JO\xC3""O Gon\xE7""alves \"JJ\"^FS\r\n"
 "^FO30,150^AD^FDConvenio:UNIMED^FS\r\n"
 "^FO30,175^AD^FDPlano:OURO   Data Nasc.:10/01/1980^FS\r\n"
 "^FO30,200^AD^FDMatricula/CNS:998877   Val. da Carteira:31/12/2027^FS\r\n"
 "^FO30,225^AD^FDProntu\xE1""rio:77   Guia:G55  Admissao: 05/03/2026^FS\r\n"
 "^FO30,250^AD^FDNome da Mae:MARIA GON\xC7""ALVES^FS\r\n"
 "^XZ\r\n"
 ""},
{"BancadasZPL",
 "^XA\r\n"
 "^LH90,10\r\n"
 "^FO172,5^A0N,25,25^FR^FDHSL^FS\r\n"
 "^FO170,30^BCN,60,Y,N,N^PQ^FD00000043211^FS\r\n"
 "^FO170,115^AB^FDJO\xC3""O Gon\xE7""alves \"JJ\"^FS\r\n"
 "^FO172,135^AB^FDSexo:M  Nasc:10/01/1980^FS\r\n"
 "^FO172,155^AB^FDExames: HEM GLI^FS\r\n"
 "^FO172,175^AB^FD       ^FS\r\n"
 "^FO172,195^AB^FD       ^FS\r\n"
 "^XZ\r\n"
 ""},
{"Padrao",
 "q480\r\n"
 "N\r\n"
 "\r\n"
 "B200,5,0,1,2,8,40,N,\"4321\"\r\n"
 "\r\n"
 "A10,50,0,1,1,1,N,\"Prontuario:004321 Data: 05/03/2026\"\r\n"
 "\r\n"
 "A10,70,0,1,1,1,N,\"Paciente..:JO\xC3""O ^Gon\xE7""alves JJ\"\r\n"
 "\r\n"
 "A10,90,0,1,1,1,N,\"Convenio..:12-UNIMED\"\r\n"
 "\r\n"
 "A10,110,0,1,1,1,N,\"Prof. ....:DR. ANTONIO CARLOS PEREIR\"\r\n"
 "\r\n"
 "A10,130,0,1,1,1,N,\"Data Nasc.:10/01/1980 Idade:46 Anos \"\r\n"
 "\r\n"
 "P1\r\n"
 "\r\n"
 ""},
{"Laboratorio",
 "N\r\n"
 "\r\n"
 "B45,5,0,1,2,8,50,N,\"4321\"\r\n"
 "\r\n"
 "A28,67,0,2,1,1,N,\"CPS...:4321 Data:05/03/2026\"\r\n"
 "\r\n"
 "A28,94,0,2,1,1,N,\"JO\xC3""O GON\xC7""ALVES\"\r\n"
 "\r\n"
 "A28,121,0,2,1,1,N,\"NIP.....:998877\"\r\n"
 "\r\n"
 "A28,148,0,2,1,1,N,\"HEM GLI\"\r\n"
 "\r\n"
 "A28,168,0,2,1,1,N,\"\"\r\n"
 "\r\n"
 "A28,188,0,2,1,1,N,\"\"\r\n"
 "\r\n"
 "P1\r\n"
 "\r\n"
 ""},
{"ComprovanteLab",
 "\x0F""\r\n"
 "HOSPITAL SAO LUCAS DE PERNAMBUCO LTDA        \r\n"
 "AV. BOA VIAGEM                               \r\n"
 "BOA VIAGEM-RECIFE PE                         \r\n"
 "Telefone: 8133330000\r\n"
 "=============================================\r\n"
 "SOLICITACAO DE EXAME DE LABORATORIO          \r\n"
 " \r\n"
 "Nome..: JOAO GONCALVES\r\n"
 "Sexo..: M\r\n"
 "CPS...: 4321 Data: 05/03/2026\r\n"
 "Matri.: 998877\r\n"
 "---------------------------------------------\r\n"
 "GLI\r\n"
 "HEM\r\n"
 "---------------------------------------------\r\n"
 "Entrega de Resultado:\r\n"
 "Segunda a Quinta de 10:00 \xE0""s 16:00\r\n"
 "Sexta-feira de 10:00 \xE1""s 15:00\r\n"
 "=============================================\r\n"
 "AMAR E SERVIR\r\n"
 "QUARELSOFT-Tovane Inform\xE1""tica-2026.1\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 "\r\n"
 ""},

};

// Builds the lines of one layout by name, with the options its golden bytes assume. An unknown
// name makes at() throw std::out_of_range, so a misspelt table entry fails loudly.
QStringList leiaute(const std::string& nome)
{
    const auto d = atendimento();
    const auto o = opcoes();
    OpcoesEtiquetaLab lab;
    lab.coluna = 'S';
    lab.coleta = QDate(2026, 3, 5);
    lab.exames = QStringLiteral("HEM GLI");
    // The map holds functions rather than finished lines, so only the requested layout is run. The
    // lambdas capture locals by reference, which is fine because they are called before this
    // function returns. InternadoDupla gets 3 to cover both a full row and a half row, and
    // BancadasZPL has a single bench here, so at(0) is its whole output.
    const std::map<std::string, std::function<QStringList()>> leiautes{
        {"Atendimento", [&] { return Atendimento(d, o); }},
        {"Simples", [&] { return Simples(d); }},
        {"InternadoDupla", [&] { return InternadoDupla(d, o, 3); }},
        {"FichaContinua", [&] { return FichaContinua(d, o); }},
        {"Bematech", [&] { return Bematech(d, 1); }},
        {"GT420t", [&] { return GT420t(d); }},
        {"BancadasZPL", [&] { return BancadasZPL(d, {{"HEM", "1"}, {"GLI", "1"}}).at(0); }},
        {"Padrao", [&] { return Padrao(d, o, {}); }},
        {"Laboratorio", [&] { return Laboratorio(d, lab); }},
        {"ComprovanteLab", [&] { return ComprovanteLab(d, {{"GLI", "HEM"}}); }},
    };
    return leiautes.at(nome)();
}

TEST_F(EtiquetasAtendimentoTest, everyLayoutReachesThePortByteForByte)
{
    // EXPECT_EQ lets the loop go on after a mismatch, and the streamed name tells which layout
    // differs.
    for (const auto& c : kDourados)
        EXPECT_EQ(envia(leiaute(c.nome)), QByteArray(c.bytes)) << c.nome;
}

TEST_F(EtiquetasAtendimentoTest, anEpl2CommandKeepsItsLineBreakAndGetsTheLinesWhileTheBareWidthGetsOne)
{
    // Most command strings here already end in a line break and the port adds one per line, hence
    // the blank line after N. The width command q480 carries no break of its own and so is
    // followed by just the port's.
    const QByteArray bytes = envia(Padrao(atendimento(), opcoes(), {}));
    EXPECT_TRUE(bytes.startsWith("q480\r\nN\r\n\r\n"));
    EXPECT_TRUE(bytes.endsWith("P1\r\n\r\n"));
    OpcoesEtiquetaLab v;
    v.coluna = 'V';
    EXPECT_TRUE(envia(Laboratorio(atendimento(), v)).startsWith("Q78\r\nN\r\n\r\n"));
}

TEST_F(EtiquetasAtendimentoTest, theTwoUpLabelPrintsHalfTheQuantityRoundedUpWithAnOddLastRowOnTheLeft)
{
    const struct {
        int quantidade;
        // Rows are the quantity halved and rounded up: 11 labels need 6 rows, and 6 times 6 plus
        // the closing line is 37. Quantity 0 leaves the closing line alone.
        int linhas;   // six per row, then SUB
    } casos[] = {{1, 7}, {10, 31}, {11, 37}, {0, 1}};
    for (const auto& c : casos) {
        const QStringList l = InternadoDupla(atendimento(), opcoes(), c.quantidade);
        EXPECT_EQ(l.size(), c.linhas) << c.quantidade;
        EXPECT_EQ(l.back(), QString(QChar(26)));
    }
    const QStringList um = InternadoDupla(atendimento(), opcoes(), 1);
    EXPECT_EQ(um.at(0).count(QStringLiteral("Nome.:")), 1);
    // A single label fills one column of 36 characters and has no right half.
    EXPECT_EQ(um.at(0).size(), 36);
    // Rows start at indexes 0, 6, 12 and so on, so index 30 opens the sixth row, where the
    // eleventh label stands alone.
    EXPECT_EQ(InternadoDupla(atendimento(), opcoes(), 11).at(30).count(QStringLiteral("Nome.:")), 1);
}

TEST_F(EtiquetasAtendimentoTest, theZplBenchLabelsAreOneJobPerBenchOnTheThirdPort)
{
    // Three exams belong to bench 1 and one to bench 2, so two jobs are expected. The third name
    // is long enough to run past both cuts.
    std::vector<ExameBancada> exames{{"HEMOGRAMA", "1"}, {"GLICOSE", "1"}, {"UREIACREATININASODIOPOTASSIOCALCIOMAGNESIOFOSFOROCLOROLACTATOPH", "1"}, {"TSH", "2"}};
    for (const QStringList& job : BancadasZPL(atendimento(), exames))
        envia(job, PortasEtiqueta::bancadaZPL);
    ASSERT_EQ(arquivo.trabalhos.size(), 2u);
    EXPECT_EQ(arquivo.trabalhos[0].destino, "/dev/usb/lp2");
    const QByteArray um = arquivo.trabalhos[0].bytes;
    // The barcode is the attendance number padded to ten digits followed by the bench: 0000004321
    // and then 1.
    EXPECT_TRUE(um.contains("^BCN,60,Y,N,N^PQ^FD00000043211^FS\r\n"));
    // The exam list is cut at 40 and 80 characters, never wrapped.
    EXPECT_TRUE(um.contains("^FDExames: HEMOGRAMA GLICOSE UREIACREATININASODIOP^FS\r\n"));
    // The blank after "Exames:" counts towards the first 40 characters, which leaves 39 for the
    // names. This second line takes the next 40, from OTASSIO to LACTATO, and PH is left for the
    // third. Its seven leading blanks are as wide as "Exames:".
    EXPECT_TRUE(um.contains("^FD       OTASSIOCALCIOMAGNESIOFOSFOROCLOROLACTATO^FS\r\n"));
    EXPECT_TRUE(um.contains("^FO172,195^AB^FD       PH^FS\r\n"));
    EXPECT_TRUE(arquivo.trabalhos[1].bytes.contains("^FD00000043212^FS"));
    EXPECT_TRUE(arquivo.trabalhos[1].bytes.contains("^FDExames: TSH^FS"));
    // Without exams there is no bench and therefore no job, not an empty label.
    EXPECT_TRUE(BancadasZPL(atendimento(), {}).empty());
}

TEST_F(EtiquetasAtendimentoTest, theLaboratoryLabelsShiftByTheLeftOffsetAndAnUnknownModelSendsNothing)
{
    OpcoesEtiquetaLab p;
    p.coluna = 'P';
    // The offset is added to the horizontal position of the barcode and of the texts: 45 becomes
    // 65 and 28 becomes 48.
    p.esquerda = 20;
    const QStringList l = Laboratorio(atendimento(), p);
    EXPECT_TRUE(l.at(1).startsWith("B65,5,0,1,2,8,50,N,"));
    // Skips the first two lines, the N command and the barcode, and the last one, the print
    // command, which do not begin with a text position.
    for (int i = 2; i < l.size() - 1; ++i)
        EXPECT_TRUE(l.at(i).startsWith("A48,")) << l.at(i).toStdString();
    p.coluna = 'F';
    // Model F keeps the line at height 121 but leaves its text empty, where model S prints the
    // registration number there.
    EXPECT_EQ(Laboratorio(atendimento(), p).at(4), "A48,121,0,2,1,1,N,\"\"\r\n");

    const struct {
        QString vertical, modelo;
        char coluna;
    } casos[] = {{"S", "X", 'V'}, {"N", "S", 'S'}, {"", "N", 'N'}, {"N", "", 0}, {"N", "s", 0}};
    // A vertical setting of "S" gives V whatever the model says. Otherwise the model's letter is
    // taken as it stands; an empty or lower-case model gives 0, which means no known model.
    for (const auto& c : casos)
        EXPECT_EQ(ColunaBancada(c.vertical, c.modelo), c.coluna) << c.modelo.toStdString();
    p.coluna = 0;
    // With no model the layout returns no lines at all, so there is nothing to send to the port.
    EXPECT_TRUE(Laboratorio(atendimento(), p).isEmpty());
}

TEST_F(EtiquetasAtendimentoTest, thePlainTextLabelsFollowThePlanAndTheMainProcedure)
{
    auto d = atendimento();
    const struct {
        int fromconvenio;
        QString plano;
        int linhas;
        // One copy of this label is nine lines, so 18 means two copies and 9 means one. The plan
        // name must be exactly "SUS" for the label to show matricula in place of the patient code;
        // the third row has a trailing blank and falls back to 77.
        QString codigo;
    } casos[] = {{1, "UNIMED", 18, "Cod Pac: 77"}, {10, "SUS", 9, "Cod Pac: SUS123"}, {10, "SUS ", 9, "Cod Pac: 77"}};
    for (const auto& c : casos) {
        d.fromconvenio = c.fromconvenio;
        d.convenioNome = c.plano;
        const QStringList l = Atendimento(d, opcoes());
        EXPECT_EQ(l.size(), c.linhas) << c.plano.toStdString();
        EXPECT_TRUE(l.at(0).contains(c.codigo)) << c.plano.toStdString();
    }
    for (const QString principal : {"40808033", "32080050"}) {
        d.principal = principal;
        // Index 6 is the date line. For these two main procedures it stays in the list but is
        // empty, so the lines after it keep their position on the label.
        EXPECT_EQ(Simples(d).at(6), QString()) << principal.toStdString();
    }
    d.principal = "10101012";
    EXPECT_TRUE(Simples(d).at(6).contains("Data..: 05/03/2026"));
}

TEST_F(EtiquetasAtendimentoTest, aJobLeftOpenByAFailingLayoutIsClosedWithWhatWasWritten)
{
    try {
        // The job is opened by this object and closed by its destructor. When the exception
        // unwinds the block the destructor runs first, so by the time the handler is entered the
        // single line written has been delivered as a job.
        EtiquetaPorta job(QStringLiteral("LPT1"));
        job.escreveLinha(QStringLiteral("^XA"));
        throw std::runtime_error("falha no meio da etiqueta");
    } catch (const std::runtime_error&) {
    }
    ASSERT_EQ(arquivo.trabalhos.size(), 1u);
    EXPECT_EQ(arquivo.trabalhos[0].bytes, "^XA\r\n");
}

TEST_F(EtiquetasAtendimentoTest, aRegularFileNamedAsThePortIsRefusedAndLeftUnchanged)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("laudos.txt");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("conteudo");
    // Closing flushes the text to disk before the port looks at the file, and lets the same object
    // be opened again for reading below.
    f.close();
    // The refusal has to come before anything is opened for writing, as the later checks show: no
    // job was recorded and the content is intact.
    EXPECT_THROW(envia(Simples(atendimento()), caminho), devices::DeviceError);
    EXPECT_TRUE(arquivo.trabalhos.empty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "conteudo");
}

}  // namespace

namespace {

TEST(PortasEtiqueta, thePortsReadUserIniWithTheirDefaultsAndTheThirdPortReadsConfigIni)
{
    QTemporaryDir pasta;
    // Returns the path so that each file can be written and loaded in one expression. The QFile is
    // closed when the lambda returns, before IniFile gets the path. EXPECT_TRUE is used because
    // ASSERT_TRUE cannot appear in a function that returns a value.
    const auto escreve = [&](const char* nome, const QByteArray& texto) {
        QFile f(pasta.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
        return pasta.filePath(nome);
    };
    util::IniFile vazio(escreve("vazio.ini", ""));
    util::IniFile usuario(escreve("user.ini", "[impressao]\r\nportprint=elgin\r\nportprint2=zebra\r\n"
                                              "[etiquetacodbarralab]\r\nesquerda=20\r\n"));
    util::IniFile config(escreve("config.ini", "[impressao]\r\nlpt3=laboratorio\r\n"));
    // IniUser is a global pointer that is aimed at local objects below. It must be put back before
    // they go out of scope, or later code would follow a dangling pointer.
    util::IniFile* const antes = IniUser;

    IniUser = &vazio;
    EXPECT_EQ(PortasEtiqueta::portprint(), "LPT1");
    EXPECT_EQ(PortasEtiqueta::portprint2(), "LPT2");
    // The argument replaces the default used when the key is absent; the key itself, once present,
    // would win.
    EXPECT_EQ(PortasEtiqueta::portprint2(QStringLiteral("LPT1")), "LPT1");
    EXPECT_EQ(PortasEtiqueta::gt420t(), "LPT2");
    EXPECT_EQ(PortasEtiqueta::esquerda(), 0);
    IniUser = &usuario;
    EXPECT_EQ(PortasEtiqueta::portprint(), "elgin");
    EXPECT_EQ(PortasEtiqueta::portprint2(), "zebra");
    // With the empty file this was LPT2, and now it is the value of portprint. So gt420t reads the
    // same key as portprint() but has a different default.
    EXPECT_EQ(PortasEtiqueta::gt420t(), "elgin");
    EXPECT_EQ(PortasEtiqueta::esquerda(), 20);
    IniUser = antes;

    // The port name is matched without regard to case and looked up in the given file. With no
    // file the name LPT3 maps to a device path, while a name that is already a path is returned
    // unchanged.
    EXPECT_EQ(EtiquetaPorta::destino(QStringLiteral("lpt3"), &config), "laboratorio");
    EXPECT_EQ(EtiquetaPorta::destino(QStringLiteral("LPT3"), nullptr), "/dev/usb/lp2");
    EXPECT_EQ(EtiquetaPorta::destino(QStringLiteral("/dev/null"), nullptr), "/dev/null");
}

}  // namespace
