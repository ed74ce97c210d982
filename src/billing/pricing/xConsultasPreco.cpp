/*
 * Runs the pricing queries and wraps what they return in rows that convert their values on
 * reading. TConsultasPreco finds a statement by its SQL text, binds the parameters, executes it
 * and copies the first row out before closing the cursor. The row then carries a column index
 * shared with its statement, and TLinha goes through that index for each read. Column names are
 * stored in upper case and compared exactly, so callers must ask in upper case.
 */
#include "billing/pricing/xConsultasPreco.h"

#include <algorithm>

#include "platform/db/Statement.h"
#include "platform/db/Values.h"

void TLinha::Indice::insert(const QString& coluna, int lugar)
{
    QByteArray nome = coluna.toUtf8();
    const auto it = std::lower_bound(colunas_.begin(), colunas_.end(), nome,
                                     [](const auto& c, const QByteArray& n) { return c.first < n; });
    // A name already present takes the new place, so when a query returns the same column name
    // twice the last one is read.
    if (it != colunas_.end() && it->first == nome)
        it->second = lugar;
    else
        colunas_.insert(it, {std::move(nome), lugar});
}

int TLinha::Indice::lugar(const char* coluna) const
{
    // The byte comparison must agree with the order insert keeps, or the binary search would miss
    // columns.
    const auto it = std::lower_bound(colunas_.begin(), colunas_.end(), coluna,
                                     [](const auto& c, const char* n) { return qstrcmp(c.first, n) < 0; });
    return it != colunas_.end() && qstrcmp(it->first, coluna) == 0 ? it->second : -1;
}

namespace {
namespace WS_UNIDADE {

// A number read as a number: the rules' integer and emptiness readings take the text of
// any other value.
bool numerico(const QVariant& v)
{
    return db::values::isInteger(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

}  // namespace WS_UNIDADE
}  // namespace

QVariant TLinha::valor(const char* coluna) const
{
    // An unknown column gives the same null as an empty one, so a misspelt name reads as 0 or ""
    // without an error.
    if (!indice_)
        return {};
    const int lugar = indice_->lugar(coluna);
    return lugar < 0 ? QVariant() : valores_.at(lugar);
}

util::Exact TLinha::exato(const char* coluna) const
{
    return db::values::toExact(valor(coluna));
}

void TLinha::define(const QString& coluna, const QVariant& valor)
{
    if (indice_) {
        if (const int lugar = indice_->lugar(coluna); lugar >= 0) {
            valores_[lugar] = valor;
            return;
        }
    }
    // The index may be shared with the statement and its other rows, so a new column goes into a
    // private copy. Its place is the current number of values, which is where the append below
    // puts it.
    auto indice = std::make_shared<Indice>(indice_ ? *indice_ : Indice());
    indice->insert(coluna, int(valores_.size()));
    indice_ = std::move(indice);
    valores_.append(valor);
}

int TLinha::inteiro(const char* coluna) const
{
    const QVariant v = valor(coluna);
    if (v.isNull())
        return 0;
    // Fractions are cut, not rounded: 2.9 gives 2 and the text " 7.8 " gives 7. Text that is no
    // number, including "7,8" with a comma, gives 0.
    if (WS_UNIDADE::numerico(v))
        return int(v.toDouble());
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? int(d) : 0;
}

bool TLinha::vazio(const char* coluna) const
{
    const QVariant v = valor(coluna);
    if (v.isNull() || !v.isValid())
        return true;
    // A numeric zero is not empty; only null and blank text are.
    return !WS_UNIDADE::numerico(v) && v.toString().trimmed().isEmpty();
}

TConsultasPreco::TConsultasPreco(db::Database& banco, db::Transaction* transacao)
    : banco_(banco), transacao_(transacao)
{
}

// Defined here because the header only forward-declares db::Statement, and unique_ptr needs the
// full type to delete it.
TConsultasPreco::~TConsultasPreco() = default;

TConsultasPreco::Comando& TConsultasPreco::comando(const QString& sql)
{
    auto it = comandos_.find(sql);
    if (it == comandos_.end()) {
        Comando c{std::make_unique<db::Statement>(banco_, transacao_), nullptr};
        c.statement->setSql(sql);
        it = comandos_.emplace(sql, std::move(c)).first;
    }
    // The reference survives later insertions, since unordered_map does not move its elements when
    // it grows.
    return it->second;
}

TLinha TConsultasPreco::linha(const QString& sql, const QVariantMap& parametros)
{
    Comando& comando = this->comando(sql);
    db::Statement& c = *comando.statement;
    for (auto p = parametros.constBegin(); p != parametros.constEnd(); ++p)
        c.param(p.key()).setValue(p.value());
    c.execute();
    if (!c.next())
        return {};
    const auto& colunas = c.columns();
    // Built from the first row's columns and shared with later rows; an index whose size differs
    // from the column count is built again.
    if (!comando.colunas || comando.colunas->size() != qsizetype(colunas.size())) {
        auto indice = std::make_shared<TLinha::Indice>();
        for (int i = 0; i < int(colunas.size()); ++i)
            indice->insert(colunas[i].name.toUpper(), i);
        comando.colunas = std::move(indice);
    }
    // The values are copied out before the close, so the returned row does not depend on the
    // cursor.
    QVariantList valores;
    valores.reserve(qsizetype(colunas.size()));
    for (int i = 0; i < int(colunas.size()); ++i)
        valores.append(c.value(i));
    c.close();
    return TLinha(comando.colunas, std::move(valores));
}

QVariant TConsultasPreco::valor(const QString& sql, const QVariantMap& parametros)
{
    db::Statement& c = *comando(sql).statement;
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
