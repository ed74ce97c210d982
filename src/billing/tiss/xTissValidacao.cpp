/*
 * Checks an XML file on disk against an XSD and returns the outcome as text. The message and
 * request checks first settle the schema path, then read the document whole and hand the same
 * bytes to the validator and to errosLegiveisTISS. The checks that give a single report pass their
 * errors through relatorio, which opens the file again to quote the failing line. An xml::XmlError
 * raised on the way becomes the result.
 */
#include "billing/tiss/xTissValidacao.h"

#include "billing/tiss/xTissConfig.h"
#include "billing/tiss/xTissErrosEsquema.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/Windows1252.h"
#include "platform/xml/SchemaValidator.h"
#include "platform/xml/XmlError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
namespace WS_UNIDADE {

QString naoLocalizado(const QString& caminho)
{
    return QStringLiteral("Arquivo não localizado: \r") + caminho;
}

QString linhaDoArquivo(const QString& arquivo, int linha)
{
    QFile f(arquivo);
    if (linha < 1 || !f.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> linhas = f.readAll().split('\n');
    return linha <= linhas.size() ? util::decodeText(linhas.at(linha - 1)).trimmed() : QString();
}

// The TISS and SIB checks word their labels differently, so each passes its own set.
struct Rotulos {
    QString descricao, tag, linha;
};

// "ok" or the report of the first error: reason, failing line of the file and its number.
QString relatorio(const QString& arquivoXML, const std::vector<xml::SchemaError>& erros, const QString& namespaceXSD,
                  const Rotulos& rotulos)
{
    if (erros.empty())
        return QStringLiteral("ok");
    // Later errors do not enter the report; for messages, errosLegiveisTISS receives the whole
    // list.
    const xml::SchemaError& erro = erros.front();
    QString motivo = erro.message;
    // Drops the namespace in front of element names: with namespace "ns", "{ns}guia" becomes
    // "guia".
    motivo = motivo.remove(QLatin1Char('{') + namespaceXSD + QLatin1Char('}')).trimmed();
    const QString quebra = QStringLiteral("\n\r");
    return rotulos.descricao + quebra + motivo + quebra + rotulos.tag + quebra + linhaDoArquivo(arquivoXML, erro.line) +
           quebra + rotulos.linha + quebra + QString::number(erro.line);
}

}  // namespace WS_UNIDADE
}  // namespace

QString caminhoXSDTISS(const QString& pasta, const QString& versao)
{
    const QString arquivo = QStringLiteral("tissV") + versao.mid(1) + QStringLiteral(".xsd");
    const QString porVersao = QDir(pasta).filePath(TXMLConfig::getVersaoXSD(versao) + QLatin1Char('/') + arquivo);
    const QString solto = QDir(pasta).filePath(arquivo);
    // The loose file is chosen when it is the one that exists. With neither present the path in
    // the version folder is returned, and the caller names it in its not-found text.
    return !QFileInfo::exists(porVersao) && QFileInfo::exists(solto) ? solto : porVersao;
}

QString validaXSD(const QString& arquivoXML, const QString& pastaXSD, const QString& versao, const QString& namespaceXSD)
{
    // Discards the readable list, but the work is the same, including the dialog shown on an
    // XmlError.
    return validaMensagemTISS(arquivoXML, pastaXSD, versao, namespaceXSD).relatorio;
}

ValidacaoTISS validaMensagemTISS(const QString& arquivoXML, const QString& pastaXSD, const QString& versao,
                                 const QString& namespaceXSD)
{
    using namespace WS_UNIDADE;
    const QString esquema = caminhoXSDTISS(pastaXSD, versao);
    // Ends before the message file is opened; both parts of the result carry the same text, so
    // neither looks like a pass.
    if (!QFileInfo::exists(esquema))
        return {naoLocalizado(esquema), {naoLocalizado(esquema)}};
    try {
        QFile arquivo(arquivoXML);
        // Caught by the handler below, so an unreadable file is reported the same way as a failure
        // in the validator.
        if (!arquivo.open(QIODevice::ReadOnly))
            throw xml::XmlError(QStringLiteral("Não foi possível ler o arquivo %1.").arg(arquivoXML));
        const QByteArray documento = arquivo.readAll();
        const std::vector<xml::SchemaError> erros = xml::validate(documento, esquema);
        return {relatorio(arquivoXML, erros, namespaceXSD,
                          {QStringLiteral("descrição do erro:"), QStringLiteral("tag invalida:"),
                           QStringLiteral("número da linha: ")}),
                errosLegiveisTISS(erros, documento)};
    } catch (const xml::XmlError& e) {
        // Unlike validaRequisicaoTISS, this check also interrupts the user with a dialog before
        // returning.
        ui::Dialogs::information(QStringLiteral("erro durante a validação dessa versão.\r\r") + e.message());
        return {e.message(), {e.message()}};
    }
}

QStringList validaRequisicaoTISS(const QString& arquivoXML, const QString& pastaXSD, const QString& versao)
{
    using namespace WS_UNIDADE;
    const QString pontos = TXMLConfig::getVersaoXSD(versao);
    QString sufixo = pontos;
    // For "3.05.00" the folder keeps the dots while the file name takes underscores:
    // 3.05.00/tissWebServicesV3_05_00.xsd.
    sufixo.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString nome = QStringLiteral("tissWebServicesV") + sufixo + QStringLiteral(".xsd");
    QString esquema = QDir(pastaXSD).filePath(pontos + QLatin1Char('/') + nome);
    if (!QFileInfo::exists(esquema) && QFileInfo::exists(QDir(pastaXSD).filePath(nome)))
        esquema = QDir(pastaXSD).filePath(nome);
    if (!QFileInfo::exists(esquema))
        return {naoLocalizado(esquema)};
    try {
        QFile arquivo(arquivoXML);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw xml::XmlError(QStringLiteral("Não foi possível ler o arquivo %1.").arg(arquivoXML));
        const QByteArray documento = arquivo.readAll();
        return errosLegiveisTISS(xml::validate(documento, esquema, QStringLiteral("Body")), documento);
    } catch (const xml::XmlError& e) {
        return {e.message()};
    }
}

QString validaXSDSIB(const QString& arquivoXML, const QString& arquivoXSD)
{
    using namespace WS_UNIDADE;
    // The XML is tested first, so when both files are missing the text names the XML.
    if (!QFileInfo::exists(arquivoXML))
        return naoLocalizado(arquivoXML);
    if (!QFileInfo::exists(arquivoXSD))
        return naoLocalizado(arquivoXSD);
    try {
        // TValidacaoTISS::destacaRotulos searches for these upper-case labels, so a change of
        // wording has to be made there too.
        return relatorio(arquivoXML, xml::validateFile(arquivoXML, arquivoXSD), arquivoXSD,
                         {QStringLiteral("DESCRIÇÃO DO ERRO:"), QStringLiteral("TAG INVALIDA:"),
                          QStringLiteral("NÚMERO DA LINHA: ")});
    } catch (const xml::XmlError& e) {
        return e.message();
    }
}
