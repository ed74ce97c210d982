// The bed of an attendance: no deactivated bed, no bed that another attendance holds.
#include "data/atendimento/xRegrasAtendimento.h"

#include "data/atendimento/xRegrasAtendimentoComum.h"
#include "data/xDados.h"
#include "platform/db/LockWait.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

using namespace atendimento;

namespace {

const QString ocupacaoInternados = QStringLiteral("OCUPLEITO2018");
const QString ocupacaoEmergencia = QStringLiteral("OCUPLEITO4");

// The attendance kinds each occupancy above lists.
struct Tipos {
    int de, ate;
};
constexpr Tipos tiposInternados{3, 32767};
constexpr Tipos tiposEmergencia{1, 2};

// The moment an attendance came in: its entry day at its time of day.
QDateTime momentoDaEntrada(db::DataSet& ds)
{
    const db::Field& hora = ds.field(QStringLiteral("A_HORA"));
    return QDateTime(ds.field(QStringLiteral("A_DATAFAT")).asDate(), hora.isNull() ? QTime(0, 0) : hora.asDateTime().time());
}

}  // namespace

qint64 TRegrasAtendimento::codigoProprio(db::DataSet& ds) const
{
    // A new attendance shows only a preview of its key: another workstation may store its
    // attendance under that very number before this one is saved, and that one must not
    // pass for this one.
    return ds.state() == db::State::Insert ? -1 : ds.field(QStringLiteral("CODIGOCPS")).asLargeInt();
}

int TRegrasAtendimento::ocupanteDoLeito(const QString& procedimento, int leito)
{
    // The attendance being edited does not keep itself out of its own bed.
    return consulta(QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM %1(:DATA, 'S') WHERE CODLEITO = :LEITO AND "
                                   "CODIGOCPS <> :PROPRIO ORDER BY CODIGOCPS")
                        .arg(procedimento),
                    {{QStringLiteral("DATA"), hoje()},
                     {QStringLiteral("LEITO"), leito},
                     {QStringLiteral("PROPRIO"), codigoProprio(*dados_.CPS1)}})
        .toInt();
}

void TRegrasAtendimento::recusaLeitoOcupado(int leito)
{
    const int tipo = dados_.CPS1->field(QStringLiteral("CODIGOPLA")).asInteger();
    if (tipo == 3 || tipo == 7) {
        if (const int ocupante = ocupanteDoLeito(ocupacaoInternados, leito))
            recusa(ui::Error, QStringLiteral("Leito Ocupado c/ Paciente\rCodigo Internamento:") + QString::number(ocupante));
    }
    if (ValorParametro("leitoemergencia") != QLatin1String("S"))
        return;
    if (const int ocupante = ocupanteDoLeito(ocupacaoEmergencia, leito))
        recusa(ui::Error, QStringLiteral("Leito Ocupado c/ Paciente\rCodigo Atendimento:") + QString::number(ocupante));
}

void TRegrasAtendimento::recusaSaidaDepoisDaEntrada(db::DataSet& ds, int leito)
{
    // The entry's hour was stamped when the attendance was opened; an occupant who left
    // the bed since then left it after this patient came in. The user corrects the hour.
    const QDateTime entrada = momentoDaEntrada(ds);
    const auto confere = [&](Tipos tipos) {
        db::Statement q(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT FIRST 1 S.CODIGOCPS, S.SAIDA, L.A_NOME "
                                "FROM SAIDASDOLEITO(:LEITO, :MOMENTO, :PROPRIO, :TIPODE, :TIPOATE) S "
                                "LEFT JOIN LEITOS L ON (L.LEITO = :LEITO) ORDER BY S.SAIDA DESC, S.CODIGOCPS"));
        q.param(QStringLiteral("LEITO")).setValue(leito);
        q.param(QStringLiteral("MOMENTO")).setValue(entrada);
        q.param(QStringLiteral("PROPRIO")).setValue(codigoProprio(ds));
        q.param(QStringLiteral("TIPODE")).setValue(tipos.de);
        q.param(QStringLiteral("TIPOATE")).setValue(tipos.ate);
        q.execute();
        if (!q.next())
            return;
        const qint64 anterior = q.value(0).toLongLong();
        const QDateTime saida = q.value(1).toDateTime();
        const QString nome = q.value(2).toString().trimmed();
        q.close();
        recusa(ui::Error, MensagemSaidaDepoisDaEntrada(nome.isEmpty() ? QString::number(leito) : nome, anterior,
                                                       saida, entrada));
    };
    const int tipo = ds.field(QStringLiteral("CODIGOPLA")).asInteger();
    if (tipo == 3 || tipo == 7)
        confere(tiposInternados);
    if (ValorParametro("leitoemergencia") == QLatin1String("S"))
        confere(tiposEmergencia);
}

QString MensagemSaidaDepoisDaEntrada(const QString& leito, qint64 anterior, const QDateTime& saida,
                                     const QDateTime& entrada)
{
    // The seconds only where they tell the two moments apart.
    const auto minuto = [](const QDateTime& m) { return m.toSecsSinceEpoch() / 60; };
    const QString formato = minuto(saida) == minuto(entrada) ? QStringLiteral("dd/MM/yyyy 'às' HH:mm:ss")
                                                             : QStringLiteral("dd/MM/yyyy 'às' HH:mm");
    return QStringLiteral("O leito %1 ainda estava ocupado na hora da entrada (%2):\r"
                          "o paciente anterior (atendimento %3) saiu em %4.\r"
                          "Corrija a data e a hora da entrada; nada foi gravado.")
        .arg(leito, entrada.toString(formato))
        .arg(anterior)
        .arg(saida.toString(formato));
}

void TRegrasAtendimento::CPS1A_LEITOValidate(db::Field& f)
{
    const int leito = f.asInteger();
    if (!consulta(QStringLiteral("SELECT FIRST 1 LEITO FROM LEITOS WHERE LEITO = :LEITO AND A_ATIVO = 'N'"),
                  {{QStringLiteral("LEITO"), leito}})
             .isNull())
        recusa(ui::Error, QStringLiteral("Leito desativado"));
    if (!editando(f.dataSet()) || leito == 0)
        return;
    // A refusal writes nothing: the bed registry keeps what it had.
    recusaLeitoOcupado(leito);
    if (ValorParametro("leitoemergencia") != QLatin1String("S"))
        return;
    // The bed is free of others: its occupant column says so (this attendance, when it
    // is already in it).
    const QVariant proprio = consulta(
        QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM %1(:DATA, 'S') WHERE CODLEITO = :LEITO AND CODIGOCPS = :PROPRIO")
            .arg(ocupacaoEmergencia),
        {{QStringLiteral("DATA"), hoje()},
         {QStringLiteral("LEITO"), leito},
         {QStringLiteral("PROPRIO"), codigoProprio(f.dataSet())}});
    const TDados::Conexoes& c = dados_.conexoes();
    db::Statement& atualiza = *dados_.AtualizaLeito;
    atualiza.setSql(QStringLiteral("UPDATE LEITOS SET CODIGOINT = :CODIGOINT WHERE LEITO = :LEITO"));
    atualiza.param(QStringLiteral("CODIGOINT")).setValue(proprio.isNull() ? 0 : proprio.toInt());
    atualiza.param(QStringLiteral("LEITO")).setValue(leito);
    atualiza.execute();
    c.TransFatura->commitWork();
    dados_.Leitos->reopen();
}

void TRegrasAtendimento::conferirLeitoNaGravacao(db::DataSet& ds)
{
    // Two workstations may take the same free bed at once: the bed row stays locked
    // from here to the commit of the save, and the occupancy is read again under it.
    const db::Field& f = ds.field(QStringLiteral("A_LEITO"));
    const int leito = f.asInteger();
    if (leito == 0 || (!f.oldValue().isNull() && f.oldValue().toInt() == leito))
        return;
    // Another desk placing someone in this bed holds it until its save ends: this one waits.
    db::Database& banco = *dados_.conexoes().Fatura;
    db::Transaction* tr = dados_.conexoes().TransFatura;
    db::lockRows(banco, tr, QStringLiteral("SELECT LEITO FROM LEITOS WHERE LEITO = :LEITO WITH LOCK"),
                 {{QStringLiteral("LEITO"), leito}});
    db::refuseReleasingLocks(banco, tr, [&] {
        recusaLeitoOcupado(leito);
        if (ds.state() == db::State::Insert)
            recusaSaidaDepoisDaEntrada(ds, leito);
    });
}
