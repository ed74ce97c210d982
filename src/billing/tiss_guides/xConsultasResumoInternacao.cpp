/*
 * Writes the SQL of the hospital stay summary and binds its parameters, one function for each
 * list: periods, items, materials, OPM and team. Each closes the dataset it is given, replaces its
 * text and sets the values, but leaves opening it to the caller. The helpers above them produce
 * the WHERE fragments from the user's choices, and the binding must follow the same choices, since
 * a parameter exists only when its fragment was written.
 */
#include "billing/tiss_guides/xConsultasResumoInternacao.h"

#include <QStringList>

#include "platform/db/DataSet.h"

namespace {
namespace WS_UNIDADE {

// ":P0, :P1 …" for the periods; no period selects nothing.
QString periodos(const EscolhasResumoInternacao& e)
{
    // IN (NULL) matches no row and is still valid SQL, whereas an empty list would be a syntax
    // error.
    if (e.periodos.isEmpty())
        return QStringLiteral("NULL");
    QStringList p;
    // Two periods give ":P0, :P1". The numbering has to match the loops that bind P0, P1 and so
    // on.
    for (int i = 0; i < e.periodos.size(); ++i)
        p << QStringLiteral(":P%1").arg(i);
    return p.join(QStringLiteral(", "));
}

// The items of the ticked periods of the stay (by the period's treatment).
QString dosPeriodos(const QString& alias, const EscolhasResumoInternacao& e)
{
    // Items are tied to a period through its treatment, not its number. If periods 1 and 2 share
    // treatment 5, ticking only period 1 brings in the stay's items of treatment 5 from both.
    return QStringLiteral("%1.CODIGOINT = :CODIGOINT AND %1.TRATAMENTO IN (SELECT P.TRATAMENTO FROM INTER2 P WHERE "
                          "P.CODIGOINT = :CODIGOINT AND P.INTER2NO IN (%2))")
        .arg(alias, periodos(e));
}

QString cobranca(const QString& alias, CobrancaResumo c)
{
    switch (c) {
    case CobrancaResumo::Sim:
        return QStringLiteral(" AND (%1.COBRAR = 'S' OR %1.COBRAR IS NULL)").arg(alias);
    case CobrancaResumo::Nao:
        return QStringLiteral(" AND %1.COBRAR = 'N'").arg(alias);
    case CobrancaResumo::Honorario:
        return QStringLiteral(" AND %1.COBRAR = 'H'").arg(alias);
    case CobrancaResumo::Bloqueado:
        return QStringLiteral(" AND %1.COBRAR = 'B'").arg(alias);
    case CobrancaResumo::SimHonorario:
        return QStringLiteral(" AND %1.COBRAR IN ('S', 'H')").arg(alias);
    case CobrancaResumo::Todos:
        break;
    }
    return {};
}

QString intervalo(const QString& alias, const EscolhasResumoInternacao& e)
{
    if (e.imprimirTudo)
        return {};
    // Date and time are joined into one moment before comparing, so a range from 22:00 to 06:00
    // the next day works. Both ends are included, and an item lacking its date or hour is left
    // out.
    return QStringLiteral(" AND CAST(%1.A_DATA AS DATE) + CAST(%1.A_HORA AS TIME) BETWEEN :INICIO AND :FIM").arg(alias);
}

// Binds what dosPeriodos and intervalo wrote, so it fits only queries that use both. INICIO and
// FIM are skipped when everything is printed, as the SQL does not contain them then.
void liga(db::DataSet& ds, const EscolhasResumoInternacao& e)
{
    ds.param(QStringLiteral("CODIGOINT")).setValue(e.codigocps);
    for (int i = 0; i < e.periodos.size(); ++i)
        ds.param(QStringLiteral("P%1").arg(i)).setValue(e.periodos.at(i));
    if (!e.imprimirTudo) {
        ds.param(QStringLiteral("INICIO")).setValue(e.inicio);
        // The end's minute is taken whole.
        QDateTime fim = e.fim;
        // An end of 10:30:15 becomes 10:30:59, which keeps items launched later in that minute.
        // The change is made on a copy, so the caller's choices stay as they were.
        fim.setTime(QTime(fim.time().hour(), fim.time().minute(), 59));
        ds.param(QStringLiteral("FIM")).setValue(fim);
    }
}

}  // namespace WS_UNIDADE
}  // namespace

// Takes the ticked periods by number, whatever the charge, type and interval choices say. It binds
// its own parameters because liga would also set INICIO and FIM, which this text does not have.
void ConsultaPeriodosResumo(db::DataSet& ds, const EscolhasResumoInternacao& e)
{
    using namespace WS_UNIDADE;
    ds.close();
    ds.sql().setLines({
        QStringLiteral("SELECT I.CODIGOINT, I.TRATAMENTO, I.CONVENIO, I.A_VIA, I.A_DATA, I.A_HORA, I.A_VALOR1, I.TOTAL,"),
        QStringLiteral("  T.NOME, T.TIPO, I.A_DATAFIM, I.A_HORAFIM, I.A_ENVIO, I.DOCUMENTOS, I.A_DATADIA, I.FATURA, I.CODIGO,"),
        QStringLiteral("  I.INTER2NO, I.A_VALOR, I.PARCELA, I.MOTIVOALTA, I.A_GLOSA, I.MARCADO, I.TIPOGUIA, I.A_GUIA,"),
        QStringLiteral("  I.TIPOALTATISS, I.TIPOFATURAMENTO_TISS"),
        QStringLiteral("FROM INTER2 I LEFT JOIN TRATAMENTO T ON T.TRATAMENTO = I.TRATAMENTO"),
        QStringLiteral("WHERE I.CODIGOINT = :CODIGOINT AND I.INTER2NO IN (%1)").arg(periodos(e)),
        QStringLiteral("ORDER BY I.A_DATA, I.A_HORA, I.A_VIA"),
    });
    ds.param(QStringLiteral("CODIGOINT")).setValue(e.codigocps);
    for (int i = 0; i < e.periodos.size(); ++i)
        ds.param(QStringLiteral("P%1").arg(i)).setValue(e.periodos.at(i));
}

void ConsultaItensResumo(db::DataSet& ds, const EscolhasResumoInternacao& e)
{
    using namespace WS_UNIDADE;
    ds.close();
    QString tipos;
    // Each unticked kind adds one exclusion: with kinds 0 and 2 off, the text gains conditions on
    // :TIPO0 and :TIPO2. The last kind is not tested, so its tick has no effect on this query.
    // Once any kind is excluded, services without an A_TIPO drop out as well.
    for (int i = 0; i < kTiposConta - 1; ++i)
        if (!e.tipos[i])
            tipos += QStringLiteral(" AND S.A_TIPO <> :TIPO%1").arg(i);
    // A blank VIA is turned into NULL before the cast, since an empty string cannot be converted
    // to a number.
    ds.sql().setLines({
        QStringLiteral("SELECT I.INTER3NO, I.CODIGOINT, I.TRATAMENTO, I.A_DATA, I.A_HORA, I.HORAFINAL, I.CODIGOAMB,"),
        QStringLiteral("  I.CODIGOAMB1, I.QUANTIDADE, I.DHE, I.A_MEDICOS, I.PORTE, I.TECNICA, I.VALOR, I.GRAUPARTICIPACAO,"),
        QStringLiteral("  I.CODIGOSERV, I.CODESP, S.TABELA, S.TABPADRAOTISS, S.A_NOME, S.A_TIPO, S.APELIDO, S.PACOTE1,"),
        QStringLiteral("  S.ORDEM, M.ESPECIAL, M.A_NOME AS A_NOME1, I.A_FILME, I.COBRAR,"),
        QStringLiteral("  CAST(NULLIF(TRIM(I.VIA), '') AS SMALLINT) AS VIA"),
        QStringLiteral("FROM INTER3 I JOIN SERVICOS S ON S.CODIGOSERV = I.CODIGOSERV"),
        QStringLiteral("LEFT JOIN MEDICOS M ON M.A_MEDICOS = I.A_MEDICOS"),
        QStringLiteral("WHERE ") + dosPeriodos(QStringLiteral("I"), e) + tipos + cobranca(QStringLiteral("I"), e.cobranca)
            + intervalo(QStringLiteral("I"), e),
        QStringLiteral("ORDER BY S.ORDEM, S.A_NOME, M.ESPECIAL, I.A_MEDICOS, I.DHE"),
    });
    liga(ds, e);
    // Must repeat the condition of the loop that wrote the exclusions, so that exactly the :TIPO
    // parameters present in the text are bound.
    for (int i = 0; i < kTiposConta - 1; ++i)
        if (!e.tipos[i])
            ds.param(QStringLiteral("TIPO%1").arg(i)).setValue(QString(LetraTipoConta(i)));
}

// Applies the period, charge and interval choices to the stay's materials; the ticked kinds play
// no part, as the query does not read the service table.
void ConsultaMateriaisResumo(db::DataSet& ds, const EscolhasResumoInternacao& e)
{
    using namespace WS_UNIDADE;
    ds.close();
    ds.sql().setLines({
        QStringLiteral("SELECT I.INTER3NO, I.CODIGOINT, I.TRATAMENTO, I.A_DATA, I.A_HORA, I.CODIGOMM, I.QUANTIDADE, I.VALOR,"),
        QStringLiteral("  I.CODIGO, I.TOTAL, M.A_NOME, M.A_CODAMB, M.A_LABO, I.LIQUIDO"),
        QStringLiteral("FROM INTER32 I JOIN MATMED M ON M.CODIGOMM = I.CODIGOMM"),
        QStringLiteral("WHERE ") + dosPeriodos(QStringLiteral("I"), e) + cobranca(QStringLiteral("I"), e.cobranca)
            + intervalo(QStringLiteral("I"), e),
        QStringLiteral("ORDER BY M.A_CODAMB, M.A_NOME"),
    });
    liga(ds, e);
}

// Lists materials under the two fixed A_CODAMB codes only. The charge choice in e is ignored: rows
// marked 'S' or without a mark are taken whatever it says.
void ConsultaOPMResumo(db::DataSet& ds, const EscolhasResumoInternacao& e, int primeiros)
{
    using namespace WS_UNIDADE;
    ds.close();
    // A limit of 5 puts "FIRST 5 " before the columns and keeps the first five in the sorted
    // order; zero or a negative number lists them all.
    const QString limite = primeiros > 0 ? QStringLiteral("FIRST %1 ").arg(primeiros) : QString();
    ds.sql().setLines({
        QStringLiteral("SELECT ") + limite + QStringLiteral("I.CODIGOMM, I.QUANTIDADE, I.VALOR, I.TOTAL, M.A_NOME, M.A_CODAMB, I.LIQUIDO"),
        QStringLiteral("FROM INTER32 I JOIN MATMED M ON M.CODIGOMM = I.CODIGOMM"),
        QStringLiteral("WHERE ") + dosPeriodos(QStringLiteral("I"), e),
        intervalo(QStringLiteral("I"), e),
        QStringLiteral("AND (I.COBRAR = 'S' OR I.COBRAR IS NULL) AND M.A_CODAMB IN ('72000008', '72000000')"),
        QStringLiteral("ORDER BY M.A_CODAMB, M.A_NOME"),
    });
    liga(ds, e);
}

// Lists the professionals behind the stay's items, either item by item or once each. The periods
// apply, but the interval and charge choices in e do not; charging is narrowed by somenteCobrados
// instead.
void ConsultaEquipeResumo(db::DataSet& ds, const EscolhasResumoInternacao& e, const OpcoesEquipeResumo& o)
{
    using namespace WS_UNIDADE;
    ds.close();
    // One string serves both the SELECT and the GROUP BY, so a column added here reaches both and
    // the grouped form stays valid.
    QString colunas = QStringLiteral("I.A_MEDICOS, I.GRAUPARTICIPACAO, M.A_NOME, M.A_CPF, M.TIPOCONSELHO, M.A_CREMEB, "
                                     "M.UFCREMEB, M.UNIMED");
    // With the specialty included, a professional who acted under two of them gets two lines even
    // when duplicates are removed.
    if (o.comEspecialidade)
        colunas += QStringLiteral(", I.CODESP");
    QString selecao = (o.itemAItem ? QStringLiteral("SELECT ") : QStringLiteral("SELECT DISTINCT ")) + colunas;
    QString agrupa;
    QString ordem = QStringLiteral("ORDER BY I.GRAUPARTICIPACAO, M.A_NOME");
    if (o.ordemDosItens) {
        if (o.itemAItem) {
            ordem = QStringLiteral("ORDER BY S.ORDEM, S.A_NOME, M.ESPECIAL, I.A_MEDICOS");
        } else {
            // One line per professional (and degree) as DISTINCT gives, in the order of the
            // first item each one has.
            selecao = QStringLiteral("SELECT ") + colunas;
            agrupa = QStringLiteral("GROUP BY ") + colunas;
            // Each MIN is taken separately: a professional with items (ORDEM 1, "Z") and (ORDEM 2,
            // "A") is sorted as (1, "A").
            ordem = QStringLiteral("ORDER BY MIN(S.ORDEM), MIN(S.A_NOME), MIN(M.ESPECIAL), MIN(I.A_MEDICOS)");
        }
    }
    // Professionals without a CPF are left out, as are items of the five listed service types.
    // With somenteCobrados an item needs a stored 'S', so one without a mark does not count. The
    // grouping line stays empty unless the grouped form was chosen.
    ds.sql().setLines({
        selecao,
        QStringLiteral("FROM INTER3 I JOIN MEDICOS M ON M.A_MEDICOS = I.A_MEDICOS"),
        QStringLiteral("JOIN SERVICOS S ON S.CODIGOSERV = I.CODIGOSERV"),
        QStringLiteral("WHERE I.CODIGOINT = :CODIGOINT AND M.A_CPF IS NOT NULL AND ") + dosPeriodos(QStringLiteral("I"), e),
        QStringLiteral("AND S.A_TIPO NOT IN ('T', 'D', 'N', 'A', 'G')")
            + (o.somenteCobrados ? QStringLiteral(" AND I.COBRAR = 'S'") : QString()),
        agrupa,
        ordem,
    });
    // Bound here and not through liga, because this text has no INICIO or FIM. CODIGOINT occurs
    // several times in it but is set once, by name.
    ds.param(QStringLiteral("CODIGOINT")).setValue(e.codigocps);
    for (int i = 0; i < e.periodos.size(); ++i)
        ds.param(QStringLiteral("P%1").arg(i)).setValue(e.periodos.at(i));
}
