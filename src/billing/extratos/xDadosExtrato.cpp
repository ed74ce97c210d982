/*
 * Reads the chosen periods of a stay from the database and attaches to each its fee items and its
 * mat/med items. The period query runs to its end first; then, for each period, a justification is
 * looked up and two item queries run. Both item queries share one builder of filter conditions,
 * which returns SQL text and adds the matching values to a map that is bound afterwards. Rows are
 * read by column position, so a select list and the reads below it must change together.
 */
#include "billing/extratos/xDadosExtrato.h"

#include <QStringList>

#include "platform/db/Statement.h"
#include "platform/db/Values.h"

namespace extrato {

namespace {
namespace WS_UNIDADE {

// Joins a date column and a separate time column. A null date gives an invalid moment, which is
// how an open period's end stays recognizable; a null time counts as midnight.
QDateTime momento(const QVariant& data, const QVariant& hora)
{
    if (data.isNull())
        return {};
    const QTime t = hora.isNull() ? QTime(0, 0) : hora.toDateTime().time();
    return QDateTime(data.toDateTime().date(), t);
}

util::Currency dinheiro(const QVariant& v)
{
    return util::Currency::fromDouble(v.toDouble());
}

// The conditions of an item query shared by both tables, their values bound in `valores`.
QString condicoes(const PedidoExtrato& p, const FiltroItens& f, QVariantMap& valores,
                  bool comTipos)
{
    // Each fragment begins with AND, so it can only follow an existing WHERE. The type filter
    // refers to the alias S, which only the fee query joins, hence `comTipos`.
    QString sql;
    if (comTipos) {
        QStringList fora;
        const QString& lista = TiposDaLista();
        // The types not ticked are excluded, rather than the ticked ones included. The loop stops
        // before the last letter of the list, so that letter never becomes an exclusion.
        for (int i = 0; i < lista.size() - 1; ++i)
            if (!p.tipos.contains(lista.at(i))) {
                const QString nome = QStringLiteral("TIPO%1").arg(i);
                fora << u':' + nome;
                valores.insert(nome, QString(lista.at(i)));
            }
        // An item without a service or type has a null here, and null NOT IN (...) is not true, so
        // the row would vanish; COALESCE keeps it.
        if (!fora.isEmpty())
            sql += QStringLiteral(" AND COALESCE(S.A_TIPO, '') NOT IN (") + fora.join(QStringLiteral(", ")) + u')';
    }
    if (f.comCobranca) {
        static const char* const estados[] = {"S", "N", "H", "B"};
        // The number is an index into the four states, 2 giving "H" for example; a value outside 0
        // to 3 leaves out the condition, so items of every state are read.
        if (p.cobranca >= 0 && p.cobranca < 4) {
            // A null or empty charge state counts as "S".
            sql += QStringLiteral(" AND COALESCE(NULLIF(I.COBRAR, ''), 'S') = :COBRAR");
            valores.insert(QStringLiteral("COBRAR"), QString::fromLatin1(estados[p.cobranca]));
        }
        if (p.unidadeNegocio > 0) {
            sql += QStringLiteral(" AND I.UNIDADENEGOCIO = :UNIDADE");
            valores.insert(QStringLiteral("UNIDADE"), p.unidadeNegocio);
        }
    }
    if (!p.imprimirTudo) {
        // Date and time are joined before comparing, so the limits apply to the moment and not to
        // each part alone. A null time counts as midnight.
        sql += QStringLiteral(" AND CAST(I.A_DATA AS DATE) + CAST(COALESCE(I.A_HORA, TIMESTAMP '1899-12-30 00:00:00') AS TIME)"
                              " BETWEEN :DE AND :ATE");
        // The limits work in whole minutes: the start drops its seconds and the end runs to the
        // last millisecond of its minute, so 08:30 to 10:15 covers 08:30:00.000 to 10:15:59.999.
        valores.insert(QStringLiteral("DE"), QDateTime(p.de.date(), QTime(p.de.time().hour(), p.de.time().minute())));
        valores.insert(QStringLiteral("ATE"),
                       QDateTime(p.ate.date(), QTime(p.ate.time().hour(), p.ate.time().minute(), 59, 999)));
    }
    if (f.soGlosados)
        sql += QStringLiteral(" AND (COALESCE(I.GLOSA, 0) <> 0 OR COALESCE(I.REPRESENTA, 0) <> 0)");
    return sql;
}

// Binds every entry of the map by name, so each key must appear as a parameter in the SQL already
// set on the statement.
void vincula(db::Statement& q, const QVariantMap& valores)
{
    for (auto it = valores.begin(); it != valores.end(); ++it)
        q.param(it.key()).setValue(it.value());
}

void leHonorarios(db::Database& banco, db::Transaction* tr, const PedidoExtrato& p, const FiltroItens& f, Periodo& per)
{
    QVariantMap v{{QStringLiteral("CODIGOINT"), p.codigocps}, {QStringLiteral("TRATAMENTO"), per.tratamento}};
    db::Statement q(banco, tr);
    // The left joins keep items whose service or doctor is not found. The specialty is the item's
    // own when it exists, else the doctor's, else '0000'.
    q.setSql(QStringLiteral(
                 "SELECT I.CODIGOAMB, I.CODIGOAMB1, I.DHE, I.PORTE, I.CODESP, I.A_MEDICOS, I.QUANTIDADE, I.VALOR, "
                 "S.A_TIPO, S.ORDEM, S.PACOTE1, S.A_NOME, M.A_NOME, COALESCE(E1.CODESP, E2.CODESP, '0000'), "
                 "I.GLOSA, I.REPRESENTA, I.JUSTIFICATIVA, I.COBRAR, I.A_DATA, COALESCE(E1.NOME, E2.NOME) "
                 "FROM INTER3 I LEFT JOIN SERVICOS S ON (S.CODIGOSERV = I.CODIGOSERV) "
                 "LEFT JOIN MEDICOS M ON (M.A_MEDICOS = I.A_MEDICOS) "
                 "LEFT JOIN ESPECIALIDADE E1 ON (E1.CODESP = I.CODESP) "
                 "LEFT JOIN ESPECIALIDADE E2 ON (E2.CODESP = M.ESPECIAL) "
                 "WHERE I.CODIGOINT = :CODIGOINT AND I.TRATAMENTO = :TRATAMENTO") +
             condicoes(p, f, v, true) +
             QStringLiteral(" ORDER BY S.ORDEM, S.A_NOME, M.ESPECIAL, I.A_MEDICOS, I.DHE, I.INTER3NO"));
    // The map is complete only now: building the SQL above also added the filter values to it.
    vincula(q, v);
    q.execute();
    while (q.next()) {
        ItemHonorario i;
        i.codigoamb = q.value(0).toString().trimmed();
        i.codigoamb1 = q.value(1).toString().trimmed();
        i.dhe = q.value(2).toString();
        i.porte = q.value(3).toString();
        i.codesp = q.value(4).toString().trimmed();
        i.medico = q.value(5).toInt();
        i.quantidade = q.value(6).toInt();
        i.valor = db::values::toCents(q.value(7));
        i.tipo = q.value(8).toString().trimmed();
        i.ordem = q.value(9).toInt();
        i.pacote1 = q.value(10).toString().trimmed();
        i.nome = q.value(11).toString().trimmed();
        i.nomeMedico = q.value(12).toString().trimmed();
        i.especialidade = q.value(13).toString().trimmed();
        i.glosa = db::values::toCents(q.value(14));
        i.representa = db::values::toCents(q.value(15));
        i.justificativa = q.value(16).toString().trimmed();
        i.cobrar = q.value(17).toString().trimmed();
        i.data = q.value(18).toDateTime().date();
        i.nomeEspecialidade = q.value(19).toString().trimmed();
        per.honorarios.push_back(std::move(i));
    }
}

void leMatMed(db::Database& banco, db::Transaction* tr, const PedidoExtrato& p, const FiltroItens& f, Periodo& per)
{
    QVariantMap v{{QStringLiteral("CODIGOINT"), p.codigocps},
                  {QStringLiteral("TRATAMENTO"), per.tratamento},
                  {QStringLiteral("CONVENIO"), per.convenio}};
    db::Statement q(banco, tr);
    // The group is the code in MATMEDCONV for this plan when not blank, else the product's own.
    // The second use of that table takes the lowest INDICE among the plan's rows with a TISS code,
    // so a row without one can supply the group but not the TISS data.
    q.setSql(QStringLiteral(
                 "SELECT I.CODIGOMM, MM.A_NOME, COALESCE(NULLIF(TRIM((SELECT FIRST 1 C.A_CODAMB FROM MATMEDCONV C "
                 "WHERE C.CONVENIO = :CONVENIO AND C.CODIGOMM = I.CODIGOMM)), ''), MM.A_CODAMB) AS GRUPO, "
                 "I.QUANTIDADE, I.VALOR, I.TOTAL, I.GLOSA, I.REPRESENTA, I.COBRAR, I.JUSTIFICATIVA, I.A_DATA, "
                 "MM.A_LABO, MM.BRASINDICE, MM.SIMPRO, I.TISS, C.INDICE, C.CODTISS, C.NOVONOME, MM.TISSBRAS, "
                 "I.REAPRESENTATISS, MM.APRESENTA "
                 "FROM INTER32 I LEFT JOIN MATMED MM ON (MM.CODIGOMM = I.CODIGOMM) "
                 "LEFT JOIN MATMEDCONV C ON (C.INDICE = (SELECT FIRST 1 X.INDICE FROM MATMEDCONV X WHERE "
                 "X.CONVENIO = :CONVENIO AND X.CODIGOMM = I.CODIGOMM AND COALESCE(TRIM(X.CODTISS), '') <> '' "
                 "ORDER BY X.INDICE)) "
                 "WHERE I.CODIGOINT = :CODIGOINT AND I.TRATAMENTO = :TRATAMENTO") +
             condicoes(p, f, v, false) +
             QStringLiteral(" ORDER BY 3, MM.A_NOME, I.INTER3NO"));
    vincula(q, v);
    q.execute();
    while (q.next()) {
        ItemMatMed i;
        i.codigomm = q.value(0).toInt();
        i.nome = q.value(1).toString().trimmed();
        i.grupo = q.value(2).toString().trimmed();
        i.quantidade = q.value(3).toInt();
        i.valor = dinheiro(q.value(4));
        i.total = db::values::toCents(q.value(5));
        i.glosa = db::values::toCents(q.value(6));
        i.representa = db::values::toCents(q.value(7));
        i.cobrar = q.value(8).toString().trimmed();
        i.justificativa = q.value(9).toString().trimmed();
        i.data = q.value(10).toDateTime().date();
        i.laboratorio = q.value(11).toString().trimmed();
        i.brasindice = q.value(12).toString().trimmed();
        i.simpro = q.value(13).isNull() ? QString() : q.value(13).toString().trimmed();
        i.autorizacao = q.value(14).toString().trimmed();
        // True only when the join found a row of the plan with a nonblank TISS code, which the
        // name column relies on to print that code in brackets.
        i.comConvenio = !q.value(15).isNull();
        i.codTiss = q.value(16).toString().trimmed();
        i.novoNome = q.value(17).toString().trimmed();
        i.tissBras = q.value(18).toString().trimmed();
        i.reapresentaTiss = q.value(19).toString().trimmed();
        i.apresenta = q.value(20).toString().trimmed();
        per.matMed.push_back(std::move(i));
    }
}

}  // namespace WS_UNIDADE
}  // namespace

std::vector<Periodo> LePeriodos(db::Database& banco, db::Transaction* tr, const PedidoExtrato& pedido,
                                const FiltroItens& filtro)
{
    namespace u = WS_UNIDADE;
    std::vector<Periodo> periodos;
    // With no period the list would become "IN ()", which is not valid SQL, so the empty result is
    // returned first.
    if (pedido.periodos.isEmpty())
        return periodos;
    QStringList chaves;
    QVariantMap v{{QStringLiteral("CODIGOCPS"), pedido.codigocps}};
    // Each period gets its own parameter: two periods produce ":P0, :P1".
    for (int i = 0; i < pedido.periodos.size(); ++i) {
        const QString nome = QStringLiteral("P%1").arg(i);
        chaves << u':' + nome;
        v.insert(nome, pedido.periodos.at(i));
    }
    db::Statement q(banco, tr);
    q.setSql(QStringLiteral("SELECT P.INTER2NO, P.TRATAMENTO, P.CONVENIO, P.PARCELA, T.NOME, T.TIPO, P.A_VIA, P.TIPOGUIA, "
                            "P.RAT, P.RAT_COD, P.MOTIVOALTA, P.A_DATA, P.A_HORA, P.A_DATAFIM, P.A_HORAFIM, P.DESCONTO "
                            "FROM INTER2 P LEFT JOIN TRATAMENTO T ON (T.TRATAMENTO = P.TRATAMENTO) "
                            "WHERE P.CODIGOINT = :CODIGOCPS AND P.INTER2NO IN (") +
             chaves.join(QStringLiteral(", ")) + QStringLiteral(") ORDER BY P.A_DATA, P.A_HORA, P.A_VIA"));
    u::vincula(q, v);
    q.execute();
    while (q.next()) {
        Periodo p;
        p.inter2no = q.value(0).toInt();
        p.tratamento = q.value(1).toInt();
        p.convenio = q.value(2).toInt();
        p.parcela = q.value(3).toInt();
        p.nome = q.value(4).toString().trimmed();
        p.tipoTratamento = q.value(5).toString().trimmed();
        p.via = q.value(6).toString().trimmed();
        p.tipoGuia = q.value(7).toString().trimmed();
        p.rat = q.value(8).toString().trimmed();
        p.ratCod = q.value(9).toString().trimmed();
        p.motivoAlta = q.value(10).toString().trimmed();
        p.inicio = u::momento(q.value(11), q.value(12));
        p.fim = u::momento(q.value(13), q.value(14));
        p.desconto = db::values::toCents(q.value(15));
        periodos.push_back(std::move(p));
    }
    // Nulls sort last, so the first row is the period's own justification when there is one, and
    // the account's otherwise. One statement serves all periods with new values each time.
    db::Statement justificativa(banco, tr);
    justificativa.setSql(QStringLiteral("SELECT JUSTIFICATIVA FROM REPRESENTA1 WHERE INDICE1 = :CODIGOCPS "
                                        "AND (TRATAMENTO = :TRATAMENTO OR TRATAMENTO IS NULL) ORDER BY TRATAMENTO NULLS LAST"));
    // By reference, since the justification and the items are stored in the elements being
    // returned.
    for (Periodo& p : periodos) {
        justificativa.param(QStringLiteral("CODIGOCPS")).setValue(pedido.codigocps);
        justificativa.param(QStringLiteral("TRATAMENTO")).setValue(p.tratamento);
        justificativa.execute();
        if (justificativa.next())
            p.justificativa = justificativa.value(0).toString().trimmed();
        // Closes the cursor, of which at most one row was read, before the next period executes
        // the statement again.
        justificativa.close();
        // Items are matched by stay and treatment, not by INTER2NO; the period's treatment and
        // plan must therefore be filled in already.
        u::leHonorarios(banco, tr, pedido, filtro, p);
        u::leMatMed(banco, tr, pedido, filtro, p);
    }
    return periodos;
}

}  // namespace extrato
