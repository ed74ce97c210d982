#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissErros.h"
#include "billing/tiss/xTissPasta.h"
#include "billing/tiss/xTissRotinas.h"
#include "billing/tiss/xValidacaoTISS.h"
#include "data/xDados.h"
#include "platform/util/IniFile.h"
#include "platform/ui/Modal.h"

#include <QFile>
#include <QTcpSocket>
#include <QUrl>
#include <QWidget>

DEzuvUDU::DEzuvUDU(QObject* owner) : QObject(owner) {}

DEzuvUDU::~DEzuvUDU() = default;

void DEzuvUDU::gravaLinha(const QString& texto, Modo modo, bool fimLinha)
{
    bool vazio = true;
    for (const QChar c : texto)
        if (c.unicode() > ' ') {
            vazio = false;
            break;
        }
    if (vazio || guiaRecusada_)
        return;
    QFile arquivo(XMLConfig.fileName);
    const QIODevice::OpenMode abertura =
        modo == Modo::Reescreve ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::WriteOnly | QIODevice::Append;
    if (!arquivo.open(abertura))
        throw AbortTISS(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(XMLConfig.fileName, arquivo.errorString()));
    const QByteArray bytes = bytesTISS(fimLinha ? texto + QStringLiteral("\r\n") : texto, utf8_);
    if (arquivo.write(bytes) != bytes.size() || !arquivo.flush())
        throw AbortTISS(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(XMLConfig.fileName, arquivo.errorString()));
    arquivo.close();
}

void DEzuvUDU::escolheNomeArquivo()
{
    nomeGerado_ = XMLConfig.fileName.trimmed().isEmpty();
    if (nomeGerado_)
        XMLConfig.fileName = nomeArquivoTemporario(QStringLiteral(".xml"));
}

void DEzuvUDU::abreMensagem(const QString& texto)
{
    try {
        gravaLinha(texto, Modo::Reescreve, true);
    } catch (const AbortTISS& e) {
        throw ErroTISS(e.message());
    }
    salvaCFGRegional();
}

QString DEzuvUDU::textoDoArquivo() const
{
    QFile arquivo(XMLConfig.fileName);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroTISS(QStringLiteral("Arquivo não encontrado: %1").arg(XMLConfig.fileName));
    return textoTISS(arquivo.readAll(), utf8_);
}

void DEzuvUDU::salvaCFGRegional()
{
    formatos_ = ResetCFGRegional ? QLocale::c() : QLocale();
    erros_.clear();
    loteAberto_ = false;
    guiaRecusada_ = false;
}

void DEzuvUDU::restauraCFGRegional()
{
    // The formats are the component's own, so nothing of the process is to be put back.
}

bool DEzuvUDU::versao304() const
{
    return XMLConfig.versionXSD >= v3_04_00;
}

QString DEzuvUDU::conselhoTISS(const QString& codigo) const
{
    QString texto = codigo.trimmed();
    bool numero = false;
    const int valor = texto.toInt(&numero);
    if (!numero || valor < 0)
        return texto;
    return XMLConfig.versionXSD < v3_03_00 ? QString::number(valor) : completaZeros(QString::number(valor), 2);
}

bool DEzuvUDU::versao30202() const
{
    return XMLConfig.versionXSD == v3_02_02;
}

QString DEzuvUDU::decimalTISS(const util::Currency& valor, int casas) const
{
    // Halves round away from zero (12.345 is written 12.35), not to even as Currency does.
    util::Currency arredondado = valor;
    if (casas < 4) {
        int64_t passo = 1;
        for (int i = casas; i < 4; ++i)
            passo *= 10;
        const int64_t absoluto = valor.raw() < 0 ? -valor.raw() : valor.raw();
        const int64_t inteiro = (absoluto + passo / 2) / passo * passo;
        arredondado = util::Currency::fromRaw(valor.raw() < 0 ? -inteiro : inteiro);
    }
    QString texto = arredondado.toPlainString(casas);
    return texto.replace(QLatin1Char('.'), formatos_.decimalPoint());
}

void DEzuvUDU::mostraValidacao(const QString& tipo, const QString& resultado)
{
    if (!XMLConfig.validateShowForm)
        return;
    TValidacaoTISS janela(nullptr, Versao(), tipo, resultado);
    XMLisValid_ = janela.valido();
    ui::Modal::exec(janela);
}

bool DEzuvUDU::internetConectada() const
{
    // A host of config.ini [tiss] testeinternet ("host" or "host:port", or an address),
    // else the web service's own host; a connection within 5 seconds counts.
    QString alvo = util::readString(IniConfig, "tiss", "testeinternet").trimmed();
    QString host;
    int porta = 443;
    if (alvo.isEmpty())
        alvo = webserviceConfig.urlConsumo.trimmed();
    if (alvo.contains(QStringLiteral("://"))) {
        const QUrl url(alvo);
        host = url.host();
        porta = url.port(url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ? 80 : 443);
    } else {
        const qsizetype doisPontos = alvo.lastIndexOf(QLatin1Char(':'));
        host = doisPontos > 0 ? alvo.left(doisPontos) : alvo;
        if (doisPontos > 0)
            porta = alvo.mid(doisPontos + 1).toInt();
    }
    if (host.isEmpty() || porta <= 0)
        return false;
    QTcpSocket socket;
    socket.connectToHost(host, quint16(porta));
    const bool conectou = socket.waitForConnected(5000);
    socket.abort();
    return conectou;
}
