// The lookups of the item pricing: one prepared statement per text, kept for the life
// of the rules, run on the main transaction so that items not yet committed count.
// Values are always bound as parameters.
#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <unordered_map>

namespace db {
class Database;
class Statement;
class Transaction;
}  // namespace db

// One row read from the catalogue or a rule table; columns by upper-case name. An empty
// column reads as 0 or "" (the rules count empty amounts as nothing).
struct TLinha {
    QVariantMap valores;

    bool existe() const { return !valores.isEmpty(); }
    QVariant valor(const char* coluna) const { return valores.value(QString::fromLatin1(coluna)); }
    QString texto(const char* coluna) const { return valor(coluna).toString(); }
    double numero(const char* coluna) const { return valor(coluna).toDouble(); }
    int inteiro(const char* coluna) const;
    bool vazio(const char* coluna) const;   // null, or a blank text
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
    db::Statement& comando(const QString& sql);

    db::Database& banco_;
    db::Transaction* transacao_;
    std::unordered_map<QString, std::unique_ptr<db::Statement>> comandos_;
};
