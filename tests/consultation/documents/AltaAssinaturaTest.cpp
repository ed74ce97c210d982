// Signing a discharge report: the envelope the e-signature service receives from the
// report window byte for byte, the hash kept, the warnings that stop before sending, and
// the cloud signing page opened over the PDF copy without calling the service.
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QUrl>
#include <sys/stat.h>

#include "fixtures/ProvaA3.h"
#include "data/xAssinaturaEletronica.h"
#include "consultation/documents/xCadAlta.h"
#include "printing/xGanchosAlta.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBMemo.h"
#include "tools/AssinaturaFixture.h"
#include "tools/xLigaServicosFerramentas.h"
#include "data/xGanchosPrincipal.h"

namespace altaassinaturatest {
namespace {

// The value the tests expect in ALTA.HASH after a successful signing.
const QByteArray kHash(64, 'f');

// SetUp stores one attendance with one filled-in report and replaces the two ways out of the form:
// addresses meant for the browser go to `abertos`, and PDF paths asked of the printing hook go to
// `impressoes`. Tests call the signing click and compare these lists, the requests in recebidos()
// and the stored hash.
class AltaAssinatura : public assinaturatest::AssinaturaTest {
protected:
    void SetUp() override
    {
        AssinaturaTest::SetUp();
        LigaServicosFerramentas();
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 40}, {"A_NOME", "DRA ANA"}});
        // The accents and quotes in the name exercise UTF-8 and JSON escaping. The patient has
        // both a CPF and a MATRICULA, so the first test shows that the CPF comes first.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 300}, {"A_NOME", "JOSÉ \"ZÉ\" SOUZA"}, {"A_CPF", "98765432100"},
                                              {"MATRICULA", "M-77"}});
        codigocps = insereAtendimento(300, 40, QDate(2026, 3, 10), {{"CODIGOPLA", 2}});
        // USER1 and DATAUSER1 differ on purpose from A_MEDICO and DATA. The envelope must carry
        // professional 7 and the time 08:05:09, so a mix-up with 40 or 08:00:00 would show.
        codigo = support::insertRow(db(), "ALTA",
                                    {{"CODIGOCPS", codigocps}, {"DATA", QDateTime(QDate(2026, 3, 12), QTime(8, 0))},
                                     {"A_MEDICO", 40}, {"MEDRESP", 40}, {"TIPO_ALTA", "1"}, {"MOTIVO", "1"},
                                     {"HISTORICO", "Queda da própria altura"}, {"DIAGNOSTICO", "Fratura"},
                                     {"EVOLUCAO", "Boa"}, {"MEDICAMENTO", "Hb 12"}, {"PLANO", "Repouso"},
                                     {"CONDICAO", "Estável"}, {"USER1", 7},
                                     {"DATAUSER1", QDateTime(QDate(2026, 3, 12), QTime(8, 5, 9))}},
                                    "CODIGO")
                     .toInt();
        // The opener is shared by the program; it is kept so that TearDown can restore it once the
        // lambda's fixture is going away.
        abreAnterior_ = AbreEnderecoWeb();
        // The address is recorded fully encoded, so the comparison sees the escapes as well.
        AbreEnderecoWeb() = [this](const QUrl& u) { abertos << u.toString(QUrl::FullyEncoded); };
        // Takes the place of the report printer. An empty path means paper and is just recorded; a
        // given path gets a small file, so the signing page finds a PDF where it asked for one.
        Ganchos_Alta().ImprimeRelAlta = [this](int c, bool, const QString& pdf) {
            impressoes << pdf;
            if (!pdf.isEmpty()) {
                QFile f(pdf);
                if (f.open(QIODevice::WriteOnly))
                    f.write("%PDF-1.4 " + QByteArray::number(c));
            }
        };
    }
    void TearDown() override
    {
        // The window is deleted before the hooks are emptied and the base fixture closes down.
        delete TCad_Alta::Instancia();
        Ganchos_Alta() = {};
        AbreEnderecoWeb() = abreAnterior_;
        ServicoDeAssinatura() = {};
        AssinaturaTest::TearDown();
    }
    TCad_Alta& abre()
    {
        TCad_Alta::Abre(area, codigocps);
        return *TCad_Alta::Instancia();
    }
    QVariant hash()
    {
        // A second connection sees committed data alone, so a hash found here was really committed
        // and not just written in the form's transaction.
        auto outra = secondConnection();
        return db::scalar(*outra, "SELECT HASH FROM ALTA WHERE CODIGO = :C", {{"C", codigo}});
    }
    static QByteArray b64(const QString& texto) { return texto.toUtf8().toBase64(); }
    // Gives the permission bits of a file, or -1 when it cannot be read, a value that equals no
    // mode.
    static int modo(const QString& caminho)
    {
        struct stat info {};
        // The mask drops the file type bits and keeps the nine permission bits, so an ordinary
        // file open to its owner gives 0600.
        return ::stat(QFile::encodeName(caminho).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
    }

    int codigocps = 0, codigo = 0;
    QMdiArea area;
    QStringList abertos, impressoes;

private:
    std::function<void(const QUrl&)> abreAnterior_;
};

TEST_F(AltaAssinatura, oEnvelopeDoRelatorioByteAByteEOHashGuardado)
{
    TCad_Alta& f = abre();
    f.AssinaturaAvancadaClick();
    // An assertion and not an expectation, because at(0) below needs at least one request.
    ASSERT_FALSE(recebidos().empty());

    const QString c = QString::number(codigo), cps = QString::number(codigocps);
    // The six texts follow the order of the form's envelope, joined by CR LF, with no line end
    // after the last one. Any change in a heading, a space or a line end changes the base64 built
    // from it.
    const QString conteudo = QStringLiteral(
        "HISTÓRIA DA ADMISSÃO:Queda da própria altura\r\nSUSPEITA(S) DIAGNOÓSTICA(S):Fratura\r\n"
        "EVOLUCÃO NO INTERNAMENTO:Boa\r\nEXAMES LABORATÓRIAS:Hb 12\r\nORIENTAÇÕES APÓS ALTA:Repouso\r\n"
        "CONDIÇÕES DE ALTA:Estável");
    // The inner document holds the texts as base64 within JSON, while the patient's name stays
    // plain with its quotes escaped. It closes with CR LF, which is encoded along with it.
    const QString documento = QStringLiteral("{\"TABELA\":\"ALTA\", \"CHAVE\":\"%1\", \"PROFISSIONAL\":\"7\", "
                                             "\"DATA\":\"12/03/2026 08:05:09\", \"CODICOCPS\":\"%2\", "
                                             "\"PACIENTE\":\"JOSÉ \\\"ZÉ\\\" SOUZA\", \"CONTEUDO\":\"%3\"}\r\n")
                                  .arg(c, cps, QString::fromLatin1(b64(conteudo)));
    // The outer envelope encodes the whole inner document once more under "data". "type" is built
    // from the attendance code, while "vorstalRecord" and "register" both carry the report code.
    const QByteArray esperado = "{\r\n"
                                "\"cnpj\":\"12.345.678/0001-90\", \r\n"
                                "\"type\":\"prontuario" + cps.toUtf8() + ".json\",\r\n"
                                "\"filename\":\"RELATORIO DE ALTA\", \r\n"
                                "\"vorstalRecord\":\"" + c.toUtf8() + "\", \r\n"
                                "\"register\":\"" + c.toUtf8() + "\", \r\n"
                                "\"cpf\" : \"11122233344\", \r\n"
                                "\"cpf_patient\" : \"98765432100\", \r\n"
                                "\"data\": \"" + b64(documento) + "\"\r\n"
                                "}\r\n";
    EXPECT_EQ(recebidos().at(0).method, "POST");
    EXPECT_EQ(recebidos().at(0).body, esperado);
    // These three bytes are the UTF-8 byte order mark; the body must start directly with the
    // brace.
    EXPECT_FALSE(recebidos().at(0).body.startsWith("\xEF\xBB\xBF"));
    // The base64 has to be one unbroken line, since a line break inside a JSON string would be
    // invalid.
    EXPECT_FALSE(b64(documento).contains('\n'));
    // The hash is checked twice: in the database as another connection sees it, and in the open
    // window, which must show it without being reopened.
    EXPECT_EQ(hash().toByteArray(), kHash);
    EXPECT_EQ(f.Alta->field("HASH").asString().toLatin1(), kHash);

    // Only the kept copy stays, readable by its owner alone.
    const QString copia = QDir(pastaCopias()).filePath("alta-" + c + ".json");
    // The listing must match exactly, so a temporary file left behind would fail the test too.
    EXPECT_EQ(QDir(pastaCopias()).entryList(QDir::Files), QStringList{"alta-" + c + ".json"});
    EXPECT_EQ(modo(copia), 0600);

    // A second signing stops before anything is sent.
    const size_t antes = recebidos().size();
    dialogs.expect(ui::Warning, "Prontuário já foi assinado digitalmente anteriormente");
    f.AssinaturaAvancadaClick();
    // The stored hash is what stops the second attempt; the request count proves that the warning
    // came before any sending.
    EXPECT_EQ(recebidos().size(), antes);
}

TEST_F(AltaAssinatura, semCpfAssinaComAMatricula)
{
    db::exec(db(), "UPDATE PACIENTE SET A_CPF = NULL WHERE CODIGOPAC = 300");
    // The change is committed so that it can be read outside this transaction as well.
    db().defaultTransaction().commitRetaining();
    abre().AssinaturaAvancadaClick();
    ASSERT_FALSE(recebidos().empty());
    // The MATRICULA travels under the same key as the CPF would.
    EXPECT_TRUE(recebidos().at(0).body.contains("\"cpf_patient\" : \"M-77\", \r\n"));
}

TEST_F(AltaAssinatura, semIdentidadeOuSemTokenNadaEEnviado)
{
    db::exec(db(), "UPDATE PACIENTE SET A_CPF = NULL, MATRICULA = NULL WHERE CODIGOPAC = 300");
    db().defaultTransaction().commitRetaining();
    TCad_Alta& f = abre();
    dialogs.expect(ui::Warning, "Necessário CPF do paciente e ou Matricula do Paciente");
    f.AssinaturaAvancadaClick();
    EXPECT_TRUE(recebidos().empty());

    db::exec(db(), "UPDATE PACIENTE SET A_CPF = '98765432100' WHERE CODIGOPAC = 300");
    // The CPF is back by now, so the empty token is what holds the signing back.
    empresa({{"TOKENPRONTUARIO", ""}});
    f.AssinaturaAvancadaClick();
    EXPECT_TRUE(recebidos().empty());
    EXPECT_TRUE(hash().isNull());
    // The folder of copies may be missing or empty; the check fails just when it exists and holds
    // something.
    EXPECT_FALSE(QDir(pastaCopias()).exists() && !QDir(pastaCopias()).isEmpty());
}

TEST_F(AltaAssinatura, umaEdicaoPendenteEGravadaAntesDeAssinar)
{
    // Changing a report is reserved for its author, so the logged user is linked to professional
    // 40, the author of the seeded report.
    db::exec(db(), "UPDATE USUARIOS SET MEDICO = 40 WHERE CODIGO = :U", {{"U", kUsuario}});
    db().defaultTransaction().commitRetaining();
    // The user's row was read at login and has to be read again to show the new link.
    Dados->Vendedor->refresh();
    TCad_Alta& f = abre();
    f.change();
    ASSERT_EQ(f.Alta->state(), db::State::Edit);
    f.Alta->field("PLANO").setValue("Repouso absoluto");
    f.AssinaturaAvancadaClick();
    // The signing click posted the open edit itself.
    EXPECT_EQ(f.Alta->state(), db::State::Browse);
    ASSERT_FALSE(recebidos().empty());
    const QByteArray corpo = recebidos().at(0).body;
    // Skips the nine characters of the key, its colon, the space and the opening quote. What
    // follows runs up to the next quote, which cannot occur inside base64.
    const QByteArray dados = corpo.mid(corpo.indexOf("\"data\": \"") + 9);
    const QByteArray documento = QByteArray::fromBase64(dados.left(dados.indexOf('"')));
    // The same cut on the decoded document, whose key, colon and quote take twelve characters with
    // no space between them.
    const QByteArray conteudo = documento.mid(documento.indexOf("\"CONTEUDO\":\"") + 12);
    // The texts are encoded twice, so they are decoded a second time here. Finding the new wording
    // proves that the edited text was signed and not the stored one.
    EXPECT_TRUE(QByteArray::fromBase64(conteudo.left(conteudo.indexOf('"'))).contains("ORIENTAÇÕES APÓS ALTA:Repouso absoluto"));
    EXPECT_EQ(hash().toByteArray(), kHash);
}

TEST_F(AltaAssinatura, assinaturaNaNuvemAbreAPaginaSemChamarOServico)
{
    QTemporaryDir prontuarios;
    parametro("pasta_prontuario", prontuarios.path());
    parametro("pasta_prontuario_assinado", prontuarios.filePath("assinados"));
    // The space here and the "&" in the next value would break an address if they were put in
    // unescaped.
    parametro("SafeID_client_id", "cli 1");
    parametro("SafeID_clientSecret", "seg&redo");
    parametro("safeid_enderecoassinador", "https://assina.exemplo.br");
    // The click is the same as in the other tests; with the parameters set above it takes the
    // cloud route.
    abre().AssinaturaAvancadaClick();
    EXPECT_TRUE(recebidos().empty());
    // No hash is kept at this point, as opening the page does not yet sign anything.
    EXPECT_TRUE(hash().isNull());
    const QString c = QString::number(codigo), cps = QString::number(codigocps);
    ASSERT_EQ(impressoes.size(), 1);
    // The copy goes into a folder for the attendance and is named after the report: attendance 12
    // and report 5 give prontuario_12/relatorioalta_5.pdf.
    EXPECT_EQ(impressoes[0], QDir(prontuarios.path()).filePath("prontuario_" + cps + "/relatorioalta_" + c + ".pdf"));
    EXPECT_TRUE(QFile::exists(impressoes[0]));
    // The folder for the signed copy must exist before the page is opened.
    EXPECT_TRUE(QDir(prontuarios.filePath("assinados/prontuario_" + cps)).exists());
    ASSERT_EQ(abertos.size(), 1);
    // The authorization request of the client id and challenge, returning to the report's
    // signing page; the client secret stays out of the browser.
    const QUrl volta("https://assina.exemplo.br/qrcode.php?tipofolha=retrato&nomearquivo=%5Cprontuario_" + cps +
                     "%5C%5Crelatorioalta_" + c + "&usuario=" + QString::number(kUsuario));
    // Both addresses pass through SemProvaA3, so the part it takes out is not compared; everything
    // else must be equal, the escaped return address included.
    EXPECT_EQ(support::SemProvaA3(abertos[0]),
              support::SemProvaA3(EnderecoAutorizacaoA3("https://assina.exemplo.br", "cli 1", volta)));
    // Just the first letters of the secret are searched for, because the rest would look different
    // once escaped.
    EXPECT_FALSE(support::SemProvaA3(abertos[0]).contains("seg", Qt::CaseInsensitive));
    EXPECT_FALSE(support::SemProvaA3(abertos[0]).contains("Secret", Qt::CaseInsensitive));
}

TEST_F(AltaAssinatura, semPastaDeProntuarioNaoHaCopiaNemPagina)
{
    parametro("pasta_prontuario", "/nao/existe/prontuarios");
    parametro("SafeID_client_id", "cli");
    parametro("safeid_enderecoassinador", "https://assina.exemplo.br");
    // The missing folder is reported before printing starts, so no copy, no page and no request
    // may follow.
    dialogs.expect(ui::Error, "A pasta não foi encontrada Impossivel continuar.\rpasta: /nao/existe/prontuarios");
    abre().AssinaturaAvancadaClick();
    EXPECT_TRUE(impressoes.isEmpty());
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_TRUE(recebidos().empty());
}

}  // namespace
}  // namespace altaassinaturatest
