// The login to the outside triage service: its token goes into the company's TOKEN.
// The request carries the service's password, so it goes over verified TLS only and
// neither the password nor the token is ever shown or logged.
#include <QUrl>
#include <nlohmann/json.hpp>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/net/Http.h"
#include "platform/net/Json.h"
#include "platform/net/NetError.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"
#include "startup/empresa/xEmpresas.h"
#include "core/xSegredosInstalacao.h"
#include "platform/net/Url.h"

namespace {

// Appended to the configured host by enderecoDoServico, which removes the host's trailing slashes
// first because this text starts with one.
const QString kCaminho = QStringLiteral("/salus/api/access/connect");
constexpr int kTamanhoToken = 500;   // the TOKEN column

// A reason the login failed, shown after the system's message.
struct FalhaTriagem {
    QString motivo;
};

QString enderecoDoServico(const QString& host)
{
    QString base = host.trimmed();
    if (base.isEmpty())
        throw FalhaTriagem{QStringLiteral("o endereço do serviço de triagem não está configurado.")};
    if (!base.contains(QLatin1String("://")))
        base = QStringLiteral("https://") + base;
    if (!net::isSecureWebAddress(QUrl(base)))
        throw FalhaTriagem{QStringLiteral("o serviço de triagem deve ser acessado por https.")};
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + kCaminho;
}

// Finds the first member whose name matches one of nomes, ignoring case. The order is that of the
// object's members, not of nomes. The pointer leads into objeto, so it is valid only while that
// object lives; null means no match or not an object.
const nlohmann::json* membro(const nlohmann::json& objeto, std::initializer_list<const char*> nomes)
{
    if (!objeto.is_object())
        return nullptr;
    for (auto it = objeto.begin(); it != objeto.end(); ++it)
        for (const char* nome : nomes)
            if (QString::fromStdString(it.key()).compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return &it.value();
    return nullptr;
}

}  // namespace

ConfiguracaoTriagem ConfiguracaoTriagem::carrega()
{
    ConfiguracaoTriagem c;
    if (IniConfig) {
        c.host = IniConfig->readString(QStringLiteral("triagem"), QStringLiteral("host")).trimmed();
        const QString usuario = IniConfig->readString(QStringLiteral("triagem"), QStringLiteral("usuario")).trimmed();
        // A blank user in the ini file leaves the value that c was created with.
        if (!usuario.isEmpty())
            c.usuario = usuario;
        c.unidade = IniConfig->readInteger(QStringLiteral("triagem"), QStringLiteral("unidade"), 1);
    }
    // The password is read from the installation's secrets file, apart from the host, user and
    // unit kept in the general ini file.
    const util::IniFile segredos(SegredosInstalacao::arquivoPadrao());
    c.senha = segredos.readString(QStringLiteral("triagem"), QStringLiteral("senha"));
    return c;
}

// Looks for the token at the top level and then one level down, inside "data", "result" or
// "dados": {"data":{"token":"abc"}} gives "abc". A token that is missing, empty or not a string
// raises a Protocol error, which TokenDblClick reports like a network failure.
QString TEmpresa::TokenDaResposta(const QByteArray& resposta)
{
    const net::Json json = net::parseJson(resposta);
    const std::initializer_list<const char*> nomes = {"token", "access_token", "accessToken"};
    const nlohmann::json* token = membro(json, nomes);
    if (!token)
        if (const nlohmann::json* dados = membro(json, {"data", "result", "dados"}))
            token = membro(*dados, nomes);
    if (!token || !token->is_string() || token->get<std::string>().empty())
        throw net::NetError(net::NetErrorKind::Protocol, QStringLiteral("a resposta do serviço não traz o token."));
    return QString::fromStdString(token->get<std::string>());
}

// Finishes the whole exchange with the service before touching the record, so a failed login shows
// its message and leaves the company as it was.
void TEmpresa::TokenDblClick()
{
    QString token;
    try {
        // A function set in LeConfiguracaoTriagem takes the place of the ini files as the source
        // of the settings.
        const ConfiguracaoTriagem c = LeConfiguracaoTriagem ? LeConfiguracaoTriagem() : ConfiguracaoTriagem::carrega();
        // The members in the order the service reads them.
        nlohmann::ordered_json corpo;
        // ordered_json keeps the order of insertion, whereas the plain json type would sort the
        // members by name.
        corpo["Username"] = c.usuario.toStdString();
        corpo["Password"] = c.senha.toStdString();
        corpo["Unitid"] = c.unidade;

        net::HttpRequest pedido;
        pedido.method = net::HttpMethod::Post;
        pedido.url = enderecoDoServico(c.host);
        pedido.headers = {{"Accept", "application/json"}};
        pedido.contentType = "application/json; charset=utf-8";
        pedido.body = QByteArray::fromStdString(corpo.dump());
        pedido.userAgent = "Mozilla/3.0 (compatible; Indy Library)";
        const net::HttpResponse resposta = net::sendChecked(pedido);
        token = TokenDaResposta(resposta.body);
        // A token of 500 characters passes and one of 501 is refused, so it is never cut to fit
        // the column.
        if (token.size() > kTamanhoToken)
            throw FalhaTriagem{QStringLiteral("o token recebido passa de %1 caracteres.").arg(kTamanhoToken)};
    } catch (const net::NetError& e) {
        ui::Dialogs::error(QStringLiteral("Atenção ocorreu um na autenticação ") + e.message());
        return;
    } catch (const FalhaTriagem& f) {
        ui::Dialogs::error(QStringLiteral("Atenção ocorreu um na autenticação ") + f.motivo);
        return;
    }

    // Remembers whether the user already had an edit open. If so, the post below also saves those
    // pending changes, and a failure leaves that edit open; an edit started here is cancelled
    // instead.
    const bool jaEditando = Cadastro->state() == db::State::Edit;
    if (!jaEditando)
        Cadastro->edit();   // refused (with its message) without the change right
    try {
        Cadastro->field(QStringLiteral("TOKEN")).setValue(token);
        Cadastro->post();
    } catch (...) {
        // The state is tested again because the failure may come after the dataset has already
        // left Edit, when there is nothing to cancel.
        if (!jaEditando && Cadastro->state() == db::State::Edit)
            Cadastro->cancel();
        throw;
    }
    reabreEmpresasDoSistema();
}
