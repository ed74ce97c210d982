/*
 * Writes small messages into a test folder and checks what becomes of the file: its name, its
 * bytes and hash, the schema outcome, and what the user is told. Each test fills tiss and its
 * XMLConfig first, then writes, usually through escreveMensagem(), and reads the result from the
 * file and from tiss. XMLConfig.fileName works both ways: the writer can replace it with a
 * generated name or with the name of a refused file, so it has to be read again after writing.
 * ValidaMensagemTISS serves as a second check beside the writer's own XMLisValid().
 */
#include "TissFixture.h"

#include "billing/tiss/xTissErros.h"
#include "billing/tiss/xTissRotinas.h"
#include "billing/tiss/xValidacaoTISS.h"
#include "platform/util/Windows1252.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace tisstest {
namespace {
namespace WS_UNIDADE {

using Arquivo = TissTeste;

// Expected hash for a run of values: the text is turned into Windows-1252 bytes first, then
// hashed, and given as lower-case hex. Encoding it as UTF-8 instead would change the result as
// soon as a value has an accent.
QString md5Windows1252(const QString& valores)
{
    return QString::fromLatin1(QCryptographicHash::hash(util::toWindows1252(valores), QCryptographicHash::Md5).toHex());
}

// Gives the line number counted from 1, as the validation report does, and 0 when the fragment is
// not found; callers must rule out 0 before comparing.
int linhaCom(const QByteArray& texto, const QByteArray& trecho)
{
    const QList<QByteArray> linhas = texto.split('\n');
    for (qsizetype i = 0; i < linhas.size(); ++i)
        if (linhas[i].contains(trecho))
            return int(i) + 1;
    return 0;
}

TEST_F(Arquivo, generatedNameTakesTheBatchNumberAndTheHash)
{
    tiss.mensagemTISS.prestadorParaOperadora.loteGuias.numeroLote = QStringLiteral("123");
    escreveMensagem();
    // No name is given in this test, so the writer supplies it. The number is filled with zeros to
    // twelve digits, 123 becoming 000000000123, and the hash follows the underscore.
    const QFileInfo final(tiss.XMLConfig.fileName);
    EXPECT_EQ(final.fileName(), QStringLiteral("000000000123_") + tiss.getHash() + QStringLiteral(".xml"));
    EXPECT_EQ(final.absolutePath(), QFileInfo(pastaTISS()).absoluteFilePath());
    // The finished message must be the only file in the folder, so a working file left behind
    // fails here.
    EXPECT_EQ(QDir(pastaTISS()).entryList(QDir::Files), QStringList{final.fileName()});
    // QFile also reports on folders. Neither the group nor others may have the read bit on the
    // folder.
    EXPECT_EQ(QFile(pastaTISS()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.02")), "");
}

TEST_F(Arquivo, withoutGuideBatchTheAppealBatchNamesTheFile)
{
    // The guide batch number is not set, so the appeal's 77 takes its place, filled to twelve
    // digits in the same way.
    tiss.mensagemTISS.prestadorParaOperadora.recursoGlosa.guiaRecursoGlosa.numeroLote = QStringLiteral("77");
    escreveMensagem();
    EXPECT_TRUE(QFileInfo(tiss.XMLConfig.fileName).fileName().startsWith(QStringLiteral("000000000077_")));
    EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.02")), "");
}

TEST_F(Arquivo, givenNameIsKept)
{
    tiss.XMLConfig.fileName = arquivo(QStringLiteral("lote.xml"));
    // A batch number is set as well, to show that it does not replace a name already given.
    tiss.mensagemTISS.prestadorParaOperadora.loteGuias.numeroLote = QStringLiteral("123");
    escreveMensagem();
    EXPECT_EQ(tiss.XMLConfig.fileName, arquivo(QStringLiteral("lote.xml")));
    EXPECT_EQ(ValidaMensagemTISS(arquivo(QStringLiteral("lote.xml")), QStringLiteral("3.03.02")), "");
}

TEST_F(Arquivo, valuesWithAmpersandAreEscapedHashedAsWrittenAndValid)
{
    tiss.XMLConfig.fileName = arquivo(QStringLiteral("a.xml"));
    tiss.mensagemTISS.cabecalho.identificacaoTransacao.sequencialTransacao = QStringLiteral("A & B");
    // The first value has a bare ampersand, which must be escaped in the file; this one arrives
    // with its entity already written.
    escreveMensagem(QStringLiteral("C &lt; D"));
    const QByteArray texto = conteudo(tiss.XMLConfig.fileName);
    EXPECT_TRUE(texto.contains("<ans:sequencialTransacao>A &amp; B</ans:sequencialTransacao>"));
    // The epilogue comes last, and nothing follows the closing tag, not even a line end.
    EXPECT_TRUE(texto.endsWith("  <ans:epilogo>\r\n    <ans:hash>" + tiss.getHash().toLatin1() +
                               "</ans:hash>\r\n  </ans:epilogo>\r\n</ans:mensagemTISS>"));
    // The hash runs over the values alone, joined in file order without tags or separators:
    // transaction type, sequence A & B, date, time, 98765, 005711, 3.03.02 and so on. Entities
    // count as the character they stand for, so C &lt; D enters as C < D.
    EXPECT_EQ(tiss.getHash(), md5Windows1252(QStringLiteral("SOLIC_STATUS_PROTOCOLOA & B2026-12-1610:20:30"
                                                            "987650057113.03.0298765C < D42")));
    EXPECT_TRUE(tiss.XMLisValid());
    EXPECT_TRUE(tiss.getMensagemErro().isEmpty());
    EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.02")), "");
}

// A message that fails its schema is not kept as a message: it is set aside (the report's
// line can still be read there) and the clerk reads why, by field.
TEST_F(Arquivo, missingRequiredElementIsReportedWithTheLibrarysLine)
{
    tiss.XMLConfig.fileName = arquivo(QStringLiteral("a.xml"));
    // Must be registered before the write, since the warning comes up while the message is being
    // written.
    dialogs.expect(ui::Warning, QStringLiteral("A mensagem TISS não foi gravada: ela não confere com o esquema da versão "
                                               "3.03.02.\r\rO campo nomeContratado é obrigatório."));
    // With false the provider's name is left out, which is what the schema then complains about.
    escreveMensagem(QString(), false);
    EXPECT_FALSE(tiss.XMLisValid());
    EXPECT_FALSE(QFileInfo::exists(arquivo(QStringLiteral("a.xml"))));
    // The refused file gets a new suffix and fileName follows it, so the lines below read the
    // right file.
    EXPECT_EQ(tiss.XMLConfig.fileName, arquivo(QStringLiteral("a.xml.recusado")));
    EXPECT_EQ(tiss.getErrosLegiveis(), QStringList{QStringLiteral("O campo nomeContratado é obrigatório.")});
    const QByteArray texto = conteudo(tiss.XMLConfig.fileName);
    // A missing child has no line of its own, so the report points at the opening tag of its
    // parent.
    const int linha = linhaCom(texto, "<ans:dadosPrestador>");
    ASSERT_GT(linha, 0);
    const QStringList erros = tiss.getMensagemErro();
    // One problem gives six entries, three labels each followed by its value, whereas
    // getErrosLegiveis() gives one sentence for it.
    ASSERT_EQ(erros.size(), 6) << erros.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(erros[0], "descrição do erro:");
    EXPECT_EQ(erros[1], "Element 'dadosPrestador': Missing child element(s). Expected is ( nomeContratado ).");
    EXPECT_EQ(erros[2], "tag invalida:");
    EXPECT_EQ(erros[3], "<ans:dadosPrestador>");
    EXPECT_EQ(erros[4], "número da linha: ");
    EXPECT_EQ(erros[5], QString::number(linha));
    EXPECT_NE(ValidaMensagemTISS(tiss.XMLConfig.fileName, QStringLiteral("3.03.02")), "");
    // The caller's copy is its own.
    QStringList copia = tiss.getMensagemErro();
    copia.clear();
    EXPECT_EQ(tiss.getMensagemErro().size(), 6);
}

TEST_F(Arquivo, versionWithoutPublishedSchemaGivesNotFound)
{
    RegistraCaixas caixas;   // the values make an invalid message; its refusal is tested elsewhere
    tiss.XMLConfig.fileName = arquivo(QStringLiteral("a.xml"));
    tiss.XMLConfig.versionXSD = v3_03_00;
    escreveMensagem();
    EXPECT_FALSE(tiss.XMLisValid());
    // A missing schema counts as invalid, with the path tried as the only entry. The version
    // appears with dots in the folder and with underscores in the file name.
    EXPECT_EQ(tiss.getMensagemErro(),
              QStringList{QStringLiteral("Arquivo não localizado: \r") + pastaEsquemas() + QStringLiteral("/3.03.00/tissV3_03_00.xsd")});
}

TEST_F(Arquivo, schemaFolderWithoutVersionFoldersIsAlsoRead)
{
    // Here the schemas lie directly in xsdLocation, with no 3.03.02 folder between. The folder is
    // made first because QFile::copy does not create it.
    const QString plana = arquivo(QStringLiteral("xsd"));
    QDir().mkpath(plana);
    const QDir origem(pastaEsquemas() + QStringLiteral("/3.03.02"));
    for (const QString& nome : origem.entryList({QStringLiteral("*.xsd")}, QDir::Files))
        ASSERT_TRUE(QFile::copy(origem.filePath(nome), QDir(plana).filePath(nome)));
    tiss.XMLConfig.xsdLocation = plana;
    tiss.XMLConfig.fileName = arquivo(QStringLiteral("a.xml"));
    escreveMensagem();
    EXPECT_TRUE(tiss.XMLisValid()) << tiss.getMensagemErro().join(QLatin1Char('|')).toStdString();
}

TEST_F(Arquivo, validationWindowShowsTheOutcome)
{
    tiss.XMLConfig.setValidate(true);
    tiss.XMLConfig.fileName = arquivo(QStringLiteral("a.xml"));
    QString titulo, rotulo, botao;
    // These start out with values that differ from the expected ones, so the checks fail if the
    // window never opens.
    bool relatorioVisivel = true;
    int altura = 0;
    // Registered once, this handler answers both windows of the test and overwrites the captured
    // variables each time. Clicking the button is what ends the modal window and lets the write go
    // on.
    modal.answer<TValidacaoTISS>([&](TValidacaoTISS& f) {
        titulo = f.windowTitle();
        rotulo = f.Label1->text();
        botao = f.Button1->text();
        // Asks whether the report would show if the window were shown, so the answer does not
        // depend on the window itself being on screen.
        relatorioVisivel = f.RichEdit1->isVisibleTo(&f);
        altura = f.height();
        f.Button1->click();
    });
    escreveMensagem();
    EXPECT_EQ(titulo, "DEzuvUDU 3.05.00.01 - Resultado da validação");
    EXPECT_EQ(rotulo, "XML VÁLIDO");
    EXPECT_EQ(botao, "OK");
    EXPECT_FALSE(relatorioVisivel);
    EXPECT_EQ(altura, 292);

    escreveMensagem(QString(), false);
    EXPECT_EQ(rotulo, "XML INVÁLIDO");
    EXPECT_EQ(botao, "Fechar");
    EXPECT_TRUE(relatorioVisivel);
    EXPECT_EQ(modal.count<TValidacaoTISS>(), 2);
}

TEST_F(Arquivo, openingClearsTheErrorList)
{
    RegistraCaixas caixas;   // the values make an invalid message; its refusal is tested elsewhere
    tiss.XMLConfig.fileName = arquivo(QStringLiteral("a.xml"));
    escreveMensagem(QString(), false);
    ASSERT_FALSE(tiss.getMensagemErro().isEmpty());
    // Opening the next message is enough to empty the list; nothing has been validated again at
    // this point.
    tiss.geraCabecalho();
    EXPECT_TRUE(tiss.getMensagemErro().isEmpty());
}

TEST_F(Arquivo, blankWritesLeaveTheFileUntouched)
{
    tiss.XMLConfig.fileName = arquivo(QStringLiteral("nada.xml"));
    // Text made only of blanks and line ends counts as nothing to write, so even the rewrite mode
    // does not create the file.
    tiss.gravaLinha(QStringLiteral("  \r\n\t "), DEzuvUDU::Modo::Reescreve);
    EXPECT_FALSE(QFileInfo::exists(tiss.XMLConfig.fileName));
}

TEST_F(Arquivo, writeFailuresOfOpeningAndOfLaterWrites)
{
    // The folder falta is never created, so neither write can open the file. The opening reports
    // this as ErroTISS, a later write as AbortTISS with the path in its message.
    tiss.XMLConfig.fileName = arquivo(QStringLiteral("falta/a.xml"));
    EXPECT_THROW(tiss.geraCabecalho(), ErroTISS);
    try {
        tiss.gravaLinha(QStringLiteral("<a/>"), DEzuvUDU::Modo::Acrescenta);
        FAIL() << "no abort";
    } catch (const AbortTISS& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("falta/a.xml"))) << e.message().toStdString();
    }
}

TEST_F(Arquivo, encodingNamesTheBytesOfTheFile)
{
    tiss.XMLConfig.fileName = arquivo(QStringLiteral("a.xml"));
    tiss.mensagemTISS.cabecalho.loginSenhaPrestador.loginPrestador = QStringLiteral("josé");
    // The password is needed too, because a login group with one half empty fails the schema.
    tiss.mensagemTISS.cabecalho.loginSenhaPrestador.senhaPrestador = QStringLiteral("x");
    escreveMensagem();
    // The default encoding stores é as the single byte E9; under UTF-8 below it takes two, C3 A9.
    EXPECT_TRUE(conteudo(tiss.XMLConfig.fileName).contains("<ans:loginPrestador>jos\xe9</ans:loginPrestador>"));
    EXPECT_TRUE(tiss.XMLisValid()) << tiss.getMensagemErro().join(QLatin1Char('|')).toStdString();
    // Kept aside because the next write replaces the hash. Both must be equal, as the hash is
    // taken over the same bytes whatever the file's encoding.
    const QString latin = tiss.getHash();

    tiss.XMLConfig.encoding = QStringLiteral("UTF-8");
    escreveMensagem();
    const QByteArray texto = conteudo(tiss.XMLConfig.fileName);
    EXPECT_TRUE(texto.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_TRUE(texto.contains("<ans:loginPrestador>jos\xc3\xa9</ans:loginPrestador>"));
    EXPECT_TRUE(tiss.XMLisValid()) << tiss.getMensagemErro().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tiss.getHash(), latin);
}

TEST_F(Arquivo, decimalsFollowTheFixedFormsOnlyWhileReset)
{
    // A default-constructed QLocale copies the current default, which is process-wide and must be
    // put back at the end or later tests would run with the decimal comma.
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    tiss.XMLConfig.fileName = arquivo(QStringLiteral("a.xml"));
    // The setting is exercised through geraCabecalho(), which is why it is called again after
    // ResetCFGRegional changes. With it on, 1234.5 gives 1234.50 even under a Brazilian locale;
    // with it off, 1234,50.
    tiss.geraCabecalho();
    EXPECT_EQ(tiss.decimalTISS(util::Currency::parse(QStringLiteral("1234.5"))), "1234.50");
    tiss.ResetCFGRegional = false;
    tiss.geraCabecalho();
    EXPECT_EQ(tiss.decimalTISS(util::Currency::parse(QStringLiteral("1234.5"))), "1234,50");
    EXPECT_EQ(QLocale().decimalPoint(), ",");
    QLocale::setDefault(anterior);
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
