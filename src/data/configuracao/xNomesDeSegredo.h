// The marks of a secret's name (passwords, tokens, client secrets, keys), as the schema's
// one list of secrets (the view SEGREDOS, rows MARCA) keeps them: the parameter editor
// masks the values of the parameters so named, as the reports' view of the parameters
// leaves their rows out.
#pragma once

#include <QString>
#include <vector>

namespace db {
class Database;
class Transaction;
}  // namespace db

class TNomesDeSegredo {
public:
    // The marks the database's list holds; without the list (a database not yet updated)
    // every name is a secret's.
    static TNomesDeSegredo Le(db::Database& banco, db::Transaction* transacao = nullptr);

    // Whether `nome`, in any case, has a mark and not the mark's exception.
    bool EhSegredo(const QString& nome) const;

    // SQL's LIKE over `texto`: % any run, _ any one character, \ takes the next literally.
    static bool Parece(const QString& texto, const QString& padrao);

private:
    struct Marca {
        QString padrao;
        QString exceto;   // empty: none
    };
    std::vector<Marca> marcas_;
    bool semLista_ = false;
};
