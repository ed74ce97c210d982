// What the front page of a nursing assessment prints for each finding: the text of
// every label of the physical examination, read from one AVALIACAOENF row, and the
// day's scale results. Kept apart from the page's layout so each rule can be read and
// checked alone.
#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <QVariantMap>

namespace db {
class Database;
class Transaction;
}  // namespace db

// The captions by label name (a column name, or a column name and a suffix where one
// column fills several labels). An empty caption prints nothing.
QMap<QString, QString> MarcasAvaliacaoEnf(const QVariantMap& avaliacao);

// The scales of section 1 in print order: code and printed name ("GLASGOW: " ...).
struct EscalaDoDia {
    int tipo;
    const char* rotulo;
};
inline constexpr EscalaDoDia kEscalasDoDia[] = {{3, "GLASGOW: "}, {1, "RASS: "},    {2, "RAMSAY: "},
                                                {9, "MORSE: "},   {10, "FUGULIN: "}, {6, "NIX: "},
                                                {12, "NEWS: "},   {7, "MADDOX: "},  {8, "BRADEN: "}};
inline constexpr int kEscalaBroncoaspiracao = 22;

// The result of the newest scoring of the scale `tipo` of the attendance on `dia`
// ("0" without one).
QString ResultadoEscalaDoDia(db::Database& banco, db::Transaction* transacao, int codigocps, int tipo,
                             const QDate& dia);

// "Sem Risco" for a bronchoaspiration result of "0" (or none), else "Com Risco".
QString RiscoBroncoaspiracao(const QString& resultado);
