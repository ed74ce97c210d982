/*
 * Turns the search criteria into two lines of SQL and a set of named values, without touching the
 * database. MontaFiltroCPS goes through the criteria in turn and hands each active one to a
 * Montagem, which gathers conditions and values and joins them with AND at the end. What the user
 * enters goes in as parameters and not as SQL text. The first entry that should be a number and is
 * not stops the work, and the result then carries only the error message.
 */
#include "billing/extratos/xFiltroCPSConsulta.h"

#include "core/xRotinasTexto.h"

namespace extrato {
namespace {

const QString kApenasNumeros = QStringLiteral("Informe apenas números");

// The open and closed bill conditions: a period account (types 3 and 9) is billed by its
// periods (INTER2.FATURANO), any other by the attendance (CPS1.FATURA).
const QString kContaPeriodos = QStringLiteral("CPS1.CODIGOPLA IN (3, 9)");

// Accepts a whole number with blanks around it. Empty text or "12a" returns false and leaves valor
// at 0, so the caller must test the result before using the number.
bool inteiro(const QString& texto, qint64& valor)
{
    bool ok = false;
    valor = texto.trimmed().toLongLong(&ok);
    return ok;
}

class Montagem {
public:
    void condicao(const QString& texto) { linhas_ << texto; }
    // Stores the value and returns the placeholder, for example ":guia". The returned text may
    // appear several times in a condition, but a name must serve one value only, because a second
    // insert under it replaces the first.
    QString parametro(const QString& nome, const QVariant& valor)
    {
        r.valores.insert(nome, valor);
        return QLatin1Char(':') + nome;
    }
    // For 1 to 31 January the test is from 1 January 00:00 to before 1 February 00:00, so an entry
    // at 23:59 on the 31st is found. The name yields two parameters, such as saida1 and saida2. A
    // period whose end lies before its start matches nothing.
    void entre(const QString& coluna, const QString& nome, const QDate& de, const QDate& ate)
    {
        // Both bounds whole days: up to the start of the day after the last one.
        condicao(QStringLiteral("%1 >= %2 AND %1 < %3")
                     .arg(coluna, parametro(nome + QLatin1Char('1'), QDateTime(de, QTime(0, 0))),
                          parametro(nome + QLatin1Char('2'), QDateTime(ate.addDays(1), QTime(0, 0)))));
    }
    ConsultaFiltroCPS fim()
    {
        r.linha2 = QStringLiteral("WHERE (1 = 1)");
        // The parentheses keep a condition containing OR together; without them the AND of its
        // neighbours would bind first and let unwanted rows in.
        for (const QString& l : linhas_)
            r.linha3 += QStringLiteral(" AND (%1)").arg(l);
        r.linha3 = r.linha3.trimmed();
        return r;
    }
    ConsultaFiltroCPS falha()
    {
        // A fresh result, so the conditions and values gathered so far do not reach the caller.
        ConsultaFiltroCPS e;
        e.erro = kApenasNumeros;
        return e;
    }

private:
    QStringList linhas_;
    ConsultaFiltroCPS r;
};

}  // namespace

ConsultaFiltroCPS MontaFiltroCPS(const CriteriosFiltroCPS& c)
{
    Montagem m;
    qint64 n = 0;
    if (!c.todosConvenios && !c.convenio.trimmed().isEmpty()) {
        if (!inteiro(c.convenio, n))
            return m.falha();
        m.condicao(QStringLiteral("CPS1.CONVENIO = ") + m.parametro(QStringLiteral("convenio"), n));
    }
    if (!c.guia.trimmed().isEmpty())
        m.condicao(QStringLiteral("CPS1.A_GUIA = ") + m.parametro(QStringLiteral("guia"), c.guia.trimmed()));
    // The typed text decides whether the condition exists, but the key is what gets bound.
    if (!c.medico.trimmed().isEmpty())
        m.condicao(QStringLiteral("CPS1.MEDRESP = ") + m.parametro(QStringLiteral("medico"), c.medicoChave));
    if (c.atendimento)
        m.entre(QStringLiteral("CPS1.A_DATAFAT"), QStringLiteral("atendimento"), c.atendimento1, c.atendimento2);
    if (c.porFatura)
        m.entre(QStringLiteral("CPS1.A_DATA"), QStringLiteral("datafatura"), c.fatura1, c.fatura2);
    if (c.saida)
        m.entre(QStringLiteral("CPS1.DATASAIDA"), QStringLiteral("saida"), c.saida1, c.saida2);
    if (c.tipo)
        m.condicao(QStringLiteral("CPS1.CODIGOPLA = ") + m.parametro(QStringLiteral("tipo"), c.tipoChave));
    // The position in the list is sent as text: "Pendente", the second entry, looks for '1'.
    if (c.situacao)
        m.condicao(QStringLiteral("CPS1.A_SITUACAO = ") +
                   m.parametro(QStringLiteral("situacao"), QString::number(c.situacaoIndice)));
    if (c.somenteUsuario) {
        const QString u = m.parametro(QStringLiteral("usuario"), c.usuario);
        m.condicao(QStringLiteral("CPS1.CODIGO = %1 OR CPS1.A_CODIGO1 = %1").arg(u));
    }
    // If both flags are set, open wins. NOT applies to the whole IN test and binds before AND, so
    // each account goes down one branch. One matching period is enough: an account of type 3 with
    // one period at 0 and another at 812 is found as open and also as closed.
    if (c.abertos || c.fechados) {
        const QString op = c.abertos ? QStringLiteral("= 0") : QStringLiteral("> 0");
        m.condicao(QStringLiteral("(NOT %1 AND CPS1.FATURA %2) OR (%1 AND EXISTS (SELECT 1 FROM INTER2 "
                                  "WHERE INTER2.CODIGOINT = CPS1.CODIGOCPS AND INTER2.FATURANO %2))")
                       .arg(kContaPeriodos, op));
    }
    if (c.propria)
        m.condicao(QStringLiteral("CPS1.A_SITUACAO <> '4'"));
    // NULL is tested apart because a comparison with '0' is not true for it.
    if (c.semConferencia)
        m.condicao(QStringLiteral("CPS1.CONFERIDO = '0' OR CPS1.CONFERIDO IS NULL"));
    if (c.semCID)
        m.condicao(QStringLiteral("CPS1.A_CID IS NULL OR CPS1.PRINCIPAL IS NULL OR CPS1.ESPECIALIDADE IS NULL"));
    if (c.semAutorizacao)
        m.condicao(QStringLiteral("CPS1.AUTORIZA IS NULL"));
    if (c.especialidade)
        m.condicao(QStringLiteral("CPS1.ESPECIALIDADE = ") +
                   m.parametro(QStringLiteral("especialidade"), c.especialidadeChave));
    if (c.dayHospital)
        m.condicao(QStringLiteral("CPS1.DAYHOSPITAL = '1'"));
    if (c.depto)
        // The list starts with user 0, so that a department without users keeps its rows.
        m.condicao(QStringLiteral("CPS1.CODIGO = 0 OR CPS1.CODIGO IN (SELECT USUARIOS.CODIGO FROM USUARIOS "
                                  "WHERE USUARIOS.DEPTO = %1)")
                       .arg(m.parametro(QStringLiteral("depto"), c.deptoChave)));
    // The number is looked for both on the attendance and on its periods, whatever the account
    // type, with one parameter serving both places.
    if (!c.fatura.trimmed().isEmpty()) {
        if (!inteiro(c.fatura, n))
            return m.falha();
        const QString f = m.parametro(QStringLiteral("fatura"), n);
        m.condicao(QStringLiteral("CPS1.FATURA = %1 OR EXISTS (SELECT 1 FROM INTER2 WHERE INTER2.CODIGOINT = "
                                  "CPS1.CODIGOCPS AND INTER2.FATURANO = %1)")
                       .arg(f));
    }
    // Finds attendances without items and also those where at least one item has no code, even if
    // the others have one.
    if (c.semLancamento)
        m.condicao(QStringLiteral("NOT EXISTS (SELECT 1 FROM CPS2 WHERE CPS2.CODIGOCPS2 = CPS1.CODIGOCPS) OR "
                                  "EXISTS (SELECT 1 FROM CPS2 WHERE CPS2.CODIGOCPS2 = CPS1.CODIGOCPS AND "
                                  "CPS2.CODIGOAMB IS NULL)"));
    const QString p1 = SoDigitos(c.procedimento1);
    const QString p2 = SoDigitos(c.procedimento2);
    if (!p1.isEmpty() || !p2.isEmpty()) {
        const QString de = p1;
        // With only the first box filled, both ends are the same and the search is for that single
        // code.
        const QString ate = p2.isEmpty() ? p1 : p2;
        // The short form looks in both CPS2 and INTER3. The codes are bound as text, which keeps
        // leading zeros.
        if (!c.dezDigitos) {
            const QString a = m.parametro(QStringLiteral("procedimento1"), de);
            const QString b = m.parametro(QStringLiteral("procedimento2"), ate);
            m.condicao(QStringLiteral("EXISTS (SELECT 1 FROM CPS2 WHERE CPS2.CODIGOCPS2 = CPS1.CODIGOCPS AND "
                                      "CPS2.CODIGOAMB BETWEEN %1 AND %2) OR EXISTS (SELECT 1 FROM INTER3 WHERE "
                                      "INTER3.CODIGOINT = CPS1.CODIGOCPS AND INTER3.CODIGOAMB BETWEEN %1 AND %2)")
                           .arg(a, b));
        } else {
            // A ten-digit code is split into group and code: 0412345678 gives "04" and "12345678".
            // Each part is compared within its own range, both on the same CPS2 row, and INTER3 is
            // not searched.
            const QString g1 = m.parametro(QStringLiteral("grupo1"), de.left(2));
            const QString g2 = m.parametro(QStringLiteral("grupo2"), ate.left(2));
            const QString a = m.parametro(QStringLiteral("procedimento1"), de.mid(2, 8));
            const QString b = m.parametro(QStringLiteral("procedimento2"), ate.mid(2, 8));
            m.condicao(QStringLiteral("EXISTS (SELECT 1 FROM CPS2 WHERE CPS2.CODIGOCPS2 = CPS1.CODIGOCPS AND "
                                      "CPS2.GRUPOSUS BETWEEN %1 AND %2 AND CPS2.CODIGOAMB BETWEEN %3 AND %4)")
                           .arg(g1, g2, a, b));
        }
    }
    if (c.porCPS) {
        QStringList nomes;
        QList<qint64> vistos;
        // Empty parts and repeats are dropped: "12, 12,,7" binds cps1 = 12 and cps2 = 7. One part
        // that is not a number rejects the whole search.
        for (const QString& parte : c.listaCPS.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (parte.trimmed().isEmpty())
                continue;
            if (!inteiro(parte, n))
                return m.falha();
            if (vistos.contains(n))
                continue;
            vistos << n;
            // The number was just added to vistos, so the names start at cps1 and run without
            // gaps.
            nomes << m.parametro(QStringLiteral("cps%1").arg(vistos.size()), n);
        }
        // No key listed selects nothing rather than everything.
        m.condicao(nomes.isEmpty() ? QStringLiteral("1 = 0")
                                   : QStringLiteral("CPS1.CODIGOCPS IN (%1)").arg(nomes.join(QStringLiteral(", "))));
    }
    return m.fim();
}

}  // namespace extrato
