/*
 * Shared reading helpers for the guides: fields of open datasets as text, parameters as yes or no,
 * and small queries returned as maps. The queries run on the Fatura connection inside TransFatura,
 * so they see that transaction's own changes. Missing fields and empty results come back as empty
 * values, not errors.
 */
#include "billing/tiss_guides/xLeituraGuia.h"

#include <QDateTime>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

// Keys are upper-cased, so callers look columns up in capitals. If two columns share a name, the
// later one wins.
QVariantMap linhaAtual(db::Statement& q)
{
    QVariantMap linha;
    const auto& colunas = q.columns();
    for (int i = 0; i < int(colunas.size()); ++i)
        linha.insert(colunas[size_t(i)].name.toUpper(), q.value(i));
    return linha;
}

// The keys of `valores` are parameter names without the colon.
void executa(db::Statement& q, const QString& sql, const QVariantMap& valores)
{
    q.setSql(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        q.param(it.key()).setValue(it.value());
    q.execute();
}

}  // namespace WS_UNIDADE
}  // namespace

// A closed or empty dataset gives an empty text too; unlike TextoDaGuia, the value isn't trimmed.
QString CampoDaGuia(db::DataSet& ds, const char* campo)
{
    db::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QString::fromLatin1(campo)) : nullptr;
    return f ? f->asString() : QString();
}

// A query without the parameter is left as it is.
void LigaSeHouver(db::DataSet& ds, const char* nome, const QVariant& valor)
{
    if (db::Param* p = ds.params().find(QString::fromLatin1(nome)))
        p->setValue(valor);
}

QString TextoDaGuia(db::DataSet& ds, const char* campo)
{
    db::Field* f = ds.findField(QString::fromLatin1(campo));
    return f ? f->asString().trimmed() : QString();
}

QString ImpressoDaGuia(db::DataSet& ds, const char* campo)
{
    db::Field* f = ds.findField(QString::fromLatin1(campo));
    if (!f || f->isNull())
        return {};
    const QVariant v = f->value();
    if (v.metaType().id() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        // Day zero of Delphi's TDateTime marks a value holding only a time, so 14:05 on that day
        // prints "14:05". Any other day prints without its time.
        if (dt.date() == QDate(1899, 12, 30))
            return dt.time().toString(QStringLiteral("hh:mm"));
        return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    }
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return f->asString();
}

// Accepts " s " as on; ParametroSimDaGuia wants exactly "S".
bool ParametroLigadoDaGuia(const char* chave)
{
    return ValorParametro(chave).trimmed().toUpper() == QLatin1String("S");
}

bool ParametroSimDaGuia(const char* chave)
{
    return ValorParametro(chave) == QLatin1String("S");
}

std::vector<QVariantMap> LinhasDaGuia(TDados& d, const QString& sql, const QVariantMap& valores)
{
    db::Statement q(*d.conexoes().Fatura, d.conexoes().TransFatura);
    WS_UNIDADE::executa(q, sql, valores);
    std::vector<QVariantMap> r;
    while (q.next())
        r.push_back(WS_UNIDADE::linhaAtual(q));
    return r;
}

// An empty map means no row was found.
QVariantMap PrimeiraDaGuia(TDados& d, const QString& sql, const QVariantMap& valores)
{
    db::Statement q(*d.conexoes().Fatura, d.conexoes().TransFatura);
    WS_UNIDADE::executa(q, sql, valores);
    QVariantMap linha;
    if (q.next()) {
        linha = WS_UNIDADE::linhaAtual(q);
        q.close();
    }
    return linha;
}

QString PlanoDoAtendimentoDaGuia(TDados& d)
{
    db::DataSet& cps = *d.CPS1;
    db::Field* plano = cps.findField(QStringLiteral("PLANO"));
    // A blank plan skips the query.
    if (!plano || plano->asString().trimmed().isEmpty())
        return {};
    db::Statement q(*d.conexoes().Fatura, d.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT DESCRICAO FROM CONVPLANO WHERE CONVENIO = :CONVENIO AND CODIGO = :PLANO"));
    q.param(QStringLiteral("CONVENIO")).setValue(cps.field(QStringLiteral("CONVENIO")).value());
    q.param(QStringLiteral("PLANO")).setValue(plano->value());
    q.execute();
    if (!q.next())
        return {};
    // Copied out before the statement is closed.
    const QString descricao = q.value(0).toString();
    q.close();
    return descricao;
}
