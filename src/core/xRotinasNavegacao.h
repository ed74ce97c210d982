// Record routines of the data-entry forms: one column of one record, and the
// first / previous / next / last buttons with the WHERE lines they put into a dataset.
//
// Table and column names come from the calling code and are checked to be plain names;
// key values are always bound as parameters.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace db {
class Database;
class DataSet;
class DataSource;
class Transaction;
}  // namespace db

// "Busca pelo Nome - F3" of the entry forms: asks "Digite o Código" (prompt "Código").
// A text that is not a whole number says "Código inválido!" and counts as no answer.
struct CodigoDigitado {
    bool respondido = false;   // a number was typed
    bool vazio = false;        // the answer was empty (not cancelled)
    int codigo = 0;
};
CodigoDigitado PerguntaCodigo();

// "Ir Para" of the entry forms: asks "Codigo..." and gives the number typed. Cancelled,
// not a whole number or not above zero: no answer, and nothing is said.
std::optional<int> NumeroDoIrPara();

// One WHERE line and the values of its parameters.
struct FiltroRegistro {
    QString linha;
    QVariantMap valores;
};

// The column's value of the first record whose key column equals `chave`. No record: a
// warning with `mensagem` ("Registro não Encontrado" when empty), false and an empty result.
bool BuscaCampo(const QString& tabela, const QString& colunaChave, const QVariant& chave, const QString& coluna,
                const QString& mensagem, QString& resultado);

// The record with the table's lowest key.
FiltroRegistro FiltroPrimeiro(const QString& colunaChave, const QString& tabela);
// The record with the highest key below `atual`, however far away it is.
FiltroRegistro FiltroAnterior(const QString& colunaChave, const QString& tabela, qint64 atual);
// The record with the lowest key above `atual`, however far away it is.
FiltroRegistro FiltroProximo(const QString& colunaChave, const QString& tabela, qint64 atual);
// The record whose key is the generator's current value (read on `banco`).
FiltroRegistro FiltroUltimo(const QString& colunaChave, const QString& gerador, db::Database& banco);
// The record with the highest key at most the generator's current value; key 0 (no
// record) when there is none. Without a database, the one of the running system
// (accounting, stock, assets, else the main database).
FiltroRegistro FiltroUltimoExistente(const QString& colunaChave, const QString& tabela, const QString& gerador,
                                     db::Database* banco = nullptr, db::Transaction* transacao = nullptr);

// Puts the filter into line `linha` of the dataset's select and binds its values.
void AplicaFiltro(db::DataSet& dados, int linha, const FiltroRegistro& filtro);

enum class Direcao { Primeiro = 1, Anterior = 2, Proximo = 3, Ultimo = 4 };

// Moves the data source's dataset (named after its table) to the first, previous, next
// or last record by rewriting its WHERE line. When there is no record that way it stays
// on the current one, with the warning of the first or last record.
void NavegaRegistro(const QString& colunaChave, const QString& gerador, db::DataSource& fonte, int linha,
                    Direcao direcao);
