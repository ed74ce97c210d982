// A surgery occupies its professional's consultation book from its time to its expected end:
// on save the empty slots of that range can be reserved for it, and an appointment already
// there is either marked to be rescheduled or the save is given up.
#include <QDateTime>

#include "core/xParametros.h"
#include "inpatient/surgery/xMarcacaoCirurgica.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridColumn.h"

namespace {
namespace WS_UNIDADE {

QTime aoMinuto(const QTime& t)
{
    return QTime(t.hour(), t.minute());
}

// Both names this system has written on a slot it reserved for a surgery.
bool reservadoParaCirurgia(const QString& paciente)
{
    return paciente.startsWith(QLatin1String("*** RC: ")) || paciente.startsWith(QLatin1String("*** RESERVADO PARA CIRURGIA"));
}

}  // namespace WS_UNIDADE
}  // namespace

void TMarcacCirurgica::VerificaAgendaConsultas(db::DataSet& ds)
{
    using namespace WS_UNIDADE;
    QString interligar;
    BuscaParametro(QStringLiteral("InterligarMarcaCirurgia"), interligar);
    if (interligar.trimmed() != QLatin1String("S") || !ds.database())
        return;
    const ui::GridColumn* coluna = GradeDia ? GradeDia->selectedColumn() : nullptr;
    if (!coluna || (coluna->fieldName != QLatin1String("PACIENTE") && coluna->fieldName != QLatin1String("CODIGOPAC")))
        return;
    const QString paciente = ds.field(QStringLiteral("PACIENTE")).asString().trimmed();
    if (paciente.isEmpty())
        return;
    // Without an expected end the surgery holds no consultation time.
    db::Field& fim = ds.field(QStringLiteral("PREVISAOFIM"));
    db::Field& hora = ds.field(QStringLiteral("HORA"));
    if (fim.isNull() || hora.isNull())
        return;
    const QTime inicio = aoMinuto(hora.asDateTime().time());
    const QTime termino = aoMinuto(fim.asDateTime().time());
    if (termino <= inicio)
        return;
    db::Database& banco = *ds.database();
    db::Transaction* tr = ds.transaction();
    const QVariantMap faixa{{QStringLiteral("MEDICO"), MedicoEscolhido()},
                            {QStringLiteral("DIA"), ds.field(QStringLiteral("DATA")).asDate()},
                            {QStringLiteral("INICIO"), inicio},
                            {QStringLiteral("FIM"), termino}};
    const QVariant primeiro = db::scalar(
        banco,
        QStringLiteral("SELECT FIRST 1 COALESCE(CAST(CODIGOPAC AS VARCHAR(12)), '') || '|' || PACIENTE FROM MARCACAO "
                       "WHERE A_MEDICOS = :MEDICO AND DATA = :DIA AND CAST(HORA AS TIME) BETWEEN :INICIO AND :FIM "
                       "AND PACIENTE IS NOT NULL AND TRIM(PACIENTE) <> '' ORDER BY HORA"),
        faixa, tr);
    if (primeiro.isNull()) {
        if (!ui::Dialogs::ask(QStringLiteral("Deseja reservar o horário na Agenda de Consultas?")))
            return;
        QVariantMap p = faixa;
        p.insert(QStringLiteral("PACIENTE"), QStringLiteral("*** RC: ") + paciente.left(20));
        db::Field& codigo = ds.field(QStringLiteral("CODIGOPAC"));
        p.insert(QStringLiteral("CODIGOPAC"), codigo.isNull() || codigo.asInteger() == 0 ? QVariant() : codigo.value());
        db::exec(banco,
                 QStringLiteral("UPDATE MARCACAO SET PACIENTE = :PACIENTE, CODIGOPAC = :CODIGOPAC WHERE A_MEDICOS = :MEDICO "
                                "AND DATA = :DIA AND CAST(HORA AS TIME) >= :INICIO AND CAST(HORA AS TIME) < :FIM "
                                "AND PACIENTE IS NULL"),
                 p, tr);
        return;
    }
    const QString linha = primeiro.toString();
    const QString codigo = linha.section(QLatin1Char('|'), 0, 0);
    const QString nome = linha.section(QLatin1Char('|'), 1);
    if (codigo.isEmpty() || codigo == QLatin1String("0") || nome.trimmed().isEmpty() || reservadoParaCirurgia(nome))
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Existe Consulta Agendada neste período. Deseja realmente marcar a cirurgia?")))
        throw db::Abort();   // the booking stays as typed, still to be saved or cancelled
    db::exec(banco,
             QStringLiteral("UPDATE MARCACAO SET OBSERVACAO = '-REMARCAR CONSULTA-' WHERE A_MEDICOS = :MEDICO "
                            "AND DATA = :DIA AND CAST(HORA AS TIME) BETWEEN :INICIO AND :FIM AND PACIENTE IS NOT NULL"),
             faixa, tr);
}
