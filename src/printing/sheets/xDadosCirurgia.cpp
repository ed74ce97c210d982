/*
 * Reads surgery notes, procedures, materials and team members, and turns their coded columns into
 * the texts the surgery reports print. The queries go through LinhaFicha and LinhasFicha of the
 * attendance sheets' data code, so rows arrive as maps keyed by upper-case column names. The
 * caption functions touch no database: they take one stored value and give an empty text for a
 * code outside their table, except the billing line, which has a default. Nothing is kept between
 * calls, so they can be called in any order.
 */
#include "printing/sheets/xDadosCirurgia.h"

#include "printing/sheets/xDadosFicha.h"

namespace {
namespace WS_UNIDADE {

// The trailing space matters, because the callers append their WHERE clause directly. The LEFT
// JOIN keeps a note whose treatment row is absent, with NOME and A_CODAMB null.
const QString kNotasCirurgia = QStringLiteral(
    "SELECT NOTASALA1.*, TRATAMENTO.NOME, TRATAMENTO.A_CODAMB FROM NOTASALA1 "
    "LEFT JOIN TRATAMENTO ON (NOTASALA1.TRATAMENTO = TRATAMENTO.TRATAMENTO) ");

}  // namespace WS_UNIDADE
}  // namespace

QList<QVariantMap> NotasCirurgia(int numero, int codigoint)
{
    // A positive `numero` wins and `codigoint` is then ignored; zero or a negative number falls
    // through to the attendance's notes.
    if (numero > 0)
        return LinhasFicha(WS_UNIDADE::kNotasCirurgia + QStringLiteral("WHERE NOTASALA1.NUMERO = :NUMERO"),
                           {{QStringLiteral("NUMERO"), numero}});
    return LinhasFicha(WS_UNIDADE::kNotasCirurgia +
                           QStringLiteral("WHERE NOTASALA1.CODIGOINT = :CODIGOINT ORDER BY NOTASALA1.NUMERO"),
                       {{QStringLiteral("CODIGOINT"), codigoint}});
}

QString DuracaoCirurgia(const QDateTime& inicio, const QDateTime& fim)
{
    if (!inicio.isValid() || !fim.isValid())
        return QStringLiteral("00:00");
    // Only the times of day are compared, so the result stays below 24 hours whatever the two
    // dates are. From 22:30 to 01:15 the difference is -76500 seconds; adding 86400 gives 9900,
    // printed as "02:45". Leftover seconds are cut, not rounded.
    int segundos = inicio.time().secsTo(fim.time());
    if (segundos < 0)
        segundos += 24 * 3600;
    return QTime(0, 0).addSecs(segundos).toString(QStringLiteral("hh:mm"));
}

QString TipoAnestesiaCirurgia(const QString& codigo, bool curto)
{
    // Both tables must keep the same order and length, since one index serves the two forms. Codes
    // count from 1, so "2" reads entry 1: "Geral com Bloqueio" or "Geral c/Bloqueio".
    static const char* const longos[] = {"Geral", "Geral com Bloqueio", "Bloqueio com Sedação", "Bloqueio", "Local", "Outros"};
    static const char* const curtos[] = {"Geral", "Geral c/Bloqueio", "Bloqueio c/Sedação", "Bloqueio", "Local", "Outros"};
    bool ok = false;
    const int i = codigo.trimmed().toInt(&ok);
    if (!ok || i < 1 || i > 6)
        return {};
    return QString::fromUtf8(curto ? curtos[i - 1] : longos[i - 1]);
}

QString TipoCirurgia(const QString& codigo)
{
    if (codigo.trimmed() == QLatin1String("1"))
        return QStringLiteral("Eletivo");
    if (codigo.trimmed() == QLatin1String("2"))
        return QStringLiteral("Emergência");
    return {};
}

QString PotencialCirurgico(const QVariant& estado)
{
    static const char* const classes[] = {"Limpa", "Potencialmente Contaminada", "Contaminada", "Infectada"};
    bool ok = false;
    const int i = estado.toInt(&ok);
    // Classes count from 0 here, unlike the anaesthesia codes. The null test keeps an unset column
    // from being taken for class 0, "Limpa".
    if (estado.isNull() || !ok || i < 0 || i > 3)
        return {};
    return QString::fromLatin1(classes[i]);
}

QString CobrancaCirurgia(const QString& tipo)
{
    // Anything but "C", an empty value included, prints as the hospital's billing.
    return tipo.trimmed() == QLatin1String("C") ? QStringLiteral("TipoCobrança: Cooperativa")
                                                : QStringLiteral("TipoCobrança: Hospital");
}

QString MembroEquipeCirurgia(const QVariant& medico, bool codigoConselho)
{
    // An unset member is answered before the query, so the reports can pass the team columns as
    // they are.
    if (medico.isNull() || medico.toInt() <= 0)
        return {};
    const QVariantMap m = LinhaFicha(QStringLiteral("SELECT MEDICOS.A_NOME, MEDICOS.A_CREMEB, MEDICOS.UFCREMEB, "
                                                    "TISS12.CODIGO, TISS12.DESCRICAO FROM MEDICOS "
                                                    "LEFT JOIN TISS12 ON (TISS12.CODIGO = MEDICOS.TIPOCONSELHO) "
                                                    "WHERE MEDICOS.A_MEDICOS = :A_MEDICOS"),
                                     {{QStringLiteral("A_MEDICOS"), medico}});
    if (m.isEmpty())
        return {};
    QString conselho = m.value(codigoConselho ? QStringLiteral("CODIGO") : QStringLiteral("DESCRICAO")).toString().trimmed();
    // Covers both a professional without a council kind (the LEFT JOIN gives nulls) and a blank
    // text in the chosen column. The line then reads like "NAME, CRM: 1234/BA".
    if (conselho.isEmpty())
        conselho = QStringLiteral("CRM");
    return m.value(QStringLiteral("A_NOME")).toString() + QStringLiteral(", ") + conselho + QStringLiteral(": ") +
           m.value(QStringLiteral("A_CREMEB")).toString() + QStringLiteral("/") + m.value(QStringLiteral("UFCREMEB")).toString();
}

QStringList ProcedimentosCirurgia(int codigoint)
{
    QStringList r;
    for (const QVariantMap& l :
         LinhasFicha(QStringLiteral("SELECT SERVICOS.GRUPOSUS, SERVICOS.A_CODAMB, SERVICOS.A_NOME, SERVICOS.A_TIPO, CPS2.CID "
                                    "FROM CPS2 INNER JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS2.CODIGOSERV) "
                                    "WHERE CPS2.CODIGOCPS2 = :CODIGOCPS AND (CPS2.GRAUPARTICIPACAO IS NULL "
                                    "OR TRIM(CPS2.GRAUPARTICIPACAO) = '') ORDER BY CPS2.INDICE"),
                     {{QStringLiteral("CODIGOCPS"), codigoint}})) {
        // The type is compared after trimming, so a blank-padded "C" still counts.
        if (l.value(QStringLiteral("A_TIPO")).toString().trimmed() != QLatin1String("C"))
            continue;
        // The group and the code are joined with no separator: "04" and "123" print as "04123 -
        // NAME", followed by ", CID:K35" when the item has that CID.
        QString linha = l.value(QStringLiteral("GRUPOSUS")).toString() + l.value(QStringLiteral("A_CODAMB")).toString() +
                        QStringLiteral(" - ") + l.value(QStringLiteral("A_NOME")).toString();
        const QString cid = l.value(QStringLiteral("CID")).toString().trimmed();
        if (!cid.isEmpty())
            linha += QStringLiteral(", CID:") + cid;
        r << linha;
    }
    return r;
}

QList<MaterialCirurgia> MateriaisCirurgia(int codigoint, const QVariant& tratamento)
{
    QList<MaterialCirurgia> r;
    // The grouping gives one entry per product: two rows of 2 and 3 units become a single 5. A
    // null `tratamento` matches no row, as SQL equality with NULL is not true, and the list comes
    // back empty.
    for (const QVariantMap& l :
         LinhasFicha(QStringLiteral("SELECT INTER32.CODIGOMM, MATMED.A_NOME, SUM(INTER32.QUANTIDADE) AS QUANTIDADE "
                                    "FROM INTER32 INNER JOIN MATMED ON (MATMED.CODIGOMM = INTER32.CODIGOMM) "
                                    "WHERE INTER32.CODIGOINT = :CODIGOINT AND INTER32.TRATAMENTO = :TRATAMENTO "
                                    "GROUP BY INTER32.CODIGOMM, MATMED.A_NOME ORDER BY INTER32.CODIGOMM"),
                     {{QStringLiteral("CODIGOINT"), codigoint}, {QStringLiteral("TRATAMENTO"), tratamento}}))
        r.append({l.value(QStringLiteral("CODIGOMM")).toInt(), l.value(QStringLiteral("A_NOME")).toString(),
                  l.value(QStringLiteral("QUANTIDADE")).toDouble()});
    return r;
}
