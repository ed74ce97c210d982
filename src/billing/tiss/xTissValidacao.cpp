#include "billing/tiss/xTissValidacao.h"

#include "billing/tiss/xTissConfig.h"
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

struct Rotulos {
    QString descricao, tag, linha;
};

// "ok" or the report of the first error: reason, failing line of the file and its number.
QString relatorio(const QString& arquivoXML, const QString& arquivoXSD, const QString& namespaceXSD,
                  const Rotulos& rotulos)
{
    const std::vector<xml::SchemaError> erros = xml::validateFile(arquivoXML, arquivoXSD);
    if (erros.empty())
        return QStringLiteral("ok");
    const xml::SchemaError& erro = erros.front();
    QString motivo = erro.message;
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
    return !QFileInfo::exists(porVersao) && QFileInfo::exists(solto) ? solto : porVersao;
}

QString validaXSD(const QString& arquivoXML, const QString& pastaXSD, const QString& versao, const QString& namespaceXSD)
{
    using namespace WS_UNIDADE;
    const QString esquema = caminhoXSDTISS(pastaXSD, versao);
    if (!QFileInfo::exists(esquema))
        return naoLocalizado(esquema);
    try {
        return relatorio(arquivoXML, esquema, namespaceXSD,
                         {QStringLiteral("descrição do erro:"), QStringLiteral("tag invalida:"),
                          QStringLiteral("número da linha: ")});
    } catch (const xml::XmlError& e) {
        ui::Dialogs::information(QStringLiteral("erro durante a validação dessa versão.\r\r") + e.message());
        return e.message();
    }
}

QString validaXSDSIB(const QString& arquivoXML, const QString& arquivoXSD)
{
    using namespace WS_UNIDADE;
    if (!QFileInfo::exists(arquivoXML))
        return naoLocalizado(arquivoXML);
    if (!QFileInfo::exists(arquivoXSD))
        return naoLocalizado(arquivoXSD);
    try {
        return relatorio(arquivoXML, arquivoXSD, arquivoXSD,
                         {QStringLiteral("DESCRIÇÃO DO ERRO:"), QStringLiteral("TAG INVALIDA:"),
                          QStringLiteral("NÚMERO DA LINHA: ")});
    } catch (const xml::XmlError& e) {
        return e.message();
    }
}
