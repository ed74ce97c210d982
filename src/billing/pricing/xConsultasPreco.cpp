#include "billing/pricing/xConsultasPreco.h"

#include "platform/db/Statement.h"

int TLinha::inteiro(const char* coluna) const
{
    const QVariant v = valor(coluna);
    if (v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? int(d) : 0;
}

bool TLinha::vazio(const char* coluna) const
{
    const QVariant v = valor(coluna);
    return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty();
}

TConsultasPreco::TConsultasPreco(db::Database& banco, db::Transaction* transacao)
    : banco_(banco), transacao_(transacao)
{
}

TConsultasPreco::~TConsultasPreco() = default;

db::Statement& TConsultasPreco::comando(const QString& sql)
{
    auto it = comandos_.find(sql);
    if (it == comandos_.end()) {
        auto c = std::make_unique<db::Statement>(banco_, transacao_);
        c->setSql(sql);
        it = comandos_.emplace(sql, std::move(c)).first;
    }
    return *it->second;
}

TLinha TConsultasPreco::linha(const QString& sql, const QVariantMap& parametros)
{
    db::Statement& c = comando(sql);
    for (auto p = parametros.constBegin(); p != parametros.constEnd(); ++p)
        c.param(p.key()).setValue(p.value());
    c.execute();
    TLinha r;
    if (c.next()) {
        const auto& colunas = c.columns();
        for (int i = 0; i < int(colunas.size()); ++i)
            r.valores.insert(colunas[i].name.toUpper(), c.value(i));
        c.close();
    }
    return r;
}

QVariant TConsultasPreco::valor(const QString& sql, const QVariantMap& parametros)
{
    db::Statement& c = comando(sql);
    for (auto p = parametros.constBegin(); p != parametros.constEnd(); ++p)
        c.param(p.key()).setValue(p.value());
    c.execute();
    QVariant v;
    if (c.next()) {
        v = c.value(0);
        c.close();
    }
    return v;
}
