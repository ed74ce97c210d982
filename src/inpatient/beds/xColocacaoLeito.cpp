#include "inpatient/beds/xColocacaoLeito.h"

#include "data/atendimento/xRegrasAtendimento.h"

#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/RetryOnConflict.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {
namespace WS_UNIDADE {

// The time of day as the moves store it, on 30/12/1899.
QDateTime horaGravada(const QTime& hora)
{
    return QDateTime(QDate(1899, 12, 30), hora.isValid() ? hora : QTime(0, 0));
}

ResultadoColocacao recusa(ui::MessageKind tipo, const QString& mensagem)
{
    ResultadoColocacao r;
    r.tipo = tipo;
    r.mensagem = mensagem;
    return r;
}

// What the database holds of the admission, read under its lock.
struct Internacao {
    bool alta = false;
    qint64 ultimoMovimento = 0;   // its newest move, 0 without one
    QDateTime inicioUltimo;       // where that move starts
    int leitoAtual = 0;           // the bed it leaves: the newest move's, else the admission's
};

Internacao travaInternacao(db::Database& banco, db::Transaction& tr, int codigoint)
{
    Internacao i;
    db::Statement cps(banco, &tr);
    cps.setSql(QStringLiteral("SELECT DATASAIDA, A_LEITO FROM CPS1 WHERE CODIGOCPS = :C WITH LOCK"));
    cps.param(QStringLiteral("C")).setValue(codigoint);
    cps.execute();
    if (!cps.next())
        return i;
    i.alta = !cps.value(0).isNull();
    i.leitoAtual = cps.value(1).toInt();
    cps.close();

    db::Statement ultimo(banco, &tr);
    // Its start as the occupancy listings read it: DATA's day and HORA's time of day.
    ultimo.setSql(QStringLiteral(
        "SELECT FIRST 1 I.INTER4NO, I.LEITO, "
        "CAST(I.DATA AS DATE) + CAST(COALESCE(I.HORA, TIMESTAMP '1899-12-30 00:00') AS TIME) "
        "FROM INTER4 I WHERE I.CODIGOINT = :C ORDER BY 3 DESC, I.INTER4NO DESC"));
    ultimo.param(QStringLiteral("C")).setValue(codigoint);
    ultimo.execute();
    if (ultimo.next()) {
        i.ultimoMovimento = ultimo.value(0).toLongLong();
        if (ultimo.value(1).toInt() != 0)
            i.leitoAtual = ultimo.value(1).toInt();
        i.inicioUltimo = ultimo.value(2).toDateTime();
    }
    ultimo.close();
    return i;
}

// The bed the admission leaves and the move that ends: the other saves that change them
// wait for this one, and this one for them. Taken once the new bed is known to be free,
// so that two patients swapping beds are refused at once instead of waiting for each other.
void travaSaida(db::Database& banco, db::Transaction& tr, const Internacao& i)
{
    if (i.leitoAtual != 0)
        db::scalar(banco, QStringLiteral("SELECT LEITO FROM LEITOS WHERE LEITO = :L WITH LOCK"),
                   {{QStringLiteral("L"), i.leitoAtual}}, &tr);
    if (i.ultimoMovimento != 0)
        db::scalar(banco, QStringLiteral("SELECT INTER4NO FROM INTER4 WHERE INTER4NO = :N WITH LOCK"),
                   {{QStringLiteral("N"), i.ultimoMovimento}}, &tr);
}

// A stay that held the bed after `inicio` and has left it since (one still in it is the
// day's occupancy): the refusal that names the bed, that stay and both moments, or nothing.
QString saidaDepoisDoInicio(db::Database& banco, db::Transaction& tr, int leito, int proprio, const QDateTime& inicio)
{
    db::Statement q(banco, &tr);
    q.setSql(QStringLiteral("SELECT FIRST 1 S.CODIGOCPS, S.SAIDA, L.A_NOME "
                            "FROM SAIDASDOLEITO(:LEITO, :MOMENTO, :PROPRIO, 3, 32767) S "
                            "LEFT JOIN LEITOS L ON (L.LEITO = :LEITO) ORDER BY S.SAIDA DESC, S.CODIGOCPS"));
    q.param(QStringLiteral("LEITO")).setValue(leito);
    q.param(QStringLiteral("MOMENTO")).setValue(inicio);
    q.param(QStringLiteral("PROPRIO")).setValue(proprio);
    q.execute();
    if (!q.next())
        return {};
    const qint64 anterior = q.value(0).toLongLong();
    const QDateTime saida = q.value(1).toDateTime();
    const QString nome = q.value(2).toString().trimmed();
    q.close();
    return MensagemSaidaDepoisDaEntrada(nome.isEmpty() ? QString::number(leito) : nome, anterior, saida, inicio);
}

ResultadoColocacao tentativa(db::Database& banco, db::Transaction& tr, const PedidoColocacao& p)
{
    db::Statement leito(banco, &tr);
    leito.setSql(QStringLiteral("SELECT A_ATIVO, ESTADO FROM LEITOS WHERE LEITO = :LEITO WITH LOCK"));
    leito.param(QStringLiteral("LEITO")).setValue(p.leito);
    leito.execute();
    if (!leito.next())
        return recusa(ui::Error, QStringLiteral("Leito desativado"));
    const QString ativo = leito.value(0).toString().trimmed();
    const QString estado = leito.value(1).toString().trimmed();
    leito.close();
    if (!ativo.isEmpty() && ativo != QLatin1String("S"))
        return recusa(ui::Error, QStringLiteral("Leito desativado"));
    if (const QString m = RecusaEstadoLeito(estado); !m.isEmpty())
        return recusa(ui::Error, m);

    const Internacao internacao = travaInternacao(banco, tr, p.codigoint);
    if (internacao.alta)
        return recusa(ui::Error, QStringLiteral("Paciente se encontra de Alta impossível Incluir"));

    const QDate hoje = db::scalar(banco, QStringLiteral("SELECT CURRENT_DATE FROM RDB$DATABASE"), {}, &tr).toDate();
    db::Statement ocupante(banco, &tr);
    ocupante.setSql(QStringLiteral(
        "SELECT FIRST 1 O.CODIGOCPS, P.A_NOME FROM OCUPLEITO2025(:HOJE, 'S', '23:59') O "
        "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = O.CODIGOPAC) "
        "WHERE O.CODLEITO = :LEITO AND O.CODIGOCPS <> :PROPRIO ORDER BY O.CODIGOCPS"));
    ocupante.param(QStringLiteral("HOJE")).setValue(hoje);
    ocupante.param(QStringLiteral("LEITO")).setValue(p.leito);
    ocupante.param(QStringLiteral("PROPRIO")).setValue(p.codigoint);
    ocupante.execute();
    if (ocupante.next()) {
        const ResultadoColocacao r =
            recusa(ui::Information, MensagemLeitoOcupado(ocupante.value(0).toLongLong(), ocupante.value(1).toString()));
        ocupante.close();
        return r;
    }
    ocupante.close();
    travaSaida(banco, tr, internacao);

    // Every lock is held: the server's clock now comes after the commit of any save this
    // one waited for, on every workstation alike.
    const QDateTime agora = db::scalar(banco, QStringLiteral("SELECT DATAATUAL FROM AGORA"), {}, &tr).toDateTime();
    const QDateTime inicio = p.data.isValid() ? QDateTime(p.data, p.hora.isValid() ? p.hora : QTime(0, 0)) : agora;
    if (internacao.inicioUltimo.isValid() && inicio < internacao.inicioUltimo) {
        const QString formato = QStringLiteral("dd/MM/yyyy HH:mm");
        return recusa(ui::Error, QStringLiteral("Data de Saida menor que data de Entrada!\rData Entrada : ")
                                     + internacao.inicioUltimo.toString(formato) + QStringLiteral("\rData Saída : ")
                                     + inicio.toString(formato));
    }

    if (const QString m = saidaDepoisDoInicio(banco, tr, p.leito, p.codigoint, inicio); !m.isEmpty())
        return recusa(ui::Error, m);

    const QDateTime data(inicio.date(), QTime(0, 0));
    const QDateTime hora = horaGravada(inicio.time());
    // The previous move ends where this one starts, and says where the patient went.
    if (internacao.ultimoMovimento != 0)
        db::exec(banco,
                 QStringLiteral("UPDATE INTER4 SET DATAFIM = :DATA, HORAFIM = :HORA, FOIPARA = :LEITO "
                                "WHERE INTER4NO = :ULTIMO AND DATAFIM IS NULL"),
                 {{QStringLiteral("DATA"), data},
                  {QStringLiteral("HORA"), hora},
                  {QStringLiteral("LEITO"), p.leito},
                  {QStringLiteral("ULTIMO"), internacao.ultimoMovimento}},
                 &tr);

    db::Statement novo(banco, &tr);
    novo.setSql(QStringLiteral(
        "INSERT INTO INTER4 (CODIGOINT, DATA, HORA, LEITO, A_ALA, CODIGO, A_MEDICOS, JUSTIFICATIVA, DATA1, DATA2, "
        "DATAUSER1, DATAUSER2) VALUES (:CODIGOINT, :DATA, :HORA, :LEITO, :A_ALA, :CODIGO, :A_MEDICOS, :JUSTIFICATIVA, "
        ":DATA1, :DATA2, :AGORA, :AGORA) RETURNING INTER4NO"));
    novo.param(QStringLiteral("CODIGOINT")).setValue(p.codigoint);
    novo.param(QStringLiteral("DATA")).setValue(data);
    novo.param(QStringLiteral("HORA")).setValue(hora);
    novo.param(QStringLiteral("LEITO")).setValue(p.leito);
    novo.param(QStringLiteral("A_ALA")).setValue(p.ala);
    novo.param(QStringLiteral("CODIGO")).setValue(p.usuario);
    novo.param(QStringLiteral("A_MEDICOS")).setValue(p.medico);
    novo.param(QStringLiteral("JUSTIFICATIVA")).setValue(p.justificativa.left(40));
    novo.param(QStringLiteral("DATA1")).setValue(p.data1);
    novo.param(QStringLiteral("DATA2")).setValue(p.data2);
    novo.param(QStringLiteral("AGORA")).setValue(agora);
    novo.execute();
    const qint64 chave = novo.value(0).toLongLong();

    // The beds the admission leaves hold nobody; the new one holds the admission.
    db::exec(banco,
             QStringLiteral("UPDATE LEITOS SET CODIGOINT = 0 WHERE (CODIGOINT = :CODIGOINT OR LEITO = :ULTIMO) "
                            "AND LEITO <> :LEITO"),
             {{QStringLiteral("CODIGOINT"), p.codigoint},
              {QStringLiteral("ULTIMO"), internacao.leitoAtual},
              {QStringLiteral("LEITO"), p.leito}},
             &tr);
    db::exec(banco, QStringLiteral("UPDATE LEITOS SET CODIGOINT = :CODIGOINT WHERE LEITO = :LEITO"),
             {{QStringLiteral("CODIGOINT"), p.codigoint}, {QStringLiteral("LEITO"), p.leito}}, &tr);
    tr.commit();

    ResultadoColocacao r;
    r.gravado = true;
    r.inter4no = chave;
    return r;
}

}  // namespace WS_UNIDADE
}  // namespace

QString RecusaEstadoLeito(const QString& estado)
{
    const QString e = estado.trimmed();
    if (e == QLatin1String("2"))
        return QStringLiteral("Não pode Ocupar Leito. Encontra-se em Limpeza");
    if (e == QLatin1String("3"))
        return QStringLiteral("Não pode Ocupar Leito. Encontra-se em Manutenção");
    if (e == QLatin1String("4"))
        return QStringLiteral("Não pode Ocupar Leito. Encontra-se em Desativado Temporariamente");
    if (e == QLatin1String("5"))
        return QStringLiteral("Não pode Ocupar Leito. Encontra-se Reservado");
    return {};
}

QString MensagemLeitoOcupado(qint64 codigocps, const QString& nome)
{
    return QStringLiteral("Leito Ocupado c/ Paciente\rCodigo Internamento:") + QString::number(codigocps)
           + QStringLiteral("\rNome Paciente:") + nome;
}

ResultadoColocacao GravaColocacao(db::Database& banco, const PedidoColocacao& pedido)
{
    // A row held or changed by the other workstation's save: its commit is waited for, and
    // a fresh transaction reads what it stored.
    return db::retryOnConflict(banco, 3, [&](db::Transaction& tr) {
        ResultadoColocacao r = WS_UNIDADE::tentativa(banco, tr, pedido);
        if (!r.gravado)
            tr.rollback();
        return r;
    });
}
