/*
 * Sets up an attendance record that talks TISS to a local HTTPS peer, and lets tests inspect what
 * was sent and stored. SetUp makes the peer's certificate trusted, opens an image database copied
 * from a template and installs the global hooks. A test then calls peer() to start the server and
 * point the plan at it, and abreRegistro() to store and show an attendance. One temporary folder
 * holds the image database, the TISS folder and the request under validation. TearDown clears the
 * hooks before releasing the image database they reach.
 */
#include "OperacoesTISSFixture.h"

#include "billing/tiss/xLigaTISS.h"
#include "data/xBancoImagensQuadro.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "fixtures/net/TestCertificate.h"
#include "fixtures/tiss/ValidaTISS.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/net/Tls.h"
#include "reception/record/xGanchosCadCPS.h"
#include "reception/record/xRegistroAtendimento.h"
#include "support/images/xBancoImagens.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace tisscpstest {

namespace {

// SetUp takes the CA file from this one object and peer() takes the server's certificate and key
// from it, so what is trusted and what is served agree.
const nettest::TestCertificate& certificado()
{
    static const nettest::TestCertificate unico;
    return unico;
}

}  // namespace

QString OperacoesTISS::configIni() const
{
    // WS_SCHEMA_DIR is joined to its neighbours at compile time, so it must expand to a string
    // literal.
    return QStringLiteral("[tiss]\r\npasta=") + pastaTISS() + QStringLiteral("\r\nesquemas=" WS_SCHEMA_DIR "/xsd/tiss\r\n");
}

QVariantMap OperacoesTISS::colunasEmpresa() const
{
    return {{"CNPJ", "11222333000181"}, {"CNES", "1234567"}, {"RAZAOSOCIAL", "Hospital São José"}};
}

QVariantMap OperacoesTISS::colunasConvenio() const
{
    QVariantMap c = ItensContaTest::colunasConvenio();
    // Until peer() replaces them, the three addresses name port 1 of the loopback, so a request
    // made without a peer stays on this machine.
    c.insert({{"USUARIOPRESTADOR", "prestador"}, {"SENHAPRESTADOR", kSenha}, {"CODCRED", "98765"}, {"ANS", "5711"},
              {"HTML1", "https://127.0.0.1:1/"}, {"HTMLAUT", "https://127.0.0.1:1/"}, {"HTMLCANCELA", "https://127.0.0.1:1/"}});
    return c;
}

void OperacoesTISS::preparaBanco()
{
    // The base rows come first: the UPDATE below would change nothing if the doctor kMedico were
    // not there yet. Its ESPECIAL '001' matches the CODESP inserted here.
    ItensContaTest::preparaBanco();
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "001"}, {"NOME", "CLINICA MEDICA"}, {"CBO", "225125"}});
    db::exec(db(),
             QStringLiteral("UPDATE MEDICOS SET TIPOCONSELHO = 'CRM', CREMEB2 = '12345', UFCREMEB = 'BA', ESPECIAL = '001' "
                            "WHERE A_MEDICOS = :M"),
             {{QStringLiteral("M"), contatest::kMedico}});
    support::insertRow(db(), "CID", {{"CID10", "A09"}, {"DESCR", "DIARREIA"}});
}

void OperacoesTISS::SetUp()
{
    ASSERT_TRUE(pasta.isValid());
    ItensContaTest::SetUp();
    net::setExtraCaFile(certificado().certPath());
    const QString caminho = pasta.filePath(QStringLiteral("imagens.fdb"));
    support::copyTemplate(support::schemaFolder(QStringLiteral("images")), caminho);
    imagens = std::make_unique<db::Database>(QStringLiteral("IMAGENS"));
    imagens->setDatabaseName(caminho);
    // The lambda reads the member imagens when it is called, so the provider must be withdrawn
    // before that database is released.
    TBancoImagens::DefineBancoPadrao([this] { return TBancoImagens::Conexao{imagens.get(), &imagens->defaultTransaction()}; });
    FabricaBancoImagensQuadro() = [](QWidget* pai) -> BancoImagensQuadro* { return new TBancoImagens(pai); };
    LigaTISS();
    area = new QMdiArea;
}

void OperacoesTISS::TearDown()
{
    // The record was opened inside area, so it goes first. cad is a borrowed pointer: the record
    // is ended through Destroi(), not by deleting cad.
    RegistroAtendimento::Destroi();
    delete area;
    Ganchos_CadCPS() = {};
    FabricaBancoImagensQuadro() = nullptr;
    TBancoImagens::DefineBancoPadrao(nullptr);
    servidor.reset();
    net::setExtraCaFile({});
    ItensContaTest::TearDown();
    imagens.reset();
}

void OperacoesTISS::peer(nettest::HttpReply resposta)
{
    QDir(pastaTISS()).removeRecursively();   // each peer's case starts without replies
    peer([resposta](const nettest::HttpExchange&) { return resposta; });
}

void OperacoesTISS::peer(nettest::LoopbackHttpServer::Handler atende)
{
    // A second call replaces the server, and pedidos() then lists just the requests of the new
    // one.
    servidor = std::make_unique<nettest::LoopbackHttpServer>(std::move(atende), certificado().certPath(),
                                                             certificado().keyPath());
    const QString url = servidor->url(QStringLiteral("/tiss"));
    // The address comes from the server object, so the plan is updated after it exists. The three
    // operations share one URL, and a handler that must tell them apart has to look at the
    // request.
    convenio({{"HTML1", url}, {"HTMLAUT", url}, {"HTMLCANCELA", url}});
}

int OperacoesTISS::abreRegistro(const QVariantMap& colunas)
{
    codigocps = atendimento(junta({{"MATRICULA", "0001234"}, {"MEDRESP", contatest::kMedico}, {"A_CID", "A09"}}, colunas));
    cad = &RegistroAtendimento::Abre(*area, RegistroAtendimento::Abridor::Cirurgia);
    abre(codigocps);
    return codigocps;
}

// The body is inserted as it stands, without escaping, so it must already be well-formed XML. The
// "ans" prefix it uses is declared on the envelope.
QByteArray envelope(const QByteArray& corpo)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:ans=\"http://www.ans.gov.br/padroes/tiss/schemas\"><soapenv:Body>" +
           corpo + "</soapenv:Body></soapenv:Envelope>";
}

// Returns copies of the bodies, or an empty list before a peer exists. Nothing is validated here;
// a test passes each body to validaPedido().
std::vector<QByteArray> OperacoesTISS::pedidos()
{
    std::vector<QByteArray> corpos;
    if (servidor)
        for (const nettest::HttpExchange& e : servidor->received())
            corpos.push_back(e.body);
    return corpos;
}

QString OperacoesTISS::validaPedido(const QByteArray& pedido)
{
    const QString arquivo = pasta.filePath(QStringLiteral("recebido.xml"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("não gravou");
    f.write(pedido);
    // Closing flushes the buffered bytes, so the validator reads the whole request. The same file
    // is truncated and reused by the next call.
    f.close();
    return tisstest::ValidaRequisicaoTISS(arquivo, QStringLiteral("3.03.02"));
}

QStringList OperacoesTISS::arquivosTISS() const
{
    QStringList nomes;
    QDirIterator it(pastaTISS(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        nomes << QDir(pastaTISS()).relativeFilePath(it.next());
    // Directory iteration promises no order; sorting lets tests compare the list with fixed names.
    nomes.sort();
    return nomes;
}

QString OperacoesTISS::resposta(const QString& relativo) const
{
    QFile f(QDir(pastaTISS()).filePath(relativo));
    // A file that cannot be opened gives the same empty text as an empty one; arquivosTISS() tells
    // the two apart.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

int OperacoesTISS::linhasImagens(const QString& nome)
{
    return nome.isEmpty() ? support::countRows(*imagens, QStringLiteral("IMAGENS"))
                          : support::countRows(*imagens, QStringLiteral("IMAGENS"), QStringLiteral("NOME = :N"), {{"N", nome}});
}

QVariant OperacoesTISS::colunaImagem(const QString& coluna)
{
    // A column name cannot be a bound parameter, so it goes into the SQL text. The row read is the
    // one with the highest NUMERO.
    return db::scalar(*imagens, QStringLiteral("SELECT FIRST 1 %1 FROM IMAGENS ORDER BY NUMERO DESC").arg(coluna));
}

void OperacoesTISS::confereSegredo()
{
    // EXPECT, unlike ASSERT, lets the loop go on, so each offending file is reported by name.
    for (const QString& nome : arquivosTISS()) {
        EXPECT_TRUE(nome.startsWith(QStringLiteral("XML/"))) << nome.toStdString();
        EXPECT_FALSE(resposta(nome).contains(QLatin1String(kSenha))) << nome.toStdString();
    }
    for (const ui::MessageRequest& caixa : dialogs.messages())
        EXPECT_FALSE(caixa.text.contains(QLatin1String(kSenha)));
}

}  // namespace tisscpstest
