/*
 * Drives the installed signature service from end to end: a document goes in through Assina or
 * EnviaSilencioso, the loopback peer of the base fixture answers, and the tests look at the stored
 * hash, the kept copy and the requests received. SetUp installs the hooks and inserts one
 * attendance row and one evolution row, which the two document builders point at. TearDown empties
 * the hooks again.
 */
#include "AssinaturaFixture.h"

#include "data/xIntegracaoWS.h"
#include "data/xServicoAssinatura.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/xml/Soap.h"
#include "tools/xAssinaDocumento.h"
#include "tools/xLigaServicosFerramentas.h"
#include "tools/xPacoteAssinatura.h"
#include "tools/xTissVerificaElegibilidade.h"

#include <QDir>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Same 64 characters that the fixture's default GET answer carries, so equality shows that the
// hash came through from the peer's reply.
const QString kHash(64, QLatin1Char('f'));

class AssinaDocumento : public assinaturatest::AssinaturaTest {
protected:
    void SetUp() override
    {
        // The base goes first because it brings up the program and the database that the inserts
        // below write to.
        AssinaturaTest::SetUp();
        LigaServicosFerramentas();
        // Neither row gets a HASH, so both documents start out unsigned; a filled HASH would make
        // Assina stop with its already-signed warning.
        support::insertRow(db(), QStringLiteral("CPS1"), {{"CODIGOCPS", 1234}, {"CODIGOPAC", 55}});
        support::insertRow(db(), QStringLiteral("EVOLUCAOENF"), {{"EVOLUCAO", 77}, {"CODIGOCPS", 1234}, {"TIPO", "2"}});
    }
    void TearDown() override
    {
        // Both hooks are reached through references to state that outlives the test, so they are
        // emptied here or the next test would start with them filled.
        ServicoDeAssinatura() = {};
        FabricaDeIntegracaoWS() = {};
        AssinaturaTest::TearDown();
    }

    // The key 1234 is that of the CPS1 row from SetUp, so one number leads to the row that takes
    // the hash and to the copy named atend-1234.json.
    static DocumentoAssinatura atendimento()
    {
        DocumentoAssinatura d;
        d.tipo = TipoDocumentoAssinatura::Atendimento;
        d.tabela = QStringLiteral("ATENDIMENTO");
        d.chave = d.codicocps = d.prontuario = d.registro = QStringLiteral("1234");
        d.profissional = QStringLiteral("3");
        d.data = QStringLiteral("15/12/2026");
        d.paciente = QStringLiteral("JOSÉ \"ZÉ\"");
        d.texto = QStringLiteral("Queixa:febre");
        d.filename = QStringLiteral("ATENDIMENTO MÉDICO");
        d.matriculaPaciente = QStringLiteral("778899");
        return d;
    }
    // Only the type, table, key, register and file name differ from the attendance. The codicocps
    // and prontuario stay 1234, matching the CODIGOCPS of the evolution row, while chave and
    // registro become 77.
    static DocumentoAssinatura evolucao()
    {
        DocumentoAssinatura d = atendimento();
        d.tipo = TipoDocumentoAssinatura::Evolucao;
        d.tabela = QStringLiteral("EVOLUCAOENF");
        d.chave = d.registro = QStringLiteral("77");
        d.filename = QStringLiteral("EVOLUCAO MÉDICA");
        return d;
    }
    QVariant hashDe(const QString& tabela, const QString& chave, int valor)
    {
        // A separate connection sees only what was committed, so a hash left pending in the
        // program's own transaction would not be found.
        auto outra = secondConnection();
        // Table and column names cannot be bound as parameters, so they are spliced into the text;
        // the key value is bound.
        return db::scalar(*outra, QStringLiteral("SELECT HASH FROM %1 WHERE %2 = :K").arg(tabela, chave), {{"K", valor}});
    }
    static int modo(const QString& caminho)
    {
        struct stat info {};
        // The mask drops the file type bits, so a regular file's 0100600 compares as 0600. A
        // failed stat gives -1, which equals no expected mode.
        return ::stat(QFile::encodeName(caminho).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
    }
    QString assina(const DocumentoAssinatura& d)
    {
        // The desk lives only for this call. A signing window created with it as parent is
        // destroyed with it, so the next call starts without one.
        QWidget desk;
        return ServicoDeAssinatura().Assina(d, &desk);
    }
};

}  // namespace

TEST_F(AssinaDocumento, theAttendanceHashIsStoredAndCommitted)
{
    EXPECT_EQ(assina(atendimento()), kHash);
    EXPECT_EQ(hashDe("CPS1", "CODIGOCPS", 1234).toString(), kHash);

    // The kept copy is the envelope as sent, in the owner-only signature folder.
    const QString copia = QDir(pastaCopias()).filePath(QStringLiteral("atend-1234.json"));
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), recebidos().at(0).body);
    EXPECT_EQ(modo(copia), 0600);
    EXPECT_EQ(modo(pastaCopias()), 0700);
    // The expected bytes are built anew from an equal document, so this also needs the builder to
    // give the same output for the same input.
    EXPECT_EQ(recebidos().at(0).body,
              PacoteAssinaturaJSON(atendimento(), assinaturatest::kCnpj, assinaturatest::kCpfUsuario));
    // Listing the whole folder shows that nothing else, such as a temporary file, stays beside the
    // copy.
    EXPECT_EQ(QDir(pastaCopias()).entryList(QDir::Files), QStringList{"atend-1234.json"});
}

TEST_F(AssinaDocumento, theEvolutionHashGoesToItsOwnRow)
{
    EXPECT_EQ(assina(evolucao()), kHash);
    EXPECT_EQ(hashDe("EVOLUCAOENF", "EVOLUCAO", 77).toString(), kHash);
    // Both rows share CODIGOCPS 1234, so a hash written by that key instead of by EVOLUCAO would
    // show up here.
    EXPECT_TRUE(hashDe("CPS1", "CODIGOCPS", 1234).isNull());
    EXPECT_TRUE(QFile::exists(QDir(pastaCopias()).filePath(QStringLiteral("evolucao-77.json"))));
}

TEST_F(AssinaDocumento, theRiskClassificationKeepsNoHash)
{
    DocumentoAssinatura d = atendimento();
    d.tipo = TipoDocumentoAssinatura::ClassificacaoRisco;
    d.matriculaPaciente.clear();   // it sends no patient identity, so it needs none
    d.leiaute = LeiautePacoteAssinatura::Recuado;
    // The caller still gets the hash back; only the storing is left out for this type.
    EXPECT_EQ(assina(d), kHash);
    EXPECT_TRUE(hashDe("CPS1", "CODIGOCPS", 1234).isNull());
    EXPECT_TRUE(QFile::exists(QDir(pastaCopias()).filePath(QStringLiteral("classificacao_de_risco-1234.json"))));
}

TEST_F(AssinaDocumento, warningsStopBeforeAnythingIsSent)
{
    DocumentoAssinatura semIdentidade = atendimento();
    // Blanks alone count as no identity, the same as an empty text.
    semIdentidade.matriculaPaciente = QStringLiteral("  ");
    dialogs.expect(ui::Warning, "Necessário CPF do paciente e ou Matricula do Paciente");
    EXPECT_EQ(assina(semIdentidade), "");

    // The first signing stores the hash, and the second call finds it, warns and returns an empty
    // text without a new request.
    EXPECT_EQ(assina(atendimento()), kHash);
    dialogs.expect(ui::Warning, "Prontuário já foi assinado digitalmente anteriormente");
    EXPECT_EQ(assina(atendimento()), "");
    EXPECT_EQ(recebidos().size(), 2u);   // the one signature: its POST and its GET
}

TEST_F(AssinaDocumento, anEmptyTokenStopsSilently)
{
    empresa({{"TOKENPRONTUARIO", ""}});
    EXPECT_EQ(assina(atendimento()), "");
    ServicoDeAssinatura().EnviaSilencioso(atendimento());
    EXPECT_TRUE(recebidos().empty());
    EXPECT_TRUE(dialogs.messages().empty());
    // The folder may be absent or present but empty; only a copy left in it fails.
    EXPECT_FALSE(QDir(pastaCopias()).exists() && !QDir(pastaCopias()).isEmpty());
}

TEST_F(AssinaDocumento, otherErrorsNameTheirCause)
{
    DocumentoAssinatura d = atendimento();
    // The text starts with digits, so it must be refused as a whole and not read up to the
    // semicolon as 12.
    d.chave = QStringLiteral("12; DROP TABLE CPS1");
    dialogs.expect(ui::Error, "Atenção ocorreu um na consulta - A chave do documento a assinar não é um número.");
    EXPECT_EQ(assina(d), "");
    EXPECT_TRUE(recebidos().empty());
}

TEST_F(AssinaDocumento, theConclusionSendsQuietlyOnceAndStoresNothing)
{
    ServicoDeAssinatura().EnviaSilencioso(atendimento());
    ASSERT_EQ(recebidos().size(), 1u);
    EXPECT_EQ(recebidos()[0].method, "POST");
    EXPECT_EQ(modal.count<TBrowseAssinatura>(), 0);
    EXPECT_TRUE(hashDe("CPS1", "CODIGOCPS", 1234).isNull());

    // A single character is enough to mark the row as signed. It is committed before the second
    // quiet send, which must then add no request, so the count stays at 1.
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET HASH = 'x' WHERE CODIGOCPS = 1234"));
    db().defaultTransaction().commitRetaining();
    ServicoDeAssinatura().EnviaSilencioso(atendimento());
    EXPECT_EQ(recebidos().size(), 1u);
}

TEST_F(AssinaDocumento, theInstallerFillsTheHooksAndRegistersThePortTypes)
{
    EXPECT_TRUE(ServicoDeAssinatura().instalado());
    EXPECT_EQ(ServicoDeAssinatura().BuscaTokenProntuario(), assinaturatest::kToken);
    EXPECT_EQ(ServicoDeAssinatura().PacoteAssinaturaJSON(atendimento()),
              PacoteAssinaturaJSON(atendimento(), assinaturatest::kCnpj, assinaturatest::kCpfUsuario));
    EXPECT_TRUE(FabricaDeIntegracaoWS());

    const xml::soap::PortType* tiss = xml::soap::registeredPortType(QStringLiteral("tissVerificaElegibilidade_PortType"));
    // Stops the test on a null pointer, because the lines below dereference it.
    ASSERT_NE(tiss, nullptr);
    EXPECT_EQ(tiss->targetNamespace, "http://www.ans.gov.br/tiss/ws/tipos/tissverificaelegibilidade/v30302");
    EXPECT_EQ(tiss->style, xml::soap::ParameterStyle::Literal);
    EXPECT_TRUE(tiss->defaultSoapAction.isEmpty());
    ASSERT_NE(tiss->operation(QStringLiteral("tissVerificaElegibilidade_Operation")), nullptr);
    EXPECT_EQ(tiss->operation(QStringLiteral("tissVerificaElegibilidade_Operation"))->parameters.at(0).type,
              "pedidoElegibilidadeWS");
    const xml::soap::PortType* triagem = xml::soap::registeredPortType(QStringLiteral("IntegracaoWS"));
    ASSERT_NE(triagem, nullptr);
    EXPECT_EQ(triagem->operations.size(), 11u);
    EXPECT_EQ(triagem->resultElement, "return");
}
