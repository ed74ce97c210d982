// The schema a questionnaire model generates: its answer table TAB_ + suffix with the
// generator and insert trigger of its key, made when the model is saved, and one column
// PERG_ + key per question of its sections, added or retyped when the question is saved.
// Names come only from the model table rule and the question's integer key, types only
// from the answer-type letter: nothing typed by a user reaches these statements.
#pragma once

#include <QString>
#include <QVariant>

namespace db {
class Database;
class Transaction;
}  // namespace db

// The column type of an answer-type letter; `largura` is the question's width (null or
// below 1: none). "S" without a width takes 120 characters, the length the sheets give
// its field; "L" without one 250. Empty for a letter outside the ten.
QString TipoColunaPergunta(const QString& tipo, const QVariant& largura);

// The ten answer-type letters, and the refusal of any other.
bool TipoPerguntaValido(const QString& tipo);
QString MensagemTipoPerguntaInvalido();

// The other root group whose description gives the same table as `descricao` (the engine
// does not tell upper from lower case in unquoted names), or an empty text. Two models on
// one table would list and overwrite each other's sheets.
QString OutroModeloComTabela(db::Database& banco, db::Transaction* transacao, const QVariant& idGrupo,
                             const QString& descricao);
// "Já existe outro modelo com a tabela TAB_" + suffix + ". Altere a descrição do modelo."
QString MensagemModeloRepetido(const QString& descricao);

// After a group row was saved (and committed): for a root group, the table, generator
// and trigger of its model, each statement tried on its own; an object that exists
// already is left as it is, without a message. Ends with a commit.
void CriaTabelaModelo(db::Database& banco, db::Transaction& transacao, const QVariant& idGrupoPai,
                      const QString& descricao);

// After a question row was saved (and committed): adds the question's column to the
// model's table, or retypes it when it exists (never a text BLOB, never to BLOB). Nothing
// for a question under the model itself. A refused addition and retype reach the central
// handler: the question keeps its saved definition, the column its old type.
void AjustaColunaPergunta(db::Database& banco, db::Transaction& transacao, int idPergunta, const QString& tipo,
                          const QVariant& largura, bool grupoEhModelo, const QString& descricaoModelo);
