// Saving the attendance: the bed history (INTER4) and the bed table (LEITOS) kept in step
// with the admission, a discharge and a cleared discharge, inside the save's unit of work.
#include "data/atendimento/xRegrasAtendimentoComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPSGravacao.h"

namespace gravacao {
namespace {

// A query of the main database, its values bound, executed.
void consulta(db::Statement& q, const QString& sql, const QVariantMap& valores)
{
    q.setSql(sql);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        q.param(it.key()).setValue(it.value());
    q.execute();
}

db::Database& banco()
{
    return *Dados->conexoes().Fatura;
}

// Beds follow admissions, and emergency attendances where the installation keeps beds for them.
bool usaLeito(const TCad_CPS& f, const QString& tipo)
{
    return internacao(tipo)
           || ((tipo == QLatin1String("1") || tipo == QLatin1String("2")) && f.priv->xLeitoEmergencia == QLatin1String("S"));
}

void reabreHistorico()
{
    db::DataSet& historico = *Dados->Inter4;
    if (historico.active())
        historico.close();
    historico.open();
}

// The bed taken by this attendance in one conditional update, so that two workstations
// admitting into one free bed cannot both succeed: the second one finds the bed held by
// the first and is refused with the bed validation's message.
void ocupaLeito(int leito, const QVariant& chave)
{
    const QVariantMap v{{QStringLiteral("LEITO"), leito}, {QStringLiteral("CPS"), chave}};
    if (executa(QStringLiteral("UPDATE LEITOS SET CODIGOINT = :CPS WHERE LEITO = :LEITO "
                               "AND (CODIGOINT IS NULL OR CODIGOINT = 0 OR CODIGOINT = :CPS)"),
                v)
        > 0)
        return;
    const QVariant ocupante =
        valor(QStringLiteral("SELECT CODIGOINT FROM LEITOS WHERE LEITO = :LEITO"), {{QStringLiteral("LEITO"), leito}});
    if (!ocupante.isNull())
        ui::Dialogs::refuse(ui::Error,
                            QStringLiteral("Leito Ocupado c/ Paciente\rCodigo Internamento:") + ocupante.toString());
}

}  // namespace

void OcupaLeitoNaAdmissao(TCad_CPS& f, const Gravacao& g)
{
    // B1.
    if (!g.inclui && !g.de2Para7)
        return;
    const int leito = campo("A_LEITO").asInteger();
    if (leito < 1 || !usaLeito(f, g.tipo))
        return;
    if (g.tipo == QLatin1String("7") && campo("A_SITUACAO").asString() == QLatin1String("1"))
        return;
    const QVariantMap v{{QStringLiteral("CPS"), g.chave}};
    if (valor(QStringLiteral("SELECT FIRST 1 INTER4NO FROM INTER4 WHERE CODIGOINT = :CPS"), v).isNull()) {
        executa(QStringLiteral("INSERT INTO INTER4 (CODIGOINT, DATA, HORA, A_ALA, LEITO, CODIGO) "
                               "VALUES (:CPS, :DATA, :HORA, :ALA, :LEITO, :USUARIO)"),
                {{QStringLiteral("CPS"), g.chave},
                 {QStringLiteral("DATA"), campo("A_DATAFAT").value()},
                 {QStringLiteral("HORA"), campo("A_HORA").value()},
                 {QStringLiteral("ALA"), campo("A_ALA").value()},
                 {QStringLiteral("LEITO"), leito},
                 {QStringLiteral("USUARIO"), Dados->UsuarioLogado()}});
        ocupaLeito(leito, g.chave);
    }
    reabreHistorico();
}

void TratamentoDoLeito(TCad_CPS&, const Gravacao& g)
{
    // B2.
    if (!g.inclui && !g.de2Para7)
        return;
    if (g.tipo == QLatin1String("4") || g.tipo == QLatin1String("2") || g.tipo == QLatin1String("1"))
        return;
    const QVariant tratamento = valor(QStringLiteral("SELECT TRATAMENTO FROM LEITOS WHERE LEITO = :LEITO"),
                                      {{QStringLiteral("LEITO"), campo("A_LEITO").asInteger()}});
    if (tratamento.isNull() || tratamento.toInt() == 0)
        return;
    // The principal procedure's treatment may be the bed's own: the stay has that period
    // already, and a second one would show, and bill, each of its items twice.
    if (!valor(QStringLiteral("SELECT FIRST 1 1 FROM INTER2 WHERE CODIGOINT = :CPS AND TRATAMENTO = :T"),
               {{QStringLiteral("CPS"), g.chave}, {QStringLiteral("T"), tratamento}})
             .isNull())
        return;
    db::DataSet& periodos = *Dados->Inter2;
    if (!periodos.active())
        periodos.open();
    periodos.append();
    periodos.field(QStringLiteral("TRATAMENTO")).setValue(tratamento);
    periodos.post();
}

// The end of the bed's period as a time of day, as its start (HORA) is kept.
static QVariant horaDaSaida()
{
    const db::Field& h = campo("HORASAIDA");
    return h.isNull() ? QVariant() : QVariant(atendimento::horaDoDia(h.asDateTime().time()));
}

void AcompanhaLeitoNaAlteracao(TCad_CPS& f, const Gravacao& g)
{
    // B3. The writes go by statement: the history's refusal to edit a discharged stay
    // guards the user's typing, not the save's own bookkeeping.
    if (!g.altera || !usaLeito(f, g.tipo))
        return;
    const db::Field& saida = campo("DATASAIDA");
    if (saida.isNull() || saida.asDateTime().date() == QDate(1899, 12, 30)) {
        db::Statement q(banco(), Dados->conexoes().TransFatura);
        consulta(q, QStringLiteral("SELECT FIRST 1 INTER4NO, LEITO, DATAFIM FROM INTER4 "
                                   "WHERE CODIGOINT = :CPS ORDER BY DATA DESC, HORA DESC"),
                 {{QStringLiteral("CPS"), g.chave}});
        if (q.next() && !q.value(2).isNull()) {
            const QVariant periodo = q.value(0);
            const int leito = q.value(1).toInt();
            q.close();
            ocupaLeito(leito, g.chave);
            executa(QStringLiteral("UPDATE INTER4 SET DATAFIM = NULL, HORAFIM = NULL WHERE INTER4NO = :N"),
                    {{QStringLiteral("N"), periodo}});
        }
    } else {
        // A bed is freed only while it still records this attendance: another stay that
        // took it since keeps its occupation.
        executa(QStringLiteral("UPDATE LEITOS SET CODIGOINT = 0 WHERE CODIGOINT = :CPS AND LEITO IN "
                               "(SELECT LEITO FROM INTER4 WHERE CODIGOINT = :CPS AND DATAFIM IS NULL)"),
                {{QStringLiteral("CPS"), g.chave}});
        executa(QStringLiteral("UPDATE INTER4 SET DATAFIM = :DATAFIM, HORAFIM = :HORAFIM "
                               "WHERE CODIGOINT = :CPS AND DATAFIM IS NULL"),
                {{QStringLiteral("CPS"), g.chave},
                 {QStringLiteral("DATAFIM"), saida.value()},
                 {QStringLiteral("HORAFIM"), horaDaSaida()}});
    }
    reabreHistorico();
}

void HistoricoLeitoEmergencia(TCad_CPS& f, const Gravacao& g)
{
    // B6.
    if (!g.altera || g.tipo.toInt() < 2 || f.priv->xLeitoEmergencia != QLatin1String("S"))
        return;
    const QVariantMap v{{QStringLiteral("CPS"), g.chave}};
    const QVariant primeira =
        valor(QStringLiteral("SELECT FIRST 1 DATA FROM INTER4 WHERE CODIGOINT = :CPS ORDER BY DATA, HORA"), v);
    const QDate entrada = campo("A_DATAFAT").asDateTime().date();
    if (primeira.isNull() || primeira.toDateTime().date() == entrada)
        return;
    db::Statement q(banco(), Dados->conexoes().TransFatura);
    consulta(q, QStringLiteral("SELECT FIRST 1 DATAFIM, HORAFIM FROM INTER4 WHERE CODIGOINT = :CPS "
                               "ORDER BY DATAFIM DESC, HORAFIM DESC, LEITO DESC, A_ALA DESC"),
             v);
    const bool tem = q.next();
    const QVariant fim = tem ? q.value(0) : QVariant();
    const QVariant horaFim = tem ? q.value(1) : QVariant();
    q.close();
    executa(QStringLiteral("INSERT INTO INTER4 (CODIGOINT, DATA, HORA, A_MEDICOS, A_ALA, LEITO, DATAFIM, HORAFIM, "
                           "CODIGO) VALUES (:CPS, :DATA, :HORA, :MEDICO, :ALA, :LEITO, :DATAFIM, :HORAFIM, :USUARIO)"),
            {{QStringLiteral("CPS"), g.chave},
             {QStringLiteral("DATA"), campo("A_DATAFAT").value()},
             {QStringLiteral("HORA"), campo("A_HORA").value()},
             {QStringLiteral("MEDICO"), campo("MEDRESP").value()},
             {QStringLiteral("ALA"), campo("A_ALA").value()},
             {QStringLiteral("LEITO"), campo("A_LEITO").value()},
             {QStringLiteral("DATAFIM"), fim},
             {QStringLiteral("HORAFIM"), horaFim},
             {QStringLiteral("USUARIO"), Dados->UsuarioLogado()}});
    reabreHistorico();
}

}  // namespace gravacao
