/*
 * Samples a Firebird server's transaction counters and prints reports on a load run's operations.
 * LeTransacoes takes a sample, TextoAmostra flattens it to one line and LeAmostra restores it from
 * the split fields, so a sample can travel as text before it is reported. The Imprime functions do
 * not depend on one another: each reads lists its caller has already filled, keeps no state
 * between calls and writes to standard output. Their medians, upper percentiles and maxima come
 * from PercentilCarga.
 */
#include "TemposCarga.h"

#include <QDateTime>
#include <QStringList>
#include <limits>

#include "Confere.h"

#include <QMap>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

// Nearest rank, without interpolation, so the result is one of the measured values. With 4 values
// p = 0.5 gives ceil(2) - 1 = index 1, the second smallest; with 5, ceil(2.5) - 1 = 2, the middle
// one; p = 1.0 gives the maximum. The list comes by value, so sorting it leaves the caller's order
// alone.
double PercentilCarga(QList<double> v, double p)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    const qsizetype i = std::min<qsizetype>(v.size() - 1, qsizetype(std::ceil(p * double(v.size()))) - 1);
    // p = 0 would give index -1; it is raised to the smallest value.
    return v.at(std::max<qsizetype>(0, i));
}

AmostraTransacoes LeTransacoes(db::Database& banco, const QString& rotulo)
{
    // A transaction of its own: the monitoring tables are a snapshot of its first read.
    db::Transaction leitura(banco);
    leitura.setParams({.readOnly = true});
    // Both statements run on leitura, so the counters and the transaction named as holding them
    // back come from the same snapshot. A commit between the two would mix two moments.
    db::Statement q(banco, &leitura);
    q.setSql(QStringLiteral("SELECT MON$OLDEST_TRANSACTION, MON$OLDEST_ACTIVE, MON$OLDEST_SNAPSHOT, MON$NEXT_TRANSACTION "
                            "FROM MON$DATABASE"));
    q.execute();
    AmostraTransacoes a;
    a.rotulo = rotulo;
    a.t = QDateTime::currentMSecsSinceEpoch();
    // Without a row the counters stay 0, and LeAmostra refuses such a sample when it is read back.
    if (q.next()) {
        a.maisAntiga = q.value(0).toLongLong();
        a.ativaMaisAntiga = q.value(1).toLongLong();
        a.snapshot = q.value(2).toLongLong();
        a.proxima = q.value(3).toLongLong();
    }
    q.close();
    // The active transaction that started while the oldest one was active holds it back.
    db::Statement t(banco, &leitura);
    // The sampler's own transaction is left out, and so are read-only read-committed ones, which
    // do not hold the oldest snapshot. Equal MON$OLDEST_ACTIVE values go to the lower transaction
    // number.
    t.setSql(QStringLiteral(
        "SELECT FIRST 1 T.MON$TRANSACTION_ID, T.MON$ISOLATION_MODE, T.MON$READ_ONLY, A.MON$REMOTE_PROCESS, "
        "A.MON$REMOTE_PID, T.MON$TIMESTAMP, "
        "(SELECT FIRST 1 S.MON$SQL_TEXT FROM MON$STATEMENTS S WHERE S.MON$TRANSACTION_ID = T.MON$TRANSACTION_ID "
        "AND S.MON$STATE <> 0), T.MON$OLDEST_ACTIVE, "
        "(SELECT FIRST 1 S.MON$SQL_TEXT FROM MON$STATEMENTS S WHERE S.MON$ATTACHMENT_ID = T.MON$ATTACHMENT_ID "
        "AND S.MON$TIMESTAMP IS NOT NULL ORDER BY S.MON$TIMESTAMP DESC) "
        "FROM MON$TRANSACTIONS T JOIN MON$ATTACHMENTS A ON A.MON$ATTACHMENT_ID = T.MON$ATTACHMENT_ID "
        "WHERE T.MON$TRANSACTION_ID <> CURRENT_TRANSACTION "
        "AND NOT (T.MON$READ_ONLY = 1 AND T.MON$ISOLATION_MODE IN (2, 3)) ORDER BY T.MON$OLDEST_ACTIVE, T.MON$TRANSACTION_ID"));
    t.execute();
    // No row means no such transaction is running: idadeMs keeps its -1 and quemSegura stays
    // empty, which ImprimeTransacoes tells apart from an age of 0 ms.
    if (t.next()) {
        // The server's stamp in the zone the checker runs in, the server's (its rounding can
        // put it a few ms after this sample's clock).
        a.idadeMs = std::max<qint64>(0, a.t - t.value(5).toDateTime().toMSecsSinceEpoch());
        // QString::arg fills the lowest-numbered marker left, not the leftmost, so the calls below
        // follow the numbers although %8 and %10 stand earlier in the sentence. A new marker needs
        // its value at the matching place in the chain.
        a.quemSegura = QStringLiteral("transação %1 (ativa mais antiga no começo %8, isolamento %2, só leitura %3) de %4 pid %5 "
                                          "desde %6 (há %10 ms); comando aberto: %7; o último que o anexo executou: %9")
                           .arg(t.value(0).toLongLong())
                           .arg(t.value(1).toInt())
                           .arg(t.value(2).toInt())
                           .arg(t.value(3).toString().section(QLatin1Char('/'), -1))
                           .arg(t.value(4).toLongLong())
                           .arg(t.value(5).toDateTime().toString(QStringLiteral("HH:mm:ss")))
                           .arg(t.value(6).toString().simplified().left(160))
                           .arg(t.value(7).toLongLong())
                           .arg(t.value(8).toString().simplified().left(160))
                           .arg(a.idadeMs);
    }
    t.close();
    leitura.commit();
    return a;
}

// LeAmostra indexes the fields in this order, so the two must change together. quemSegura is not
// written: it is free text with spaces, in a line whose fields are separated by spaces.
QString TextoAmostra(const AmostraTransacoes& a)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
        .arg(a.rotulo)
        .arg(a.t)
        .arg(a.maisAntiga)
        .arg(a.ativaMaisAntiga)
        .arg(a.snapshot)
        .arg(a.proxima)
        .arg(a.idadeMs);
}

bool LeAmostra(const QStringList& partes, AmostraTransacoes& a)
{
    // Six fields are a line without the age, which then becomes -1, the same as when nothing holds
    // the snapshot. On any other count a is left untouched.
    if (partes.size() != 6 && partes.size() != 7)
        return false;
    a.idadeMs = partes.size() == 7 ? partes[6].toLongLong() : -1;
    a.rotulo = partes[0];
    a.t = partes[1].toLongLong();
    a.maisAntiga = partes[2].toLongLong();
    a.ativaMaisAntiga = partes[3].toLongLong();
    a.snapshot = partes[4].toLongLong();
    a.proxima = partes[5].toLongLong();
    // toLongLong gives 0 for text that is not a number, so a line whose last counter is unreadable
    // is refused here, after a has already been filled.
    return a.proxima > 0;
}

void ImprimeTemposPorFalta(const QList<OperacaoDiario>& ops, QList<FaltaServidor> faltas)
{
    if (faltas.isEmpty())
        return;
    // The windows below are bounded by the neighbours at i - 1 and i + 1, which only works in
    // order of start. The list is a copy, so the caller's order stays.
    std::sort(faltas.begin(), faltas.end(), [](const FaltaServidor& a, const FaltaServidor& b) { return a.inicio < b.inicio; });
    // The operations that ran wholly inside [de, ate), by kind.
    const auto medianas = [&](qint64 de, qint64 ate) {
        // An operation that straddles the fault counts on neither side, so the time it spent
        // waiting through it enters no median. Refusals count beside done operations; other phases
        // are left out.
        QMap<QString, QList<double>> tempos;
        for (const OperacaoDiario& o : ops)
            if ((o.feito() || o.fase == QLatin1String("recusa")) && o.inicio >= de && o.fim > 0 && o.fim < ate)
                tempos[o.op].append(o.ms);
        QMap<QString, QPair<double, int>> r;
        for (auto it = tempos.begin(); it != tempos.end(); ++it)
            r.insert(it.key(), {PercentilCarga(it.value(), 0.5), int(it.value().size())});
        return r;
    };
    // Windows of one length on both sides: the run's speed drifts between faults (slower
    // as its oldest snapshot falls behind, faster just after a restart dropped every
    // attachment), and a window reaching back to the previous fault compared the fault
    // with that other fault's quiet aftermath.
    constexpr qint64 kJanelaMs = 30000;
    std::printf("Mediana de cada operação nos %lld s antes e depois de cada falta do servidor:\n", kJanelaMs / 1000);
    for (qsizetype i = 0; i < faltas.size(); ++i) {
        // With faults at 100-110 s and 125-130 s, the first one's later window runs from 110 to
        // min(125, 140) = 125 s, and the second one's earlier window from max(110, 95) = 110 to
        // 125 s.
        const qint64 de = std::max(i == 0 ? 0 : faltas[i - 1].fim, faltas[i].inicio - kJanelaMs);
        const qint64 ate = std::min(i + 1 < faltas.size() ? faltas[i + 1].inicio : std::numeric_limits<qint64>::max(),
                                    faltas[i].fim + kJanelaMs);
        const auto antes = medianas(de, faltas[i].inicio);
        const auto depois = medianas(faltas[i].fim, ate);
        std::printf("  %s (%.1f s):\n", qPrintable(faltas[i].nome), double(faltas[i].fim - faltas[i].inicio) / 1000.0);
        // A kind seen on one side only still gets its line: value() gives 0 ms and a count of 0
        // for the other.
        QStringList nomes = antes.keys() + depois.keys();
        nomes.removeDuplicates();
        std::sort(nomes.begin(), nomes.end());
        for (const QString& n : nomes) {
            const auto a = antes.value(n), d = depois.value(n);
            std::printf("    %-18s antes %8.1f ms (%4d)   depois %8.1f ms (%4d)", qPrintable(n), a.first, a.second, d.first,
                        d.second);
            // The ratio needs operations on both sides and a divisor above 0: 40 ms before and 100
            // ms after print 2.5x.
            if (a.second > 0 && d.second > 0 && a.first > 0)
                std::printf("   %5.1fx", d.first / a.first);
            std::printf("\n");
        }
    }
}

void ImprimeTemposNoTempo(const QList<OperacaoDiario>& ops, const QList<FaltaServidor>& faltas)
{
    constexpr qint64 kPassoMs = 10000;
    // The earliest start among ended operations is the zero of the time axis. If the maximum is
    // still there after the loop, none ended.
    qint64 inicio = std::numeric_limits<qint64>::max();
    for (const OperacaoDiario& o : ops)
        if (o.fim > 0)
            inicio = std::min(inicio, o.inicio);
    if (inicio == std::numeric_limits<qint64>::max())
        return;
    QMap<qint64, QList<double>> porPasso;
    // Grouped by end, not start: an operation ending 25300 ms after inicio goes to step 25300 /
    // 10000 = 2, printed as 20 s, however long it ran. A step in which nothing ended has no entry
    // and prints no line.
    for (const OperacaoDiario& o : ops)
        if ((o.feito() || o.fase == QLatin1String("recusa")) && o.fim > 0)
            porPasso[(o.fim - inicio) / kPassoMs].append(o.ms);
    std::printf("Mediana de todas as operações a cada %lld s (terminadas no intervalo):\n", kPassoMs / 1000);
    for (auto it = porPasso.begin(); it != porPasso.end(); ++it) {
        const qint64 de = inicio + it.key() * kPassoMs;
        QStringList marcas;
        // A fault marks each printed step it touches: one from 18 to 31 s marks those at 10, 20
        // and 30 s.
        for (const FaltaServidor& f : faltas)
            if (f.inicio < de + kPassoMs && f.fim >= de)
                marcas << f.nome;
        std::printf("  %4lld s  %5d operações  mediana %8.1f ms  p90 %8.1f ms  %s\n", it.key() * kPassoMs / 1000,
                    int(it.value().size()), PercentilCarga(it.value(), 0.5), PercentilCarga(it.value(), 0.9),
                    qPrintable(marcas.join(QLatin1Char(' '))));
    }
}

void ImprimeTransacoes(const QList<AmostraTransacoes>& amostras)
{
    if (amostras.isEmpty())
        return;
    std::printf("Transações do servidor (mais antiga, ativa mais antiga, snapshot mais antigo, próxima; distância da "
                "mais antiga e do snapshot à próxima; há quanto a transação do snapshot mais antigo roda; "
                "transações por segundo desde a amostra anterior):\n");
    const AmostraTransacoes* anterior = nullptr;
    for (const AmostraTransacoes& a : amostras) {
        QString ritmo;
        // The rate is taken against the preceding sample in the list, whatever its label, so the
        // list must be in time order. 1500 transactions in 5000 ms print 300.0; if the clock did
        // not advance or the counter went back, no rate is printed, which also keeps the divisor
        // above 0.
        if (anterior && a.t > anterior->t && a.proxima >= anterior->proxima)
            ritmo = QStringLiteral(", %1 transações/s").arg(double(a.proxima - anterior->proxima) * 1000.0 / double(a.t - anterior->t), 0, 'f', 1);
        std::printf("  %-20s %10lld %10lld %10lld %10lld   distância %lld, snapshot %lld, %s%s\n", qPrintable(a.rotulo),
                    a.maisAntiga, a.ativaMaisAntiga, a.snapshot, a.proxima, a.proxima - a.maisAntiga,
                    a.proxima - a.snapshot,
                    a.idadeMs < 0 ? "nenhuma transação o segura" : qPrintable(QStringLiteral("há %1 ms").arg(a.idadeMs)),
                    qPrintable(ritmo));
        if (!a.quemSegura.isEmpty())
            std::printf("      %s\n", qPrintable(a.quemSegura));
        anterior = &a;
    }
    // The samples taken every few seconds while the workstations worked, apart from those
    // taken while a check's snapshot (itself a transaction that holds the oldest snapshot)
    // was open.
    for (const char* tipo : {"durante_", "conferindo_"}) {
        // Samples with any other label prefix appear only in the table above.
        QList<double> gaps, idades;
        for (const AmostraTransacoes& a : amostras)
            if (a.rotulo.startsWith(QLatin1String(tipo))) {
                gaps.append(double(a.proxima - a.snapshot));
                // An age of -1 counts as 0 ms, so both lists have one value per sample.
                idades.append(double(std::max<qint64>(0, a.idadeMs)));
            }
        if (gaps.isEmpty())
            continue;
        std::printf("  snapshot mais antigo durante a carga%s (%lld amostras): mediana %.0f, p90 %.0f, máxima %.0f "
                    "transações atrás da próxima; a transação que o segura, há mediana %.0f, p90 %.0f, máxima %.0f ms\n",
                    std::string_view(tipo) == "durante_" ? "" : ", com uma conferência aberta", qlonglong(gaps.size()),
                    PercentilCarga(gaps, 0.5), PercentilCarga(gaps, 0.9), PercentilCarga(gaps, 1.0),
                    PercentilCarga(idades, 0.5), PercentilCarga(idades, 0.9), PercentilCarga(idades, 1.0));
    }
}

void ImprimeTransacoesDeixadas(const QList<OperacaoDiario>& ops)
{
    QMap<QString, int> porCausa;
    int deixaram = 0, terminadas = 0;
    for (const OperacaoDiario& o : ops) {
        // An operation still in this phase has not ended, so it enters neither count.
        if (o.fase == QLatin1String("inicio"))
            continue;
        ++terminadas;
        if (o.abertas.isEmpty())
            continue;
        ++deixaram;
        // The whole text is the key, so operations add up only when kind, phase and the list of
        // open transactions match exactly. The three-argument arg fills its markers in one pass,
        // so a % inside the texts is not taken for a marker.
        ++porCausa[QStringLiteral("%1/%2: %3").arg(o.op, o.fase, o.abertas.join(QStringLiteral(" + ")))];
    }
    std::printf("Operações que deixaram uma transação aberta no servidor: %d de %d\n", deixaram, terminadas);
    QList<QPair<int, QString>> ordem;
    for (auto it = porCausa.begin(); it != porCausa.end(); ++it)
        ordem.append({it.value(), it.key()});
    // Most frequent first, with no set order among equal counts; the loop below stops at 15.
    std::sort(ordem.begin(), ordem.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (qsizetype i = 0; i < std::min<qsizetype>(15, ordem.size()); ++i)
        std::printf("  %6d  %s\n", ordem[i].first, qPrintable(ordem[i].second.left(400)));
}

void ImprimeTransacoesSeguradas(const QList<OperacaoDiario>& ops)
{
    constexpr double kLongaMs = 300;
    QMap<QString, QList<double>> porOperacao;
    for (const OperacaoDiario& o : ops) {
        // Operations with 0 here are left out, so they do not pull the median down.
        if (o.segura > 0)
            porOperacao[o.op].append(o.segura);
        // Each step gets a row of its own under "operation/step", even when the operation's segura
        // is 0. In the map's order the operation's own row comes before its steps.
        for (auto e = o.etapas.begin(); e != o.etapas.end(); ++e)
            porOperacao[o.op + QLatin1Char('/') + e.key()].append(e.value());
    }
    std::printf("Transação de gravação mais longa de cada operação (mediana, p99, máxima, quantas > %.0f ms):\n", kLongaMs);
    for (auto it = porOperacao.begin(); it != porOperacao.end(); ++it) {
        // Strictly above the limit: exactly 300 ms is not counted.
        const qsizetype longas = std::count_if(it.value().begin(), it.value().end(), [](double ms) { return ms > kLongaMs; });
        std::printf("  %-18s %6lld  mediana %8.1f ms  p99 %8.1f ms  máxima %8.1f ms  > %.0f ms: %lld\n", qPrintable(it.key()),
                    qlonglong(it.value().size()), PercentilCarga(it.value(), 0.5), PercentilCarga(it.value(), 0.99),
                    PercentilCarga(it.value(), 1.0), kLongaMs, qlonglong(longas));
    }
}

void ImprimeRecusasPorTrava(const QList<OperacaoDiario>& ops, const QSet<qint64>& recalculos,
                            const QList<double>& recalculoSegura)
{
    QMap<QString, QPair<int, int>> porOperacao;   // refused by a held row, of which by a repricing
    int semDono = 0;
    for (const OperacaoDiario& o : ops) {
        if (o.feito() || o.fase == QLatin1String("inicio"))
            continue;
        // A holder of 0 means its number is not known. Such a refusal is counted apart if its
        // class is a lock and dropped otherwise; when there is a holder, the class is not looked
        // at.
        if (!o.dono) {
            if (o.classe == QLatin1String("trava"))
                ++semDono;
            continue;
        }
        // The names refer to the pair inside the map, which starts at 0 and 0 for a new kind. The
        // first includes the second: 7/3 means 7 refusals, 3 of them by a repricing.
        auto& [todas, recalculo] = porOperacao[o.op];
        ++todas;
        if (recalculos.contains(o.dono))
            ++recalculo;
    }
    std::printf("Recusas por linha presa em outra estação (todas, das quais por um recálculo):");
    for (auto it = porOperacao.begin(); it != porOperacao.end(); ++it)
        std::printf(" %s %d/%d;", qPrintable(it.key()), it.value().first, it.value().second);
    std::printf(" sem o número do dono %d\n", semDono);
    // Without repricings the list is empty and PercentilCarga makes the three durations 0.
    std::printf("Transações de gravação dos recálculos: %lld, duração mediana %.1f ms, p99 %.1f ms, máxima %.1f ms\n",
                qlonglong(recalculoSegura.size()), PercentilCarga(recalculoSegura, 0.5), PercentilCarga(recalculoSegura, 0.99),
                PercentilCarga(recalculoSegura, 1.0));
}
