#include "inpatient/beds/xColocacaoLeito.h"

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

    db::Statement ocupante(banco, &tr);
    ocupante.setSql(QStringLiteral(
        "SELECT FIRST 1 O.CODIGOCPS, P.A_NOME FROM OCUPLEITO2025(:HOJE, 'S', '23:59') O "
        "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = O.CODIGOPAC) "
        "WHERE O.CODLEITO = :LEITO AND O.CODIGOCPS <> :PROPRIO ORDER BY O.CODIGOCPS"));
    ocupante.param(QStringLiteral("HOJE")).setValue(QDate::currentDate());
    ocupante.param(QStringLiteral("LEITO")).setValue(p.leito);
    ocupante.param(QStringLiteral("PROPRIO")).setValue(p.codigoint);
    ocupante.execute();
    if (ocupante.next()) {
        const ResultadoColocacao r =
            recusa(ui::Information, MensagemLeitoOcupado(ocupante.value(0).toLongLong(), ocupante.value(1).toString()));
        ocupante.close();
        return r;
    }

    const QDateTime data(p.data, QTime(0, 0));
    const QDateTime hora = horaGravada(p.hora);
    // The previous move ends where this one starts, and says where the patient went.
    db::exec(banco,
             QStringLiteral("UPDATE INTER4 SET DATAFIM = :DATA, HORAFIM = :HORA, FOIPARA = :LEITO "
                            "WHERE INTER4NO = (SELECT FIRST 1 I.INTER4NO FROM INTER4 I WHERE I.CODIGOINT = :CODIGOINT "
                            "ORDER BY CAST(I.DATA AS DATE) + CAST(COALESCE(I.HORA, TIMESTAMP '1899-12-30 00:00') AS TIME) "
                            "DESC, I.INTER4NO DESC) AND DATAFIM IS NULL"),
             {{QStringLiteral("DATA"), data},
              {QStringLiteral("HORA"), hora},
              {QStringLiteral("LEITO"), p.leito},
              {QStringLiteral("CODIGOINT"), p.codigoint}},
             &tr);

    db::Statement novo(banco, &tr);
    novo.setSql(QStringLiteral(
        "INSERT INTO INTER4 (CODIGOINT, DATA, HORA, LEITO, A_ALA, CODIGO, A_MEDICOS, JUSTIFICATIVA, DATA1, DATA2, "
        "DATAUSER1, DATAUSER2) VALUES (:CODIGOINT, :DATA, :HORA, :LEITO, :A_ALA, :CODIGO, :A_MEDICOS, :JUSTIFICATIVA, "
        ":DATA1, :DATA2, :AGORA, :AGORA) RETURNING INTER4NO"));
    const QDateTime agora = QDateTime::currentDateTime();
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
              {QStringLiteral("ULTIMO"), p.ultimoLeito},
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
