#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissErros.h"
#include "billing/tiss/xTissPasta.h"
#include "billing/tiss/xTissRotinas.h"
#include "billing/tiss/xValidacaoTISS.h"
#include "data/xDados.h"
#include "platform/util/IniFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "platform/util/Windows1252.h"

#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrl>
#include <QWidget>

namespace {
namespace WS_UNIDADE {

// Whether the character at i is a control character inside a value: the message's own
// line ends stand between a tag's ">" and the next line's "<" (after its indentation),
// and values never hold a bare "<" or ">". A value's line break, tabulation or other
// control character would reach the plan's hash otherwise than the writer's.
bool controleRecusado(const QString& texto, qsizetype i)
{
    const char16_t c = texto.at(i).unicode();
    if (c >= 0x20)
        return false;
    if (c != u'\r' && c != u'\n')
        return true;
    qsizetype antes = i - 1;
    while (antes >= 0 && (texto.at(antes) == u'\r' || texto.at(antes) == u'\n'))
        --antes;
    qsizetype depois = i + 1;
    while (depois < texto.size() && texto.at(depois).unicode() <= u' ')
        ++depois;
    return !((antes < 0 || texto.at(antes) == u'>') && (depois == texto.size() || texto.at(depois) == u'<'));
}

// The first control character inside a value, or -1.
qsizetype controleEmValor(const QString& texto)
{
    const QChar* p = texto.constData();
    for (qsizetype i = 0, n = texto.size(); i < n; ++i)
        if (p[i].unicode() < 0x20 && controleRecusado(texto, i))
            return i;
    return -1;
}

}  // namespace WS_UNIDADE
}  // namespace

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
    std::vector<qsizetype> fora;
    if (const qsizetype controle = WS_UNIDADE::controleEmValor(texto); controle >= 0) {
        // The file set aside keeps well-formed: the refused characters are left out of it.
        const QString limpo = recusaControles(texto, controle);
        saida_.escreve(XMLConfig.fileName, modo == Modo::Reescreve, codificacao_, limpo, fimLinha, fora);
        for (const qsizetype i : fora)
            recusaCaractere(limpo, i);
        return;
    }
    saida_.escreve(XMLConfig.fileName, modo == Modo::Reescreve, codificacao_, texto, fimLinha, fora);
    for (const qsizetype i : fora)
        recusaCaractere(texto, i);
}

QString DEzuvUDU::recusaControles(const QString& texto, qsizetype primeiro)
{
    QString limpo = texto.left(primeiro);
    for (qsizetype i = primeiro; i < texto.size(); ++i) {
        if (!WS_UNIDADE::controleRecusado(texto, i)) {
            limpo += texto.at(i);
            continue;
        }
        const char16_t c = texto.at(i).unicode();
        const QString oQue = c == u'\r' || c == u'\n' ? QStringLiteral("uma quebra de linha")
                             : c == u'\t'             ? QStringLiteral("uma tabulação")
                                                       : QStringLiteral("o caractere de controle U+%1")
                                                             .arg(QString::number(int(c), 16).toUpper().rightJustified(4, u'0'));
        recusaValor(QStringLiteral("o campo %1 contém %2, que a mensagem não aceita.").arg(campoEm(texto, i), oQue));
    }
    return limpo;
}

void DEzuvUDU::descarregaArquivo()
{
    saida_.descarrega();
}

void DEzuvUDU::recusaCaractere(const QString& linha, qsizetype indice)
{
    const QString campo = campoEm(linha, indice);
    QString caractere = linha.mid(indice, 1);
    if (linha.at(indice).isHighSurrogate() && indice + 1 < linha.size())
        caractere = linha.mid(indice, 2);
    else if (linha.at(indice).isLowSurrogate())
        return;   // the pair was named at its first half
    recusaValor(QStringLiteral("o campo %1 contém o caractere \"%2\", que a codificação %3 do arquivo não representa.")
                    .arg(campo, caractere, SaidaTISS::nome(codificacao_)));
}

QString DEzuvUDU::campoEm(const QString& linha, qsizetype indice)
{
    const qsizetype abertura = linha.lastIndexOf(QLatin1Char('<'), indice);
    QString campo = abertura >= 0 ? linha.mid(abertura + 1) : QString();
    campo = campo.left(campo.indexOf(QRegularExpression(QStringLiteral("[> /]"))));
    if (campo.startsWith(QStringLiteral("ans:")))
        campo = campo.mid(4);
    return campo;
}

QString DEzuvUDU::hashDoArquivo()
{
    saida_.descarrega();
    const QString h = saida_.hash();
    return h.isEmpty() ? hashMD5(textoDoArquivo()) : h;
}

void DEzuvUDU::descartaInvalida(const QString& aviso)
{
    // Set aside under a name no batch or request is taken from, so that the report's line
    // numbers can still be looked up.
    const QString recusado = XMLConfig.fileName + QStringLiteral(".recusado");
    QFile::remove(recusado);
    if (QFile::rename(XMLConfig.fileName, recusado))
        XMLConfig.fileName = recusado;
    else
        QFile::remove(XMLConfig.fileName);
    XMLisValid_ = false;
    if (XMLConfig.validateShowForm)
        return;   // the validation window showed the report
    constexpr int kMostrados = 10;
    QStringList primeiros = errosLegiveis_.mid(0, kMostrados);
    if (errosLegiveis_.size() > kMostrados)
        primeiros << QStringLiteral("… e mais %1 erros.").arg(errosLegiveis_.size() - kMostrados);
    ui::Dialogs::warning(aviso + QStringLiteral("\r\r") + primeiros.join(QLatin1Char('\r')));
}

QString DEzuvUDU::avisoDeEsquema(const QString& oQue) const
{
    return QStringLiteral("%1: ela não confere com o esquema da versão %2.")
        .arg(oQue, TXMLConfig::getVersaoXSD(TXMLConfig::getVersaoXSD(XMLConfig.versionXSD)));
}

void DEzuvUDU::escolheNomeArquivo()
{
    nomeGerado_ = XMLConfig.fileName.trimmed().isEmpty();
    if (nomeGerado_)
        XMLConfig.fileName = nomeArquivoTemporario(QStringLiteral(".xml"));
}

void DEzuvUDU::abreMensagem(const QString& texto)
{
    guiaRecusada_ = false;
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
    const QByteArray bytes = arquivo.readAll();
    switch (codificacao_) {
    case SaidaTISS::Codificacao::UTF8:
        return QString::fromUtf8(bytes);
    case SaidaTISS::Codificacao::Windows1252:
        return util::fromWindows1252(bytes);
    case SaidaTISS::Codificacao::Latin1:
        break;
    }
    return QString::fromLatin1(bytes);
}

void DEzuvUDU::salvaCFGRegional()
{
    formatos_ = ResetCFGRegional ? QLocale::c() : QLocale();
    erros_.clear();
    errosLegiveis_.clear();
    valoresRecusados_ = false;
    guiaAtual_.clear();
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
    // The one rounding of money: halves to the even cent (12.345 is written 12.34).
    QString texto = valor.rounded(casas).toPlainString(casas);
    return texto.replace(QLatin1Char('.'), formatos_.decimalPoint());
}

QString DEzuvUDU::valorTISS(const util::Currency& valor, const QString& campo) const
{
    // An amount is stored at the cent: one with more places was never rounded where it was
    // computed, and the message would carry another amount than the account.
    if (valor < util::Currency())
        recusaValor(QStringLiteral("o campo %1 tem o valor negativo %2.").arg(campo, valor.toPlainString(2)));
    if (valor.rounded(2) == valor)
        return decimalTISS(valor);
    recusaValor(QStringLiteral("o campo %1 tem o valor %2, com mais casas que os centavos.").arg(campo, valor.toPlainString(4)));
    // The file set aside shows the value as it came.
    QString texto = valor.toPlainString(4);
    return texto.replace(QLatin1Char('.'), formatos_.decimalPoint());
}

void DEzuvUDU::recusaValor(const QString& frase) const
{
    if (guiaRecusada_)
        return;   // the guide is left out whole, and said so
    const QString texto =
        guiaAtual_.isEmpty() ? frase.left(1).toUpper() + frase.mid(1) : QStringLiteral("Guia %1: %2").arg(guiaAtual_, frase);
    valoresRecusados_ = true;
    if (!errosLegiveis_.contains(texto)) {
        errosLegiveis_ << texto;
        erros_ << texto;
    }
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
