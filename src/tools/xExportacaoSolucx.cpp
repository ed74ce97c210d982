/*
 * Sends one attendance to the survey service in four dependent steps: store, customer, employee
 * and then the transaction that refers to the other three. Executa drives the order, and each of
 * the first three steps looks for a cached identifier in a SOLUCX column before it posts a JSON
 * body through envia. A new identifier is written back and committed by guarda before the next
 * step, so a later failure does not undo it and a repeated run posts only what is still lacking.
 * The attendance itself comes from the row Dados->CPS1 stands on, so that dataset must be open and
 * must not move while Executa runs.
 */
#include "tools/xExportacaoSolucx.h"

#include <nlohmann/json.hpp>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/net/Http.h"
#include "platform/net/NetError.h"
#include "platform/ui/Dialogs.h"

namespace {

// The service reads the members in this order.
using Corpo = nlohmann::ordered_json;

// toStdString yields UTF-8, which the JSON library needs: dump() throws on text that is not valid
// UTF-8.
std::string s(const QString& t)
{
    return t.toStdString();
}

// A null column and a blank one both come back as an empty string. Trimming lets codes stored with
// padding match literals, so "1 " in CODIGOPLA still equals "1".
QString coluna(db::DataSet& ds, const char* nome)
{
    const db::Field& f = ds.field(QLatin1String(nome));
    return f.isNull() ? QString() : f.asString().trimmed();
}

db::Database& banco()
{
    // The pointer is dereferenced unchecked, so Dados and its Fatura connection must exist before
    // an export starts.
    return *Dados->conexoes().Fatura;
}

db::Transaction* transacao()
{
    return Dados->conexoes().TransFatura;
}

// The columns of the first row a bound query finds; empty when none.
QVariantList linha(const QString& sql, const QVariantMap& valores, int colunas)
{
    // The statement joins the same transaction guarda writes in. Only the first row is read, so a
    // query that can match several rows needs its own ORDER BY to decide which one counts.
    db::Statement q(banco(), transacao());
    q.setSql(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        q.param(it.key()).setValue(it.value());
    q.execute();
    QVariantList r;
    if (q.next())
        for (int i = 0; i < colunas; ++i)
            r << q.value(i);
    q.close();
    return r;
}

// Zero counts as "not created yet", just like null, so clearing a SOLUCX column either way makes
// the next export create the record again.
std::optional<qint64> cache(const QVariant& v)
{
    if (v.isNull() || v.toLongLong() == 0)
        return std::nullopt;
    return v.toLongLong();
}

// A returned identifier kept in the program's own row, at once.
void guarda(const QString& sql, const QVariantMap& valores)
{
    // The commit comes right after the write because the record already exists at the service.
    // Were the identifier lost with a later rollback, the next run would create a duplicate there.
    db::exec(banco(), sql, valores, transacao());
    if (db::Transaction* tr = transacao())
        tr->commitWork();
}

QString texto(std::optional<qint64> id)
{
    // A missing identifier becomes an empty string, not "0"; that is how store_id goes out for an
    // attendance type without a store.
    return id ? QString::number(*id) : QString();
}

}  // namespace

ConfiguracaoSolucx LeConfiguracaoSolucx()
{
    // The values fill ConfiguracaoSolucx by position. All four members are QString, so swapping
    // two of them here or in the struct would still compile and would send the wrong values in the
    // headers.
    return {ValorParametro("SOLUCXURL").trimmed(), ValorParametro("TOKENSOLUCX").trimmed(),
            ValorParametro("SOLUCXUSERTOKEN").trimmed(), ValorParametro("SOLUCXJORNADA").trimmed()};
}

ExportacaoSolucx::ExportacaoSolucx(ConfiguracaoSolucx configuracao, std::function<void(const QString&)> mostra)
    : c_(std::move(configuracao)), mostra_(std::move(mostra))
{
}

std::optional<qint64> ExportacaoSolucx::Identificador(const QByteArray& resposta)
{
    // The last argument turns exceptions off: text that is not JSON gives a discarded value, which
    // is_object() below rejects.
    const nlohmann::json j = nlohmann::json::parse(resposta.constData(), resposta.constData() + resposta.size(), nullptr,
                                                   false);
    if (!j.is_object() || !j.contains("id"))
        return std::nullopt;
    // On a const object, operator[] requires the key to exist, so the contains() test above has to
    // stay ahead of this line.
    const nlohmann::json& id = j["id"];
    if (id.is_number_integer())
        return id.get<qint64>();
    if (id.is_string()) {
        bool ok = false;
        // An identifier may also arrive quoted: " 123 " gives 123, while "12a" leaves ok false and
        // falls through to none.
        const qint64 v = QString::fromStdString(id.get<std::string>()).trimmed().toLongLong(&ok);
        if (ok)
            return v;
    }
    return std::nullopt;
}

// Posts one body and returns the new identifier. A network error, an unsuccessful status and a
// reply without a usable "id" all leave id empty and end in the same message, which names the step
// through etapa; only the network error adds its own text.
std::optional<qint64> ExportacaoSolucx::envia(const QString& caminho, const QByteArray& corpo, const QString& etapa)
{
    net::HttpRequest pedido;
    pedido.method = net::HttpMethod::Post;
    // Nothing is inserted between the two parts. The paths passed in begin with a slash, so the
    // configured base address should not end with one.
    pedido.url = c_.endereco + caminho;
    pedido.headers = {{"x-solucx-api-key", c_.chaveApi.toUtf8()},
                      {"x-solucx-user-token", c_.tokenUsuario.toUtf8()},
                      {"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"},
                      {"Accept-Charset", "UTF-8, *;q=0.8"}};
    pedido.contentType = "application/json";
    pedido.body = corpo;
    pedido.followRedirects = true;
    if (mostra_)
        mostra_(QString::fromUtf8(corpo));
    std::optional<qint64> id;
    QString falha;
    try {
        const net::HttpResponse resposta = net::send(pedido);
        if (mostra_)
            mostra_(resposta.text());
        if (resposta.ok())
            id = Identificador(resposta.body);
    } catch (const net::NetError& e) {
        falha = QStringLiteral("\r") + QString::fromUtf8(e.what());
    }
    if (!id)
        ui::Dialogs::error(QStringLiteral("Falha na exportação para a pesquisa de satisfação: ") + etapa + falha);
    return id;
}

// Finds or creates the store for the attendance's type: type 1 by specialty, type 2 by one fixed
// row, type 3 by a ward category. An empty result means either that creation failed or that the
// type has no store, and Executa tells the two apart by looking at the type again.
std::optional<qint64> ExportacaoSolucx::loja()
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    const QString tipo = coluna(cps, "CODIGOPLA");
    const QString empresa = d.Empresas && d.Empresas->active() ? coluna(*d.Empresas, "RAZAOSOCIAL") : QString();
    auto cria = [&](const QString& nome) {
        Corpo corpo;
        corpo["trade_name"] = s(nome);
        corpo["company_name"] = s(empresa);
        return envia(QStringLiteral("/public/store"), QByteArray::fromStdString(corpo.dump()), QStringLiteral("loja"));
    };
    if (tipo == QLatin1String("1")) {
        const QVariantMap e{{QStringLiteral("E"), coluna(cps, "ESPECIALIDADE")}};
        const QVariantList esp =
            linha(QStringLiteral("SELECT NOME, SOLUCX FROM ESPECIALIDADE WHERE TRIM(CODESP) = :E"), e, 2);
        const QString nome = esp.isEmpty() ? QString() : esp.at(0).toString().trimmed();
        if (auto id = esp.isEmpty() ? std::nullopt : cache(esp.at(1)))
            return id;
        const bool laboratorio = nome == QStringLiteral("Análises Clínicas");
        auto id = cria((laboratorio ? QStringLiteral("YOLT - LABORATÓRIO - ") : QStringLiteral("YOLT - AMBULATÓRIO - "))
                       + nome);
        if (id)
            guarda(QStringLiteral("UPDATE ESPECIALIDADE SET SOLUCX = :ID WHERE TRIM(CODESP) = :E"),
                   {{QStringLiteral("ID"), *id}, {QStringLiteral("E"), e.first()}});
        return id;
    }
    if (tipo == QLatin1String("2")) {
        const QVariantList t = linha(QStringLiteral("SELECT SOLUCX FROM TIPO WHERE TIPO = 2"), {}, 1);
        if (auto id = t.isEmpty() ? std::nullopt : cache(t.at(0)))
            return id;
        auto id = cria(QStringLiteral("YOLT - PRONTO-SOCORRO - Clincia Médica"));
        if (id)
            guarda(QStringLiteral("UPDATE TIPO SET SOLUCX = :ID WHERE TIPO = 2"), {{QStringLiteral("ID"), *id}});
        return id;
    }
    if (tipo == QLatin1String("3")) {
        // The newest movement decides the ward: latest date, then latest time, then highest
        // INTER4NO when both are equal.
        const QVariantList mov = linha(QStringLiteral("SELECT FIRST 1 A_ALA FROM INTER4 WHERE CODIGOINT = :C "
                                                      "ORDER BY DATA DESC, HORA DESC, INTER4NO DESC"),
                                       {{QStringLiteral("C"), cps.field(QStringLiteral("CODIGOCPS")).value()}}, 1);
        const QString ala = mov.isEmpty() || mov.at(0).isNull() ? QString() : mov.at(0).toString().trimmed();
        const bool apartamento = coluna(cps, "TIPOACOMODACAO") == QLatin1String("1");
        // Ward 9 wins over the other tests and gives 2. Otherwise TIPOATEND1 8 gives 6 for an
        // apartment and 5 without one. What remains gives 1 for an apartment, 4 for ward 4 and 3
        // for the rest. An apartment in ward 4 with TIPOATEND1 8 is therefore 6.
        int indice;
        if (ala == QLatin1String("9"))
            indice = 2;
        else if (coluna(cps, "TIPOATEND1") == QLatin1String("8"))
            indice = apartamento ? 6 : 5;
        else
            indice = apartamento ? 1 : (ala == QLatin1String("4") ? 4 : 3);
        const QVariantMap i{{QStringLiteral("I"), indice}};
        const QVariantList u = linha(QStringLiteral("SELECT DESCRICAO, SOLUCX FROM SOLUCX WHERE INDICE = :I"), i, 2);
        if (auto id = u.isEmpty() ? std::nullopt : cache(u.at(1)))
            return id;
        auto id = cria(QStringLiteral("YOLT - INTERNAÇÃO - ") + (u.isEmpty() ? QString() : u.at(0).toString().trimmed()));
        if (id)
            guarda(QStringLiteral("UPDATE SOLUCX SET SOLUCX = :ID WHERE INDICE = :I"),
                   {{QStringLiteral("ID"), *id}, {QStringLiteral("I"), indice}});
        return id;
    }
    return std::nullopt;
}

bool ExportacaoSolucx::Executa()
{
    // The requests carry the API key, the user token and patient data, so an address without https
    // is refused before anything is read or sent.
    if (!c_.endereco.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        ui::Dialogs::error(QStringLiteral("O endereço do serviço de pesquisa (SOLUCXURL) precisa usar https."));
        return false;
    }
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    const QString tipo = coluna(cps, "CODIGOPLA");
    // 1. Store; other attendance types go without one.
    const std::optional<qint64> loja = this->loja();
    if (!loja && (tipo == QLatin1String("1") || tipo == QLatin1String("2") || tipo == QLatin1String("3")))
        return false;
    // 2. Customer.
    const QVariant codigopac = cps.field(QStringLiteral("CODIGOPAC")).value();
    const QVariantList p = linha(QStringLiteral("SELECT SEXO, TELEFONE, CELULAR, NASC, A_NOME, A_CPF, EMAIL, SOLUCX "
                                                "FROM PACIENTE WHERE CODIGOPAC = :P"),
                                 {{QStringLiteral("P"), codigopac}}, 8);
    if (p.isEmpty())
        return false;
    std::optional<qint64> cliente = cache(p.at(7));
    if (!cliente) {
        auto t = [&p](int i) { return s(p.at(i).isNull() ? QString() : p.at(i).toString()); };
        Corpo corpo;
        corpo["gender"] = t(0);
        corpo["phone"] = t(1);
        corpo["phone2"] = t(2);
        // A null birth date becomes an invalid QDate, whose toString is empty, so the member is
        // still present but blank.
        corpo["birth_date"] = s(p.at(3).toDateTime().date().toString(QStringLiteral("yyyy-MM-dd")));
        corpo["name"] = t(4);
        corpo["cpf"] = t(5);
        corpo["email"] = s(p.at(6).toString().trimmed());
        corpo["client_id"] = s(codigopac.toString());
        cliente = envia(QStringLiteral("/public/customer/"), QByteArray::fromStdString(corpo.dump()),
                        QStringLiteral("cliente"));
        if (!cliente)
            return false;
        guarda(QStringLiteral("UPDATE PACIENTE SET SOLUCX = :ID WHERE CODIGOPAC = :P"),
               {{QStringLiteral("ID"), *cliente}, {QStringLiteral("P"), codigopac}});
    }
    // 3. Employee: the responsible professional, read by a query of its own so that the
    // shared professional dataset stays where the desks left it.
    const QVariant medresp = cps.field(QStringLiteral("MEDRESP")).value();
    const QVariantList m = linha(QStringLiteral("SELECT A_NOME, EMAIL, SOLUCX FROM MEDICOS WHERE A_MEDICOS = :M"),
                                 {{QStringLiteral("M"), medresp}}, 3);
    std::optional<qint64> funcionario = m.isEmpty() ? std::nullopt : cache(m.at(2));
    if (!funcionario) {
        Corpo corpo;
        corpo["employee_id"] = s(medresp.toString());
        corpo["name"] = s(m.isEmpty() ? QString() : m.at(0).toString().trimmed());
        corpo["email"] = s(m.isEmpty() ? QString() : m.at(1).toString().trimmed());
        funcionario = envia(QStringLiteral("/public/employee/"), QByteArray::fromStdString(corpo.dump()),
                            QStringLiteral("funcionário"));
        if (!funcionario)
            return false;
        guarda(QStringLiteral("UPDATE MEDICOS SET SOLUCX = :ID WHERE A_MEDICOS = :M"),
               {{QStringLiteral("ID"), *funcionario}, {QStringLiteral("M"), medresp}});
    }
    // 4. Transaction: an attendance is sent once.
    if (!cps.field(QStringLiteral("SOLUCX")).isNull() && cps.field(QStringLiteral("SOLUCX")).asLargeInt() != 0)
        return true;
    Corpo corpo;
    corpo["store_id"] = s(texto(loja));
    corpo["customer_id"] = s(texto(cliente));
    corpo["register_date"] = s(cps.field(QStringLiteral("A_DATAFAT")).asDateTime().date().toString(QStringLiteral("yyyy-MM-dd")));
    corpo["journey"] = s(c_.jornada);
    corpo["employee_id"] = s(texto(funcionario));
    const std::optional<qint64> transacao = envia(QStringLiteral("/public/transaction"),
                                                  QByteArray::fromStdString(corpo.dump()), QStringLiteral("transação"));
    if (!transacao)
        return false;
    // The identifier goes through the dataset rather than guarda, so the current CPS1 row shows it
    // at once and the test above finds it on a second call.
    cps.edit();
    cps.field(QStringLiteral("SOLUCX")).setValue(*transacao);
    cps.post();
    return true;
}
