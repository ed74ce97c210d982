// The postal codes of the professional: the residential one fills the address from the
// postal-code database and, when that has no answer, from the public postal-code web
// service; the legal entity's one from the database only, then checked against the
// professional's state.
#include "registry/profissionais/xCad_Medicos.h"

#include <nlohmann/json.hpp>

#include "core/xRotinasDocumentos.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/net/Http.h"
#include "platform/net/Json.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"
#include "registry/xDadosCEP.h"

namespace {
namespace WS_UNIDADE {

// The first `n` characters, cut before a double quote among them.
QString trecho(const QString& valor, int n)
{
    QString t = valor.left(n);
    const int aspas = t.indexOf(QLatin1Char('"'));
    return aspas >= 0 ? t.left(aspas) : t;
}

void preencheVazio(db::Field& f, const QString& valor, int largura)
{
    if (!f.asString().trimmed().isEmpty())
        return;
    const int limite = f.size > 0 ? std::min(largura, f.size) : largura;
    f.setValue(valor.left(limite));
}

void poeCortado(db::Field& f, const QString& valor, int largura)
{
    const int limite = f.size > 0 ? std::min(largura, f.size) : largura;
    f.setValue(valor.left(limite));
}

[[noreturn]] void inexistente()
{
    ui::Dialogs::refuse(ui::Information,
                        QStringLiteral("CEP Inexistente.\rNão foi encontrado cep na nossa base, nem na internet"));
}

// The address of the web service's JSONP answer: the object inside the callback's
// parentheses. Nothing when it has no state.
std::optional<EnderecoCEP> leResposta(const QByteArray& corpo)
{
    QByteArray json = corpo.trimmed();
    const qsizetype abre = json.indexOf('(');
    const qsizetype fecha = json.lastIndexOf(')');
    if (abre >= 0 && fecha > abre)
        json = json.mid(abre + 1, fecha - abre - 1);
    net::Json objeto;
    try {
        objeto = net::parseJson(json);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const std::optional<QString> uf = net::jsonText(objeto, "uf");
    if (!uf)
        return std::nullopt;
    EnderecoCEP e;
    e.uf = trecho(*uf, 2);
    e.cidade = trecho(net::jsonText(objeto, "localidade").value_or(QString()), 20);
    e.bairro = trecho(net::jsonText(objeto, "bairro").value_or(QString()), 20);
    e.endereco = trecho(net::jsonText(objeto, "logradouro").value_or(QString()), 40);
    return e;
}

}  // namespace WS_UNIDADE
}  // namespace

QString TCad_Medicos::EnderecoServicoCEP()
{
    if (!IniConfig)
        return {};
    QString base = IniConfig->readString(QStringLiteral("cep"), QStringLiteral("servicoweb")).trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

// The database answer and the web answer fill the address the same way: the state and
// the city only for a new professional, the district and the street only when empty,
// so that a typed address is never overwritten while editing.
void TCad_Medicos::MedicosCEPValidate(db::Field& f)
{
    namespace d = WS_UNIDADE;
    const QString cep = f.asString().trimmed();
    if (cep.isEmpty())
        return;
    db::DataSet& m = f.dataSet();
    std::optional<EnderecoCEP> endereco = CriaDadosCEP().BuscaEndereco(cep);
    int larguraRua = 50;
    if (!endereco) {
        const QString base = EnderecoServicoCEP();
        const QString oito = SoDigitos(cep);
        if (base.isEmpty() || oito.size() != 8)
            d::inexistente();
        net::HttpRequest pedido;
        pedido.url = base + QStringLiteral("/ws/") + oito + QStringLiteral("/json/?callback=meu_callback");
        pedido.timeoutMs = TempoLimiteCEPms;
        pedido.connectTimeoutMs = std::min(TempoLimiteCEPms, 10000);
        const net::HttpResponse resposta = net::sendChecked(pedido);
        endereco = d::leResposta(resposta.body);
        if (!endereco)
            d::inexistente();
        if (endereco->uf.trimmed().isEmpty())
            return;
        endereco->uf = TiraAcentos(endereco->uf);
        endereco->cidade = TiraAcentos(endereco->cidade);
        endereco->bairro = TiraAcentos(endereco->bairro);
        endereco->endereco = TiraAcentos(endereco->endereco);
        larguraRua = 40;
    }
    if (m.state() == db::State::Insert) {
        d::poeCortado(m.field(QStringLiteral("UF")), endereco->uf, 2);
        d::poeCortado(m.field(QStringLiteral("CIDADE")), endereco->cidade, 20);
    }
    d::preencheVazio(m.field(QStringLiteral("BAIRRO")), endereco->bairro, 20);
    d::preencheVazio(m.field(QStringLiteral("ENDERECO")), endereco->endereco, larguraRua);
}

void TCad_Medicos::MedicosCEP1Validate(db::Field& f)
{
    namespace d = WS_UNIDADE;
    const QString cep = f.asString();
    if (cep.trimmed().isEmpty())
        return;
    db::DataSet& m = f.dataSet();
    if (const std::optional<EnderecoCEP> endereco = CriaDadosCEP().BuscaEndereco(cep)) {
        d::preencheVazio(m.field(QStringLiteral("CIDADE1")), endereco->cidade, 20);
        d::preencheVazio(m.field(QStringLiteral("BAIRRO1")), endereco->bairro, 20);
        d::preencheVazio(m.field(QStringLiteral("ENDERECO1")), endereco->endereco, 50);
    }
    // Only a warning: the legal entity may lie in another state than the home address.
    if (!ValidaCEPUF(cep, m.field(QStringLiteral("UF")).asString()))
        ui::Dialogs::warning(QStringLiteral("C.E.P. não Existe"));
}
