// The write of an account priced again. The pricing runs on the items as stored at a known
// version of each row, without any lock, and notes what it changed; the changes are then
// written in one short transaction of their own, under the attendance's lock, with the
// account's totals. Another workstation that sent the account, or changed or removed one
// of the priced items meanwhile, makes the write refuse as a whole: nothing is stored
// from a pricing of an account that is no longer the one priced.
#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class DataSet;
class Database;
}  // namespace db

namespace conta {

class TGravaRecalculo {
public:
    TGravaRecalculo(db::Database& banco, const QVariant& codigocps);

    // The versions of the account's rows of `tabela` as stored now (`colunaConta` names the
    // attendance): read before the items are read to be priced, so that a change stored
    // after this reading shows at the write.
    void leVersoes(const QString& tabela, const QString& colunaChave, const QString& colunaConta);

    // The current row of `itens`, in its edit and priced: the stored columns of `tabela`
    // whose value changed are noted for the write.
    void anota(const QString& tabela, db::DataSet& itens, const QString& colunaChave);

    bool vazio() const { return mudancas_.isEmpty(); }

    // Writes the noted changes and the account's totals in one transaction under the
    // attendance's lock. A sent account shows `mensagemEnviada` when one is given, items
    // changed or removed since their versions were read show that the account changed;
    // either throws db::Abort and writes nothing.
    void grava(const std::optional<QString>& mensagemEnviada);

private:
    struct Mudanca {
        QString tabela;
        QString colunaChave;
        QVariant chave;
        QList<QPair<QString, QVariant>> colunas;
    };
    const QSet<QString>& colunasGravaveis(const QString& tabela);

    db::Database& banco_;
    QVariant codigocps_;
    QHash<QString, QHash<QString, qint64>> versoes_;   // table -> key -> record version
    QHash<QString, QSet<QString>> colunas_;            // table -> its stored, not computed, columns
    QList<Mudanca> mudancas_;
};

}  // namespace conta
