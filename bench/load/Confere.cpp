/*
 * Checks a load run's database against what the workstations wrote in their journals. The journals
 * and the fault log are read first into a list of operations, with their intent, reported keys and
 * outcome; the checks then run SELECTs and compare rows with that list in both directions: done
 * work must be stored, and stored rows must have an operation that explains them. Checks that need
 * no journal look at the database alone, such as beds, agenda, orphans and cents. Findings
 * accumulate in counters with sample texts, so an instance serves one reading and one full check
 * before its report is printed. The reports return the number of violations, zero meaning none was
 * found.
 */
#include "Confere.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "EstacaoCarga.h"
#include "TemposCarga.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

// Every row of a select, as maps by column name.
QList<QVariantMap> linhas(db::Database& banco, const QString& sql, const QVariantMap& params = {})
{
    // The whole result is copied into memory, which lets the callers sort it, index it or drop it
    // without keeping a statement open. Columns are keyed by name, so a select with two columns of
    // one name keeps just the later value; give such columns an alias, as the cents check does
    // with K and V.
    db::Statement q(banco);
    q.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.param(it.key()).setValue(it.value());
    q.execute();
    QList<QVariantMap> resultado;
    const auto& colunas = q.columns();
    while (q.next()) {
        QVariantMap l;
        for (size_t i = 0; i < colunas.size(); ++i)
            l.insert(colunas[i].name, q.value(int(i)));
        resultado.append(l);
    }
    return resultado;
}

// Shows a null apart from an empty text in a violation message. The comparisons themselves go
// through toString(), where both come out as an empty string.
QString texto(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("(nulo)") : v.toString();
}

// A moment stored as a day (its time ignored) and a time of day (its date ignored);
// invalid without the day, the day's start without the time.
QDateTime momento(const QVariant& dia, const QVariant& hora)
{
    if (dia.isNull())
        return {};
    const QTime t = hora.isNull() ? QTime(0, 0) : hora.toDateTime().time();
    return QDateTime(dia.toDate(), t);
}

// For a bed stretch's limits in messages: an invalid end means that the patient has not left yet.
QString quando(const QDateTime& m)
{
    return m.isValid() ? m.toString(QStringLiteral("dd/MM HH:mm:ss")) : QStringLiteral("internado");
}

// Cuts a time to the minute, the form in which the journal's HORA is compared. A stored 08:30:00
// becomes "08:30"; a null becomes an empty string.
QString hhmm(const QVariant& hora)
{
    return hora.toTime().toString(QStringLiteral("HH:mm"));
}

}  // namespace WS_UNIDADE
}  // namespace

// The count goes on after the sample list is full: 20 violations give violacoes 20 and the first 8
// texts. Totals must therefore be taken from violacoes, not from the size of exemplos.
void Invariante::viola(const QString& texto)
{
    ++violacoes;
    if (exemplos.size() < 8)
        exemplos << texto;
}

// Fills the state that the checks read, so it has to run before them. The index from start to
// outcome is local to one call: an outcome in a folder read by a second call would not find a
// start read by the first, and the counters would add up over both.
void TConfereCarga::leDiarios(const QString& pasta, const QString& arquivoFaltas)
{
    // Holds positions instead of pointers, because ops_ may move its elements when it grows.
    QHash<QString, int> indice;   // "estacao/seq" -> ops_
    QSet<QString> estacoes, postos;
    // Files are taken in name order, so ops_ is grouped by journal and is not in time order over
    // the whole run. Checks that depend on time compare inicio and fim instead of positions.
    const QStringList arquivos = QDir(pasta).entryList({QStringLiteral("diario-*.jsonl")}, QDir::Files, QDir::Name);
    for (const QString& nome : arquivos) {
        QFile f(QDir(pasta).filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        while (!f.atEnd()) {
            const QByteArray linha = f.readLine().trimmed();
            if (linha.isEmpty())
                continue;
            const QJsonObject o = QJsonDocument::fromJson(linha).object();
            if (o.isEmpty()) {
                // Only the last line of a killed workstation may be cut short.
                continue;
            }
            const QString estacao = o.value(QStringLiteral("ws")).toString();
            const QString fase = o.value(QStringLiteral("fase")).toString();
            const qint64 t = qint64(o.value(QStringLiteral("t")).toDouble());
            estacoes.insert(estacao);
            // The desk is the part before the first dot: "p07.1" and "p07.2" are two processes of
            // the one desk "p07". A name without a dot is its own desk.
            postos.insert(estacao.section(QLatin1Char('.'), 0, 0));
            // Zero stands for not set yet. Just the "entrada" lines move the start of the run,
            // while any line with a later time moves its end.
            if (fase == QLatin1String("entrada") && (primeiro_ == 0 || t < primeiro_))
                primeiro_ = t;
            ultimo_ = std::max(ultimo_, t);
            if (fase == QLatin1String("encerrado"))
                encerradas_.insert(estacao);
            if (fase == QLatin1String("reconectado"))
                reconectadas_.insert(estacao);
            if (fase == QLatin1String("reconexao_aceita"))
                aceitas_.insert(estacao);
            // These transaction numbers are later compared with the holder that a failed operation
            // reported, to tell whether a repricing stood in its way.
            if (fase == QLatin1String("transacao_recalculo"))
                transacoesRecalculo_.insert(o.value(QStringLiteral("msg")).toString().toLongLong());
            // The second word of the message is the time held: from "8123 45.5" the value 45.5 is
            // taken.
            if (fase == QLatin1String("fim_transacao_recalculo"))
                recalculoSegura_.append(o.value(QStringLiteral("msg")).toString().section(QLatin1Char(' '), 1, 1).toDouble());
            // Lines without a sequence number speak of the workstation and were dealt with above;
            // from here on a line belongs to one operation.
            if (!o.contains(QStringLiteral("seq")))
                continue;
            // The sequence number is joined to the workstation's name because two workstations can
            // use the same number.
            const QString chave = estacao + QLatin1Char('/') + QString::number(o.value(QStringLiteral("seq")).toInt());
            // The intent is stored at the start, before the outcome is known. This is what lets an
            // operation cut off midway still explain a row found in the database.
            if (fase == QLatin1String("inicio")) {
                OperacaoDiario op;
                op.estacao = estacao;
                op.seq = o.value(QStringLiteral("seq")).toInt();
                op.op = o.value(QStringLiteral("op")).toString();
                op.fase = fase;
                op.inicio = t;
                op.intencao = o.value(QStringLiteral("intencao")).toObject().toVariantMap();
                indice.insert(chave, int(ops_.size()));
                ops_.append(op);
                continue;
            }
            // An outcome has no operation to update without its start, so it is reported and its
            // content dropped.
            const auto it = indice.constFind(chave);
            if (it == indice.constEnd()) {
                excecoes_.viola(QStringLiteral("%1: desfecho sem início").arg(chave));
                continue;
            }
            // The outcome overwrites the phase "inicio"; an operation whose outcome line was not
            // read keeps "inicio" and fim 0, which the later checks read as an end unknown. The
            // intent is left as it was.
            OperacaoDiario& op = ops_[*it];
            op.fase = fase;
            op.fim = t;
            op.ms = o.value(QStringLiteral("ms")).toDouble();
            op.chaves = o.value(QStringLiteral("chaves")).toObject().toVariantMap();
            op.valores = o.value(QStringLiteral("valores")).toObject().toVariantMap();
            op.msg = o.value(QStringLiteral("msg")).toString();
            op.classe = o.value(QStringLiteral("classe")).toString();
            op.codigo = long(o.value(QStringLiteral("codigo")).toDouble());
            for (const QJsonValue& a : o.value(QStringLiteral("abertas")).toArray())
                op.abertas << a.toString();
            // The transaction that held the row, zero when the journal gives none; JSON numbers
            // arrive as doubles, hence the cast.
            op.dono = qint64(o.value(QStringLiteral("dono")).toDouble());
            op.segura = o.value(QStringLiteral("segura")).toDouble();
            const QJsonObject etapas = o.value(QStringLiteral("etapas")).toObject();
            for (auto e = etapas.begin(); e != etapas.end(); ++e)
                op.etapas.insert(e.key(), e.value().toDouble());
        }
    }
    estacoes_ = int(estacoes.size());

    postos_ = int(postos.size());

    // The fault log has one event a line, its kind first and its fields separated by one space. A
    // file that does not open leaves the fault counters at zero and is not reported. Missing
    // fields read as empty text or 0, since value() does not fail past the end.
    QFile faltas(arquivoFaltas);
    if (faltas.open(QIODevice::ReadOnly)) {
        while (!faltas.atEnd()) {
            const QStringList partes = QString::fromUtf8(faltas.readLine()).trimmed().split(QLatin1Char(' '));
            // The counter takes each kill, the set each workstation once. The names must be
            // written as in the journals' "ws", because confereDesfechos looks them up to excuse
            // an operation without an outcome.
            if (partes.value(0) == QLatin1String("morto")) {
                ++mortes_;
                mortas_.insert(partes.value(1));
            } else if (partes.value(0) == QLatin1String("transacoes")) {
                // A sample that LeAmostra refuses is left out. The "quem" line after it could then
                // fall on an older sample, which is why the label is compared there before the
                // text is attached.
                AmostraTransacoes a;
                if (LeAmostra(partes.mid(1), a))
                    transacoes_.append(a);
                continue;
            } else if (partes.value(0) == QLatin1String("quem")) {
                // The transaction the sample just before stood on.
                if (!transacoes_.isEmpty() && transacoes_.last().rotulo == partes.value(1))
                    transacoes_.last().quemSegura = partes.mid(2).join(QLatin1Char(' '));
                continue;
            } else if (partes.value(0) == QLatin1String("reinicio")) {
                ++reinicios_;
                // The two numbers are the interval's start and end; the same pair is also kept
                // with its kind in faltasServidor_ below.
                semServidor_.append({partes.value(1).toLongLong(), partes.value(2).toLongLong()});
            } else if (partes.value(0) == QLatin1String("substituto")) {
                ++substitutos_;
            } else if (partes.value(0) == QLatin1String("congelado")) {
                ++congelamentos_;
            } else if (partes.value(0) == QLatin1String("servidor_morto")) {
                ++servidorMorto_;
                semServidor_.append({partes.value(1).toLongLong(), partes.value(2).toLongLong()});
            } else if (partes.value(0) == QLatin1String("disco_cheio")) {
                ++discoCheio_;
            }
            // Just the faults that hit the server are kept with their interval, for the time
            // tables of the report: "congelado 1000 4000" becomes {congelado, 1000, 4000}. A new
            // kind of server fault needs its name here as well as a branch above.
            if (QStringList{QStringLiteral("reinicio"), QStringLiteral("congelado"), QStringLiteral("servidor_morto"),
                            QStringLiteral("disco_cheio")}
                    .contains(partes.value(0)))
                faltasServidor_.append({partes.value(0), partes.value(1).toLongLong(), partes.value(2).toLongLong()});
        }
    }
}

// Returns pointers into ops_, in journal order. They hold as long as ops_ is not changed, so they
// must not be kept across leDiarios or cortaEm.
QList<const OperacaoDiario*> TConfereCarga::deTipo(const QString& op) const
{
    QList<const OperacaoDiario*> r;
    for (const OperacaoDiario& o : ops_)
        if (o.op == op)
            r.append(&o);
    return r;
}

// No desk's item, kit or cashier's closing waits out the lock wait on an account a
// repricing holds: the repricing prices without the lock and holds the account only for
// its short write.
void TConfereCarga::confereRecusasPorRecalculo()
{
    // An operation counts here when it was not done and named a holder, and that holder is a
    // transaction which a repricing announced in the journal. Without those announcements in
    // transacoesRecalculo_ the check finds nothing, so the journals have to be read first.
    for (const OperacaoDiario& o : ops_)
        if (o.dono && !o.feito() && transacoesRecalculo_.contains(o.dono))
            porRecalculo_.viola(QStringLiteral("%1 %2/%3: a transação %4 de um recálculo segurava a linha")
                                    .arg(o.op, o.estacao)
                                    .arg(o.seq)
                                    .arg(o.dono));
}

// The full check at the end of the run. The counters are not cleared first, so a second call would
// count the same violations again. A null financeiro leaves the receivables check out, and its
// invariant then prints zero without having been looked at. The transaction sample is taken last,
// after the selects of the checks.
void TConfereCarga::confere(db::Database& banco, db::Database* financeiro)
{
    confereDesfechos();
    confereRecusasPorRecalculo();
    confereFeitos(banco);
    confereSobras(banco);
    confereAgenda(banco);
    confereLeitos(banco);
    confereChaves(banco);
    conferePrecos(banco);
    confereFaturamento(banco);
    confereTotais(banco);
    conferePeriodos(banco);
    if (financeiro)
        confereRecebiveis(banco, *financeiro);
    transacoes_.append(LeTransacoes(banco, QStringLiteral("depois_do_fim")));
}

// Takes the journal back to what was known at a moment: with a cut at 4000, an operation that
// ended at 3900 stays done, and one that ended at 4100 becomes begun without an outcome, so that
// its row may be there or not. The change is made in ops_ itself and the later outcome is lost, so
// a complete check needs the journals read anew.
void TConfereCarga::cortaEm(qint64 momento)
{
    for (OperacaoDiario& o : ops_) {
        // An end exactly at the cut still counts as known.
        if (o.fase != QLatin1String("inicio") && o.fim <= momento)
            continue;
        o.fase = QStringLiteral("inicio");
        o.fim = 0;
    }
}

// The subset that makes sense while operations are still open. confereDesfechos is left out: it
// would report the operations in progress, or cut by cortaEm, as having no outcome on a
// workstation that was not killed. The caller's sample is appended last, where
// imprimeDuranteACarga looks for it.
void TConfereCarga::confereDuranteACarga(db::Database& banco, db::Database* financeiro, const AmostraTransacoes& transacoes)
{
    confereFeitos(banco);
    confereSobras(banco);
    if (financeiro)
        confereRecebiveis(banco, *financeiro);
    transacoes_.append(transacoes);
}

// Expects confereDuranteACarga to have run before, since constLast() needs a list that is not
// empty. The result adds up the three invariants checked during the load and leaves out the rest.
int TConfereCarga::imprimeDuranteACarga(const QString& rotulo) const
{
    const AmostraTransacoes& a = transacoes_.constLast();
    // The distance is the next transaction number minus the oldest snapshot: with 1500 and 1200
    // the snapshot stands 300 transactions back.
    std::printf("conferência depois de %s: feitas ausentes %d, recusadas ou sem operação gravadas %d, contas a receber "
                "%d; snapshot mais antigo %lld transações atrás da próxima (%lld)\n",
                qPrintable(rotulo), perdidas_.violacoes, dobradas_.violacoes, recebiveis_.violacoes,
                a.proxima - a.snapshot, a.proxima);
    if (!a.quemSegura.isEmpty())
        std::printf("    snapshot mais antigo: %s\n", qPrintable(a.quemSegura));
    for (const Invariante* inv : {&perdidas_, &dobradas_, &recebiveis_})
        for (const QString& e : inv->exemplos)
            std::printf("    %s\n", qPrintable(e));
    // Pushes the text out now, so that a reader of redirected output sees it while the load goes
    // on.
    std::fflush(stdout);
    return perdidas_.violacoes + dobradas_.violacoes + recebiveis_.violacoes;
}

// The billing office: no item stored into an account after the account was sent; a
// printed guide keeps its number, and every number is its plan's SP/SADT series' and
// issued once; amounts at the cent; an admission numbers each period once.
void TConfereCarga::confereFaturamento(db::Database& banco)
{
    namespace d = WS_UNIDADE;
    // When an account was sent more than once, the earliest end is kept, since from that moment on
    // no new item may begin.
    QHash<qint64, qint64> enviadaEm;   // attendance -> when its send was done (ms)
    for (const OperacaoDiario* o : deTipo(QStringLiteral("envia_conta")))
        if (o->feito()) {
            const qint64 c = o->chaves.value(QStringLiteral("CODIGOCPS")).toLongLong();
            if (!enviadaEm.contains(c) || o->fim < enviadaEm.value(c))
                enviadaEm.insert(c, o->fim);
        }
    for (const OperacaoDiario* o : deTipo(QStringLiteral("item_conta")) + deTipo(QStringLiteral("kit_conta"))) {
        // The item's start is compared with the send's end, so operations that overlap are not
        // blamed. With a send done at 10000, an item begun at 10250 is a violation of 250 ms, and
        // one begun at 9990 passes even if it ended at 10100.
        const qint64 c = o->intencao.value(QStringLiteral("CODIGOCPS2")).toLongLong();
        if (o->feito() && enviadaEm.contains(c) && o->inicio > enviadaEm.value(c))
            enviadas_.viola(QStringLiteral("%1/%2: item %3 no atendimento %4, enviado %5 ms antes")
                                .arg(o->estacao)
                                .arg(o->seq)
                                .arg(o->chaves.value(QStringLiteral("INDICE")).toString())
                                .arg(c)
                                .arg(o->inicio - enviadaEm.value(c)));
    }

    QHash<qint64, QString> impressa;   // attendance -> the number its first print showed
    for (const OperacaoDiario* o : deTipo(QStringLiteral("guia_sadt"))) {
        // A print that was done but reported no number is skipped, as there is nothing to compare
        // it with.
        const QString n = o->valores.value(QStringLiteral("A_GUIA")).toString();
        if (!o->feito() || n.isEmpty())
            continue;
        const qint64 c = o->chaves.value(QStringLiteral("CODIGOCPS")).toLongLong();
        if (impressa.contains(c) && impressa.value(c) != n)
            guias_.viola(QStringLiteral("atendimento %1 impresso como %2 e depois como %3").arg(c).arg(impressa.value(c), n));
        else
            impressa.insert(c, n);
    }
    QHash<QString, qint64> donoDoNumero;
    for (const QVariantMap& l : d::linhas(banco, QStringLiteral("SELECT CODIGOCPS, A_GUIA FROM CPS1 "
                                                                 "WHERE COALESCE(TRIM(A_GUIA), '') <> '' AND CONVENIO = :P"),
                                          {{QStringLiteral("P"), cargabase::kConvenio}})) {
        // The stored number is trimmed before it is compared; the printed one is taken as the
        // journal has it.
        const qint64 c = l.value(QStringLiteral("CODIGOCPS")).toLongLong();
        const QString n = l.value(QStringLiteral("A_GUIA")).toString().trimmed();
        if (impressa.contains(c) && impressa.value(c) != n)
            guias_.viola(QStringLiteral("atendimento %1 impresso como %2 e gravado como %3").arg(c).arg(impressa.value(c), n));
        // The owner is replaced after each row, so a number found on three attendances gives two
        // violations, each naming a neighbouring pair.
        if (donoDoNumero.contains(n))
            guias_.viola(QStringLiteral("guia %1 nos atendimentos %2 e %3").arg(n).arg(donoDoNumero.value(n)).arg(c));
        donoDoNumero.insert(n, c);
        // The conversion must stand on the left of the test, because it sets ok before !ok is
        // read. A text that is no number gives 0 and is reported as outside the series, as is a
        // number not above kSerieSadt.
        bool ok = false;
        if (n.toLongLong(&ok) <= cargabase::kSerieSadt || !ok)
            guias_.viola(QStringLiteral("guia %1 do atendimento %2 fora da série SP/SADT").arg(n).arg(c));
    }

    // Names of tables and columns cannot be bound as parameters, so they are put into the SQL text
    // from this constant list. A value is multiplied by 100 and compared with its rounding: 12.34
    // gives 1234 and passes, 12.345 gives 1234.5 and is off by 0.5. The margin of 0.000001 lets
    // through the noise of binary fractions. Null amounts are not looked at.
    const struct {
        const char* tabela;
        const char* chave;
        const char* colunas;
    } valores[] = {{"CPS2", "INDICE", "VALOR, GLOSA, A_FILME"}, {"CPS3", "INDICE", "TOTAL, GLOSA"},
                   {"INTER3", "INTER3NO", "VALOR, GLOSA, A_FILME"}, {"RECIBO", "INDICE", "VALOR"}};
    for (const auto& t : valores)
        for (const QString& coluna : QString::fromLatin1(t.colunas).split(QStringLiteral(", ")))
            for (const QVariantMap& l : d::linhas(
                     banco, QStringLiteral("SELECT %1 AS K, %2 AS V FROM %3 WHERE %2 IS NOT NULL "
                                           "AND ABS(%2 * 100 - ROUND(%2 * 100, 0)) > 0.000001")
                                .arg(QLatin1String(t.chave), coluna, QLatin1String(t.tabela))))
                centavos_.viola(QStringLiteral("%1 %2: %3 = %4")
                                    .arg(QLatin1String(t.tabela), l.value(QStringLiteral("K")).toString(), coluna,
                                         l.value(QStringLiteral("V")).toString()));

    // Rows without a period number, and rows with TRATAMENTO2 filled, are outside the numbering
    // and do not count as repeats.
    for (const QVariantMap& l : d::linhas(banco, QStringLiteral("SELECT CODIGOINT, PARCELA, COUNT(*) AS N FROM INTER2 "
                                                                 "WHERE PARCELA IS NOT NULL AND TRATAMENTO2 IS NULL "
                                                                 "GROUP BY CODIGOINT, PARCELA HAVING COUNT(*) > 1")))
        parcelas_.viola(QStringLiteral("atendimento %1: parcela %2 em %3 períodos")
                            .arg(l.value(QStringLiteral("CODIGOINT")).toString(), l.value(QStringLiteral("PARCELA")).toString(),
                                 l.value(QStringLiteral("N")).toString()));
}

// Judges the journal alone, without the database. An error is a violation in itself; a missing
// outcome is accepted on a workstation listed as killed; an uncertain outcome is accepted when its
// class is "disco", or when the workstation afterwards closed or reconnected.
void TConfereCarga::confereDesfechos()
{
    for (const OperacaoDiario& o : ops_) {
        const QString nome = QStringLiteral("%1/%2 %3").arg(o.estacao).arg(o.seq).arg(o.op);
        if (o.fase == QLatin1String("erro"))
            excecoes_.viola(nome + QStringLiteral(": ") + o.msg);
        else if (o.fase == QLatin1String("inicio") && !mortas_.contains(o.estacao))
            excecoes_.viola(nome + QStringLiteral(": sem desfecho numa estação que não foi morta"));
        else if (o.fase == QLatin1String("incerto") && o.classe != QLatin1String("disco") &&
                 !encerradas_.contains(o.estacao) && !reconectadas_.contains(o.estacao))
            excecoes_.viola(nome + QStringLiteral(": sem conexão e a estação seguiu"));
    }
}

// With concurrent changes the journal cannot tell the commit order, so a set of acceptable values
// is built and the stored value must be one of them. Say B is the last done change, from 90 to
// 120: a change that ended at 100 overlaps it and its value is accepted too, while one that ended
// at 80 is surely older and its value would mean that B was lost.
void TConfereCarga::confereUltimaAlteracao(const QString& rotulo, const QList<const OperacaoDiario*>& alteracoes,
                                           const QString& campo, const QVariant& valorFinal, const QVariant& inicial)
{
    // The last done change by its end; any change that ended after that one began (or
    // never ended) may have committed after it.
    const OperacaoDiario* ultima = nullptr;
    for (const OperacaoDiario* a : alteracoes)
        if (a->feito() && (!ultima || a->fim > ultima->fim))
            ultima = a;
    // The last change gives the value it reported as stored. Without a done change the row should
    // still hold its initial value, unless an uncertain change reached it.
    QSet<QString> aceitos;
    if (ultima)
        aceitos.insert(ultima->valores.value(campo).toString());
    else
        aceitos.insert(inicial.toString());
    // Changes that were refused add nothing. Uncertain ones are accepted whatever their time, as
    // their commit moment is unknown; for them the intent is used.
    for (const OperacaoDiario* a : alteracoes) {
        if (!a->feito() && !a->talvez())
            continue;
        if (!ultima || a->talvez() || a->fim > ultima->inicio)
            aceitos.insert(a->intencao.value(campo).toString());
    }
    if (!aceitos.contains(valorFinal.toString()))
        perdidas_.viola(QStringLiteral("%1: %2 = %3, esperado %4").arg(rotulo, campo, WS_UNIDADE::texto(valorFinal),
                                                                    QStringList(aceitos.values()).join(QStringLiteral(" ou "))));
}

// Goes from the journal to the database: what an operation reported as done has to be found there
// with the reported values. The opposite direction is confereSobras.
void TConfereCarga::confereFeitos(db::Database& banco)
{
    namespace d = WS_UNIDADE;
    // Each table is read once and indexed by its key, so that the thousands of lookups below cost
    // no further query. The attendances stop at kPassadoBase, the same limit used by confereSobras
    // and confereLeitos.
    QHash<qint64, QVariantMap> pacientes, atendimentos, marcacoes, itens;
    for (const QVariantMap& l : d::linhas(banco, QStringLiteral("SELECT CODIGOPAC, A_NOME, NOMEFONETICO, APELIDO FROM PACIENTE")))
        pacientes.insert(l.value(QStringLiteral("CODIGOPAC")).toLongLong(), l);
    for (const QVariantMap& l : d::linhas(banco, QStringLiteral("SELECT CODIGOCPS, CODIGOPAC, A_LEITO, CODIGOPLA, DATASAIDA FROM CPS1 WHERE CODIGOCPS <= %1")
                                                 .arg(cargabase::kPassadoBase)))
        atendimentos.insert(l.value(QStringLiteral("CODIGOCPS")).toLongLong(), l);
    for (const QVariantMap& l : d::linhas(banco, QStringLiteral("SELECT NUMERO, A_MEDICOS, DATA, HORA, CODIGOPAC FROM MARCACAO")))
        marcacoes.insert(l.value(QStringLiteral("NUMERO")).toLongLong(), l);
    for (const QVariantMap& l : d::linhas(banco, QStringLiteral("SELECT INDICE, CODIGOCPS2, CODIGOAMB, VALOR FROM CPS2")))
        itens.insert(l.value(QStringLiteral("INDICE")).toLongLong(), l);

    // A key missing from the journal reads as 0, which normally finds no row and so ends as a
    // violation in compara.
    const auto chave = [](const OperacaoDiario* o, const char* nome) {
        return o->chaves.value(QString::fromLatin1(nome)).toLongLong();
    };
    const auto rotulo = [](const OperacaoDiario* o) { return QStringLiteral("%1/%2 %3").arg(o->estacao).arg(o->seq).arg(o->op); };
    // Compares the named fields of one row with the values in the journal; the field names must be
    // the same on both sides. An empty map means that the key was not found, and the fields are
    // then not compared one by one.
    const auto compara = [&](const OperacaoDiario* o, const QVariantMap& linha, const QStringList& campos) {
        if (linha.isEmpty()) {
            perdidas_.viola(rotulo(o) + QStringLiteral(": a linha não está no banco"));
            return;
        }
        for (const QString& c : campos) {
            // Values are compared as text, so the two types that are written differently on each
            // side, times and dates, are first brought to one form: the minute for HORA, the ISO
            // date for DATA.
            QString noBanco = linha.value(c).toString(), diario = o->valores.value(c).toString();
            if (c == QLatin1String("HORA"))
                noBanco = d::hhmm(linha.value(c));
            if (c == QLatin1String("DATA")) {
                noBanco = linha.value(c).toDate().toString(Qt::ISODate);
                diario = o->valores.value(c).toDate().toString(Qt::ISODate);
            }
            // Amounts are compared as numbers with a margin just under half a cent: 60.00 against
            // 60.01 differs by 0.01 and is reported, while the noise of a double is not.
            if (c == QLatin1String("VALOR") ? std::abs(linha.value(c).toDouble() - o->valores.value(c).toDouble()) > 0.0049
                                            : noBanco != diario)
                perdidas_.viola(QStringLiteral("%1: %2 = %3 no banco, %4 no diário").arg(rotulo(o), c, noBanco, diario));
        }
    };

    for (const OperacaoDiario* o : deTipo(QStringLiteral("paciente_novo")))
        if (o->feito())
            compara(o, pacientes.value(chave(o, "CODIGOPAC")), {QStringLiteral("A_NOME"), QStringLiteral("NOMEFONETICO")});
    for (const OperacaoDiario* o : deTipo(QStringLiteral("internacao")))
        if (o->feito())
            compara(o, atendimentos.value(chave(o, "CODIGOCPS")), {QStringLiteral("CODIGOPAC"), QStringLiteral("A_LEITO")});
    // The discharge is checked by the presence of DATASAIDA; its value is not compared.
    for (const OperacaoDiario* o : deTipo(QStringLiteral("alta"))) {
        if (!o->feito())
            continue;
        const QVariantMap l = atendimentos.value(chave(o, "CODIGOCPS"));
        if (l.isEmpty() || l.value(QStringLiteral("DATASAIDA")).isNull())
            perdidas_.viola(rotulo(o) + QStringLiteral(": a alta não está no banco"));
    }
    for (const OperacaoDiario* o : deTipo(QStringLiteral("marcacao")))
        if (o->feito())
            compara(o, marcacoes.value(chave(o, "NUMERO")),
                    {QStringLiteral("A_MEDICOS"), QStringLiteral("DATA"), QStringLiteral("HORA"), QStringLiteral("CODIGOPAC")});
    QHash<qint64, QVariantMap> movimentos;
    for (const QVariantMap& l : d::linhas(banco, QStringLiteral("SELECT INTER4NO, CODIGOINT, LEITO FROM INTER4")))
        movimentos.insert(l.value(QStringLiteral("INTER4NO")).toLongLong(), l);
    for (const OperacaoDiario* o : deTipo(QStringLiteral("colocacao")))
        if (o->feito())
            compara(o, movimentos.value(chave(o, "INTER4NO")), {QStringLiteral("CODIGOINT"), QStringLiteral("LEITO")});
    for (const OperacaoDiario* o : deTipo(QStringLiteral("item_conta")))
        if (o->feito())
            compara(o, itens.value(chave(o, "INDICE")),
                    {QStringLiteral("CODIGOCPS2"), QStringLiteral("CODIGOAMB"), QStringLiteral("VALOR")});

    // A kit reports a list of keys, and each has to exist and belong to the kit's attendance. A
    // missing row gives an empty text, which differs from the attendance's number and is reported
    // by the same test.
    for (const OperacaoDiario* o : deTipo(QStringLiteral("kit_conta")))
        if (o->feito())
            for (const QVariant& k : o->chaves.value(QStringLiteral("INDICES")).toList()) {
                const QVariantMap l = itens.value(k.toLongLong());
                if (l.value(QStringLiteral("CODIGOCPS2")).toString() != o->valores.value(QStringLiteral("CODIGOCPS2")).toString())
                    perdidas_.viola(QStringLiteral("%1/%2: item %3 do kit ausente do atendimento %4")
                                        .arg(o->estacao)
                                        .arg(o->seq)
                                        .arg(k.toLongLong())
                                        .arg(o->valores.value(QStringLiteral("CODIGOCPS2")).toString()));
            }

    // Changes of one row by many workstations.
    QMap<qint64, QList<const OperacaoDiario*>> porPaciente;
    // Refused and uncertain changes are grouped as well, because confereUltimaAlteracao needs the
    // uncertain ones to know which values are possible.
    for (const OperacaoDiario* o : deTipo(QStringLiteral("paciente_altera")))
        porPaciente[o->intencao.value(QStringLiteral("CODIGOPAC")).toLongLong()].append(o);
    // The null initial value says that the nickname is expected empty as long as no change was
    // done.
    for (auto it = porPaciente.begin(); it != porPaciente.end(); ++it)
        confereUltimaAlteracao(QStringLiteral("paciente %1").arg(it.key()), it.value(), QStringLiteral("APELIDO"),
                               pacientes.value(it.key()).value(QStringLiteral("APELIDO")), QVariant());

    // A parameter that has no row reads as an invalid value, equal to an empty text in the
    // comparison. It thus passes when no change of it was done.
    QHash<QString, QVariant> parametros;
    for (const QVariantMap& l : d::linhas(banco, QStringLiteral("SELECT PARAMETRO, VALOR FROM EMPRESACONFIG WHERE SISTEMA = :S"),
                                          {{QStringLiteral("S"), cargabase::sistemaParametros()}}))
        parametros.insert(l.value(QStringLiteral("PARAMETRO")).toString(), l.value(QStringLiteral("VALOR")));
    QMap<QString, QList<const OperacaoDiario*>> porParametro;
    for (const OperacaoDiario* o : deTipo(QStringLiteral("parametro")))
        porParametro[o->intencao.value(QStringLiteral("PARAMETRO")).toString()].append(o);
    for (auto it = porParametro.begin(); it != porParametro.end(); ++it)
        confereUltimaAlteracao(QStringLiteral("parâmetro %1").arg(it.key()), it.value(), QStringLiteral("VALOR"),
                               parametros.value(it.key()), QVariant());
}

// Goes from the database to the journal, and so finds rows stored twice, stored by a refused
// operation or stored under a key that nobody was told.
void TConfereCarga::confereSobras(db::Database& banco)
{
    namespace d = WS_UNIDADE;
    // Each stored row must be a done operation's, or one that may have been stored by an
    // operation without a known end; each of those explains one row at most.
    struct Explica {
        QHash<qint64, int> feitos;                 // key -> done operations that reported it
        QHash<QString, int> talvez;                // intent -> operations that may have stored it
    };
    // Builds the explanations for one kind of operation. A done operation is known by its key; an
    // uncertain one has no key to trust, so it is counted by a signature made from its intent.
    // Testing for exactly 2 reports a key given out more than once a single time, even if three
    // operations received it.
    const auto monta = [&](const QString& op, const char* campoChave, const std::function<QString(const QVariantMap&)>& assinatura) {
        Explica e;
        for (const OperacaoDiario* o : deTipo(op)) {
            if (o->feito()) {
                const qint64 k = o->chaves.value(QString::fromLatin1(campoChave)).toLongLong();
                if (++e.feitos[k] == 2)
                    dobradas_.viola(QStringLiteral("%1: a chave %2 foi devolvida a duas operações").arg(op).arg(k));
            } else if (o->talvez()) {
                ++e.talvez[assinatura(o->intencao)];
            }
        }
        return e;
    };
    // Takes the explanations by value, as it uses them up. A row is looked up by key first, then
    // by signature, which spends one uncertain operation: two uncertain ones with the same
    // signature explain two rows, and a third such row is a violation.
    const auto confereTabela = [&](const QString& op, Explica e, const QString& sql, const char* campoChave,
                                   const std::function<QString(const QVariantMap&)>& assinatura) {
        for (const QVariantMap& l : d::linhas(banco, sql)) {
            const qint64 k = l.value(QString::fromLatin1(campoChave)).toLongLong();
            if (e.feitos.contains(k))
                continue;
            const QString a = assinatura(l);
            if (e.talvez.value(a) > 0) {
                --e.talvez[a];
                continue;
            }
            dobradas_.viola(QStringLiteral("%1: linha %2 (%3) sem operação no diário").arg(op).arg(k).arg(a));
        }
    };

    // A signature function is applied both to the intent from the journal and to the row from the
    // select, so the fields it reads must be in both, under the same names.
    const auto pac = [](const QVariantMap& m) { return m.value(QStringLiteral("A_NOME")).toString(); };
    // Rows with keys up to kPacientes are taken as there before the load and are not asked for an
    // operation.
    confereTabela(QStringLiteral("paciente_novo"), monta(QStringLiteral("paciente_novo"), "CODIGOPAC", pac),
                  QStringLiteral("SELECT CODIGOPAC, A_NOME FROM PACIENTE WHERE CODIGOPAC > %1").arg(cargabase::kPacientes),
                  "CODIGOPAC", pac);
    const auto cps = [](const QVariantMap& m) {
        return m.value(QStringLiteral("CODIGOPAC")).toString() + QLatin1Char('/') + m.value(QStringLiteral("A_LEITO")).toString();
    };
    confereTabela(QStringLiteral("internacao"), monta(QStringLiteral("internacao"), "CODIGOCPS", cps),
                  QStringLiteral("SELECT CODIGOCPS, CODIGOPAC, A_LEITO FROM CPS1 WHERE CODIGOCPS > %1 AND CODIGOCPS <= %2")
                      .arg(cargabase::kAtendimentos)
                      .arg(cargabase::kPassadoBase),
                  "CODIGOCPS", cps);
    // The hour may come as a time from the database or as text from the journal; both must end up
    // as "HH:mm", or an uncertain booking would not explain its own row. Professional 7 at half
    // past eight gives "7/", the ISO date and "/08:30".
    const auto mar = [](const QVariantMap& m) {
        const QVariant h = m.value(QStringLiteral("HORA"));
        const QString hora = h.typeId() == QMetaType::QTime ? d::hhmm(h) : h.toString();
        return m.value(QStringLiteral("A_MEDICOS")).toString() + QLatin1Char('/') +
               m.value(QStringLiteral("DATA")).toDate().toString(Qt::ISODate) + QLatin1Char('/') + hora;
    };
    // Read without a lower limit on the key, as are the moves below: a row in these tables that
    // was there before the load would be reported as having no operation.
    confereTabela(QStringLiteral("marcacao"), monta(QStringLiteral("marcacao"), "NUMERO", mar),
                  QStringLiteral("SELECT NUMERO, A_MEDICOS, DATA, HORA FROM MARCACAO"), "NUMERO", mar);
    const auto mov = [](const QVariantMap& m) {
        return m.value(QStringLiteral("CODIGOINT")).toString() + QLatin1Char('/') + m.value(QStringLiteral("LEITO")).toString();
    };
    confereTabela(QStringLiteral("colocacao"), monta(QStringLiteral("colocacao"), "INTER4NO", mov),
                  QStringLiteral("SELECT INTER4NO, CODIGOINT, LEITO FROM INTER4"), "INTER4NO", mov);
    const auto item = [](const QVariantMap& m) {
        return m.value(QStringLiteral("CODIGOCPS2")).toString() + QLatin1Char('/') + m.value(QStringLiteral("CODIGOAMB")).toString();
    };
    // The kits' rows are items too: each done kit reported the keys its rows drew, and one
    // that may be stored explains one row of each of its codes.
    Explica itens = monta(QStringLiteral("item_conta"), "INDICE", item);
    // Items and kits share CPS2, so their explanations must be joined before the table is checked;
    // on its own, either kind would report the other's rows as unexplained.
    for (const OperacaoDiario* o : deTipo(QStringLiteral("kit_conta"))) {
        if (o->feito()) {
            for (const QVariant& k : o->chaves.value(QStringLiteral("INDICES")).toList())
                if (++itens.feitos[k.toLongLong()] == 2)
                    dobradas_.viola(QStringLiteral("kit_conta: a chave %1 foi devolvida a duas operações").arg(k.toLongLong()));
        } else if (o->talvez()) {
            // An uncertain kit may explain up to five rows, one for each code. If an uncertain
            // single item has the same attendance and code, the count for that signature becomes
            // 2.
            for (const QString& codigo : cargabase::codigosProcedimento())
                ++itens.talvez[o->intencao.value(QStringLiteral("CODIGOCPS2")).toString() + QLatin1Char('/') + codigo];
        }
    }
    // The keys up to the product of the two constants are left out, as the items of the large
    // accounts that precede the load.
    confereTabela(QStringLiteral("item_conta"), itens,
                  QStringLiteral("SELECT INDICE, CODIGOCPS2, CODIGOAMB FROM CPS2 WHERE INDICE > %1")
                      .arg(cargabase::kContasGrandes * cargabase::kItensContaGrande),
                  "INDICE", item);
}

// Grouping by hour and minute ignores the seconds, so 08:30:00 and 08:30:20 for one professional
// on one day are the same slot and a violation.
void TConfereCarga::confereAgenda(db::Database& banco)
{
    for (const QVariantMap& l : WS_UNIDADE::linhas(
             banco, QStringLiteral("SELECT A_MEDICOS, DATA, EXTRACT(HOUR FROM HORA) AS H, EXTRACT(MINUTE FROM HORA) AS M, "
                                   "COUNT(*) AS N FROM MARCACAO GROUP BY 1, 2, 3, 4 HAVING COUNT(*) > 1")))
        agenda_.viola(QStringLiteral("profissional %1 em %2 às %3:%4: %5 agendamentos")
                          .arg(l.value(QStringLiteral("A_MEDICOS")).toString(),
                               l.value(QStringLiteral("DATA")).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                               l.value(QStringLiteral("H")).toString(), l.value(QStringLiteral("M")).toString(),
                               l.value(QStringLiteral("N")).toString()));
}

void TConfereCarga::confereLeitos(db::Database& banco)
{
    // An inpatient attendance holds a bed from the moment it came in (the entry day at its
    // time of day) until the moment it left; cancelled ones hold none. The bed at each
    // moment is that of its newest move into a bed (not 0) started by then, or its own
    // bed without one. Compared to the second, so that stays that came and went on one
    // day count too.
    namespace d = WS_UNIDADE;
    // A stay at one bed without interruption. An attendance that changes beds gives several of
    // these.
    struct Trecho {
        qint64 cps;
        QDateTime de, ate;   // ate invalid: still there
    };
    struct Movimento {
        QDateTime inicio;
        qint64 numero;
        int leito;
    };
    // Moves are read once and grouped by attendance, to avoid one query for each attendance in the
    // loop below.
    QHash<qint64, QList<Movimento>> movimentos;
    for (const QVariantMap& l : d::linhas(banco, QStringLiteral("SELECT INTER4NO, CODIGOINT, LEITO, DATA, HORA FROM INTER4 "
                                                                "WHERE LEITO IS NOT NULL AND LEITO <> 0")))
        movimentos[l.value(QStringLiteral("CODIGOINT")).toLongLong()].append(
            {d::momento(l.value(QStringLiteral("DATA")), l.value(QStringLiteral("HORA"))),
             l.value(QStringLiteral("INTER4NO")).toLongLong(), l.value(QStringLiteral("LEITO")).toInt()});
    // a before b, an open end coming after everything.
    const auto antes = [](const QDateTime& a, const QDateTime& b) { return !b.isValid() || (a.isValid() && a < b); };
    // IS DISTINCT FROM in the select keeps attendances whose A_SITUACAO is null, which a plain <>
    // would drop.
    QMap<int, QList<Trecho>> porLeito;
    for (const QVariantMap& l : d::linhas(
             banco, QStringLiteral("SELECT CODIGOCPS, A_LEITO, A_DATAFAT, A_HORA, DATASAIDA, HORASAIDA FROM CPS1 "
                                   "WHERE CODIGOPLA >= 3 AND A_SITUACAO IS DISTINCT FROM '7' AND CODIGOCPS <= %1")
                           .arg(cargabase::kPassadoBase))) {
        const qint64 cps = l.value(QStringLiteral("CODIGOCPS")).toLongLong();
        const QDateTime entrada = d::momento(l.value(QStringLiteral("A_DATAFAT")), l.value(QStringLiteral("A_HORA")));
        const QDateTime saida = d::momento(l.value(QStringLiteral("DATASAIDA")), l.value(QStringLiteral("HORASAIDA")));
        QList<Movimento> m = movimentos.value(cps);
        // Moves at the same moment are ordered by number, so the one with the higher number
        // decides the bed.
        std::sort(m.begin(), m.end(), [](const Movimento& a, const Movimento& b) {
            return a.inicio != b.inicio ? a.inicio < b.inicio : a.numero < b.numero;
        });
        // Starts from the attendance's own bed and walks the moves in time order. Entry at 08:00
        // in bed 12, a move at 10:00 to bed 15 and leaving at 14:00 give bed 12 from 08:00 to
        // 10:00 and bed 15 from 10:00 to 14:00.
        int leito = l.value(QStringLiteral("A_LEITO")).toInt();
        QDateTime desde = entrada;
        // Ends the current stretch at the given moment or at the leaving time, whichever comes
        // first. Nothing is stored for bed 0, for a stretch of no length or for one that would
        // begin at or after the leaving time, so a move dated after the discharge holds no bed.
        const auto fecha = [&](const QDateTime& ate) {
            if (leito > 0 && antes(desde, ate) && antes(desde, saida))
                porLeito[leito].append({cps, desde, antes(ate, saida) ? ate : saida});
        };
        // The stretch has to be closed before leito changes, or it would be booked on the new bed.
        // A move dated at or before the current start closes nothing and just replaces the bed:
        // one at 07:55 for an entry at 08:00 sets the bed from 08:00 on.
        for (const Movimento& mv : m) {
            if (antes(desde, mv.inicio))
                fecha(mv.inicio);
            leito = mv.leito;
            if (antes(desde, mv.inicio))
                desde = mv.inicio;
        }
        // An open end makes fecha use the leaving time, or leaves the stretch open when there is
        // none.
        fecha({});
    }
    // Two stretches overlap when each begins before the other ends. The comparison is strict:
    // 08:00 to 10:00 and 10:00 to 12:00 may share a bed, while a second one from 09:59 is a
    // violation. Stretches of the same attendance are not compared with each other. The cost grows
    // with the square of the stretches in one bed.
    for (auto it = porLeito.begin(); it != porLeito.end(); ++it) {
        const QList<Trecho>& e = it.value();
        for (qsizetype i = 0; i < e.size(); ++i)
            for (qsizetype j = i + 1; j < e.size(); ++j)
                if (e[i].cps != e[j].cps && antes(e[i].de, e[j].ate) && antes(e[j].de, e[i].ate))
                    leitos_.viola(QStringLiteral("leito %1: atendimentos %2 (%3 a %4) e %5 (%6 a %7)")
                                      .arg(it.key())
                                      .arg(e[i].cps)
                                      .arg(d::quando(e[i].de), d::quando(e[i].ate))
                                      .arg(e[j].cps)
                                      .arg(d::quando(e[j].de), d::quando(e[j].ate)));
    }
}

// Looks for rows that point to nothing. A bed or a patient number of 0 means none given and is
// excluded where the select asks for a value above 0.
void TConfereCarga::confereChaves(db::Database& banco)
{
    // Each select must return a single column, since the message takes the first entry of a map
    // ordered by name; with two columns it might show the wrong one.
    const struct {
        const char* nome;
        const char* sql;
    } orfaos[] = {
        {"itens sem atendimento", "SELECT I.INDICE FROM CPS2 I LEFT JOIN CPS1 C ON C.CODIGOCPS = I.CODIGOCPS2 WHERE C.CODIGOCPS IS NULL"},
        {"atendimentos sem paciente", "SELECT C.CODIGOCPS FROM CPS1 C LEFT JOIN PACIENTE P ON P.CODIGOPAC = C.CODIGOPAC WHERE P.CODIGOPAC IS NULL"},
        {"atendimentos em leito inexistente", "SELECT C.CODIGOCPS FROM CPS1 C LEFT JOIN LEITOS L ON L.LEITO = C.A_LEITO "
                                              "WHERE C.A_LEITO > 0 AND L.LEITO IS NULL"},
        {"agendamentos sem paciente", "SELECT M.NUMERO FROM MARCACAO M LEFT JOIN PACIENTE P ON P.CODIGOPAC = M.CODIGOPAC "
                                      "WHERE M.CODIGOPAC > 0 AND P.CODIGOPAC IS NULL"},
        {"agendamentos sem profissional", "SELECT M.NUMERO FROM MARCACAO M LEFT JOIN MEDICOS D ON D.A_MEDICOS = M.A_MEDICOS "
                                          "WHERE D.A_MEDICOS IS NULL"},
        {"pacientes com o mesmo nome da carga", "SELECT A_NOME FROM PACIENTE WHERE A_NOME STARTING WITH 'PACIENTE CARGA' "
                                                "GROUP BY A_NOME HAVING COUNT(*) > 1"},
    };
    for (const auto& o : orfaos)
        for (const QVariantMap& l : WS_UNIDADE::linhas(banco, QString::fromLatin1(o.sql)))
            chaves_.viola(QString::fromLatin1(o.nome) + QStringLiteral(": ") + l.first().toString());
}

// Looks at the whole of CPS2, the rows stored before the load included. VALOR is the price of one
// unit, so QUANTIDADE takes no part: the third code, 31009034, is worth (100 + 20 + 20) x 0.5 =
// 70.00.
void TConfereCarga::conferePrecos(db::Database& banco)
{
    for (const QVariantMap& l : WS_UNIDADE::linhas(
             banco, QStringLiteral("SELECT INDICE, CODIGOCPS2, CODIGOAMB, CODIGOSERV, QUANTIDADE, VALOR FROM CPS2"))) {
        const QString codigo = l.value(QStringLiteral("CODIGOAMB")).toString();
        // An unknown code gives -1, which no regular price matches, so the item is reported.
        const double esperado = cargabase::precoDe(codigo);
        const QString nome = QStringLiteral("item %1 do atendimento %2").arg(l.value(QStringLiteral("INDICE")).toString(),
                                                                             l.value(QStringLiteral("CODIGOCPS2")).toString());
        // Tested before the price, because a null VALOR would read as 0 and be reported as a wrong
        // price instead of an incomplete row.
        if (l.value(QStringLiteral("VALOR")).isNull() || l.value(QStringLiteral("CODIGOSERV")).isNull() || codigo.isEmpty())
            precos_.viola(nome + QStringLiteral(": gravado pela metade"));
        else if (std::abs(l.value(QStringLiteral("VALOR")).toDouble() - esperado) > 0.0049)
            precos_.viola(QStringLiteral("%1: %2 vale %3, esperado %4").arg(nome, codigo, l.value(QStringLiteral("VALOR")).toString())
                              .arg(esperado));
    }
}

// The order here is the order of the printed list. imprime takes its total from this list, so an
// invariant that is missing from it would be neither shown nor counted.
QList<Invariante> TConfereCarga::invariantes() const
{
    return {perdidas_, dobradas_, agenda_, leitos_, chaves_, precos_, excecoes_, enviadas_, guias_, centavos_, parcelas_,
            totais_, porRecalculo_, recebiveis_};
}

// Prints the report from the state gathered before and changes none of it; leDiarios and confere
// must have run, or it shows empty tables and zero violations.
int TConfereCarga::imprime() const
{
    namespace d = WS_UNIDADE;
    // Without an "entrada" line there is no start, and the duration is given as 0 instead of a
    // span counted from zero.
    const double minutos = primeiro_ && ultimo_ > primeiro_ ? double(ultimo_ - primeiro_) / 60000.0 : 0;
    std::printf("Estações: %d postos, %d processos; duração: %.1f min\n", postos_, estacoes_, minutos);
    std::printf("Faltas injetadas: %d kill -9, %d reinício do servidor, %d substitutos iniciados\n", mortes_, reinicios_,
                substitutos_);
    if (congelamentos_ + servidorMorto_ + discoCheio_ > 0)
        std::printf("Faltas do servidor: %d congelado (SIGSTOP), %d kill -9 e reinício, %d disco cheio\n",
                    congelamentos_, servidorMorto_, discoCheio_);
    std::printf("Reconexões aceitas pelo usuário: %d estações\n", int(aceitas_.size()));
    std::printf("Reconexões a pedido do usuário: %d estações\n", int(reconectadas_.size()));
    std::printf("%-18s %8s %8s %8s %8s %10s %10s\n", "operação", "feitas", "recusas", "incertas", "erros", "mediana", "p99");
    QMap<QString, QList<const OperacaoDiario*>> porTipo;
    for (const OperacaoDiario& o : ops_)
        porTipo[o.op].append(&o);
    QList<double> todos;
    QMap<QString, int> mensagens;
    // Prints one line of the table. An operation still in "inicio" falls into the last branch and
    // counts as uncertain. The percentiles use just the operations that got an answer, done or
    // refused, because an error or a lost connection has no response time to compare.
    const auto linha = [&](const QString& nome, const QList<const OperacaoDiario*>& lista) {
        int feitas = 0, recusas = 0, incertas = 0, erros = 0;
        QList<double> tempos;
        for (const OperacaoDiario* o : lista) {
            if (o->fase == QLatin1String("feito"))
                ++feitas;
            else if (o->fase == QLatin1String("recusa"))
                ++recusas;
            else if (o->fase == QLatin1String("erro"))
                ++erros;
            else
                ++incertas;
            if (o->fase == QLatin1String("feito") || o->fase == QLatin1String("recusa"))
                tempos.append(o->ms);
        }
        std::printf("%-18s %8d %8d %8d %8d %8.1f ms %7.1f ms\n", qPrintable(nome), feitas, recusas, incertas, erros,
                    PercentilCarga(tempos, 0.5), PercentilCarga(tempos, 0.99));
        return tempos;
    };
    // Digits become "#" so that messages differing in a number fall together: "conta 123" and
    // "conta 456" both count as "conta #". Line breaks become spaces to keep one line for each
    // message, and the cut at 100 characters applies to the message, not to the operation's name
    // before it.
    for (auto it = porTipo.begin(); it != porTipo.end(); ++it) {
        todos += linha(it.key(), it.value());
        for (const OperacaoDiario* o : it.value())
            if (o->fase == QLatin1String("recusa"))
                ++mensagens[o->op + QStringLiteral(": ") + QString(o->msg).replace(QRegularExpression(QStringLiteral("[0-9]+")), QStringLiteral("#"))
                                                                 .replace(QLatin1Char('\r'), QLatin1Char(' '))
                                                                 .replace(QLatin1Char('\n'), QLatin1Char(' '))
                                                                 .left(100)];
    }
    QList<const OperacaoDiario*> tudo;
    for (const OperacaoDiario& o : ops_)
        tudo.append(&o);
    linha(QStringLiteral("todas"), tudo);
    ImprimeTemposPorFalta(ops_, faltasServidor_);
    ImprimeTemposNoTempo(ops_, faltasServidor_);
    ImprimeTransacoes(transacoes_);
    ImprimeTransacoesDeixadas(ops_);
    ImprimeTransacoesSeguradas(ops_);
    ImprimeRecusasPorTrava(ops_, transacoesRecalculo_, recalculoSegura_);
    if (!mensagens.isEmpty()) {
        std::printf("Recusas por mensagem:\n");
        // The count is put first in the pair for the sort, most frequent first; messages with
        // equal counts come in no fixed order. At most 12 are printed.
        QList<QPair<int, QString>> ordem;
        for (auto it = mensagens.begin(); it != mensagens.end(); ++it)
            ordem.append({it.value(), it.key()});
        std::sort(ordem.begin(), ordem.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (qsizetype i = 0; i < std::min<qsizetype>(12, ordem.size()); ++i)
            std::printf("  %6d  %s\n", ordem[i].first, qPrintable(ordem[i].second));
    }
    // Every failure by what the workstation met: its class and the engine's code.
    QMap<QString, QPair<int, int>> porCodigo;   // refused, uncertain
    // Done operations and those without an outcome have no failure to classify. A journal entry
    // without a class shows as "?", and a code of 0 as "-".
    for (const OperacaoDiario& o : ops_) {
        if (o.feito() || o.fase == QLatin1String("inicio"))
            continue;
        const QString chave = QStringLiteral("%1 %2").arg(o.classe.isEmpty() ? QStringLiteral("?") : o.classe, -8)
                                  .arg(o.codigo ? QString::number(o.codigo) : QStringLiteral("-"));
        // Binds references into the map, so the increment is kept; a new key starts with both
        // counts at 0.
        auto& [recusas, incertas] = porCodigo[chave];
        (o.fase == QLatin1String("incerto") ? incertas : recusas) += 1;
    }
    if (!porCodigo.isEmpty()) {
        std::printf("Falhas por classe e código (recusas, incertas; erros contados como recusas):\n");
        for (auto it = porCodigo.begin(); it != porCodigo.end(); ++it)
            std::printf("  %-24s %6d %6d\n", qPrintable(it.key()), it.value().first, it.value().second);
    }
    std::printf("Invariantes:\n");
    // Adds the full counts, not the printed samples, which stop at 8 for each invariant.
    int total = 0;
    for (const Invariante& inv : invariantes()) {
        std::printf("  %-62s violações: %d\n", qPrintable(inv.nome), inv.violacoes);
        for (const QString& e : inv.exemplos)
            std::printf("      %s\n", qPrintable(e));
        total += inv.violacoes;
    }
    std::printf("%s\n", total == 0 ? "Nenhuma violação." : "HÁ VIOLAÇÕES.");
    return total;
}
