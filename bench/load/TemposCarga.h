// What the run says of its speed around the server's faults: each operation's median
// before and after each fault, and the server's transaction counters (how far the oldest
// transaction that holds back garbage collection is behind the next one).
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace db {
class Database;
}
struct OperacaoDiario;

struct FaltaServidor {
    QString nome;   // "reinicio", "congelado", "servidor_morto", "disco_cheio"
    qint64 inicio = 0, fim = 0;   // ms since the epoch
};

// The header's counters as MON$DATABASE gives them at a moment of the run.
struct AmostraTransacoes {
    QString rotulo;
    qint64 t = 0;
    qint64 maisAntiga = 0;       // oldest interesting (committed after it: nothing older to check)
    qint64 ativaMaisAntiga = 0;  // oldest active
    qint64 snapshot = 0;         // oldest snapshot: versions after it are kept
    qint64 proxima = 0;
    // How long the transaction the oldest snapshot stands on has run (ms; -1 when none): the
    // gap in transactions is about this age times the server's transactions a second, so
    // runs of different paces compare on it.
    qint64 idadeMs = -1;
    // The transaction the oldest snapshot stands on: its number, isolation, the program and
    // process of its attachment, how long it has run, and the text of a statement still
    // open on it and of the last one its attachment ran.
    QString quemSegura;
};

// The p-th fraction (0.5: median) of the values; 0 when none.
double PercentilCarga(QList<double> valores, double p);

AmostraTransacoes LeTransacoes(db::Database& banco, const QString& rotulo);
// "ROTULO T OIT OAT OST PROXIMA IDADE_MS", as the runner writes it to its fault list.
QString TextoAmostra(const AmostraTransacoes& a);
bool LeAmostra(const QStringList& partes, AmostraTransacoes& a);

// Done and refused operations by when they ran: the median of each kind in the 30 s
// before the fault and in the 30 s after its end (shorter where another fault is nearer).
void ImprimeTemposPorFalta(const QList<OperacaoDiario>& ops, QList<FaltaServidor> faltas);
// The median of every operation ended in each 10 s of the run, the faults marked: how the
// run's speed drifts between faults.
void ImprimeTemposNoTempo(const QList<OperacaoDiario>& ops, const QList<FaltaServidor>& faltas);
void ImprimeTransacoes(const QList<AmostraTransacoes>& amostras);
// The operations that ended leaving a transaction of the main database running (each
// holds the server's oldest snapshot until it ends), by operation, outcome and what keeps it.
void ImprimeTransacoesDeixadas(const QList<OperacaoDiario>& ops);
// How long each kind of operation held its longest writing transaction of the main
// database (its locks and the server's oldest snapshot), and how often past 300 ms.
void ImprimeTransacoesSeguradas(const QList<OperacaoDiario>& ops);
// The refusals by a row another workstation held, by operation, with those whose holder
// was a repricing's writing transaction, and how long those transactions ran.
void ImprimeRecusasPorTrava(const QList<OperacaoDiario>& ops, const QSet<qint64>& recalculos,
                            const QList<double>& recalculoSegura);
