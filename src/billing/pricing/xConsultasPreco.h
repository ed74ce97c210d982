// The lookups of the item pricing: one prepared statement per text, kept for the life
// of the rules, run on the main transaction so that items not yet committed count.
// Values are always bound as parameters.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/util/Exact.h"

namespace db {
class Database;
class Statement;
class Transaction;
}  // namespace db

// One row read from the catalogue or a rule table; columns by upper-case name. An empty
// column reads as 0 or "" (the rules count empty amounts as nothing). The rows of one
// statement share its column index, so reading a wide row stores only its values.
struct TLinha {
    // The columns of a statement's rows by upper-case name, each with its place in the
    // row; found by the rules' own column names without a text being made for each look.
    class Indice {
    public:
        void insert(const QString& coluna, int lugar);
        int lugar(const char* coluna) const;   // -1: the row has no such column
        int lugar(const QString& coluna) const { return lugar(coluna.toUtf8().constData()); }
        qsizetype size() const { return qsizetype(colunas_.size()); }

    private:
        std::vector<std::pair<QByteArray, int>> colunas_;   // in name order
    };

    bool existe() const { return !valores_.isEmpty(); }
    QVariant valor(const char* coluna) const;
    QString texto(const char* coluna) const { return valor(coluna).toString(); }
    double numero(const char* coluna) const { return valor(coluna).toDouble(); }
    // The stored decimal, for the money computed from it.
    util::Exact exato(const char* coluna) const;
    int inteiro(const char* coluna) const;
    bool vazio(const char* coluna) const;   // null, or a blank text

    // A row of `indice`'s columns (values in its order).
    TLinha(std::shared_ptr<const Indice> indice, QVariantList valores)
        : indice_(std::move(indice)), valores_(std::move(valores)) {}
    TLinha() = default;
    // Adds or replaces one column (rows built from a dataset's fields).
    void define(const QString& coluna, const QVariant& valor);

private:
    std::shared_ptr<const Indice> indice_;
    QVariantList valores_;
};

class TConsultasPreco {
public:
    TConsultasPreco(db::Database& banco, db::Transaction* transacao);
    ~TConsultasPreco();

    // The first row the database returns, or an empty row.
    TLinha linha(const QString& sql, const QVariantMap& parametros = {});
    // The first column of the first row (null when there is none).
    QVariant valor(const QString& sql, const QVariantMap& parametros = {});

private:
    struct Comando {
        std::unique_ptr<db::Statement> statement;
        std::shared_ptr<const TLinha::Indice> colunas;   // read at the first row
    };
    Comando& comando(const QString& sql);

    db::Database& banco_;
    db::Transaction* transacao_;
    std::unordered_map<QString, Comando> comandos_;
};
