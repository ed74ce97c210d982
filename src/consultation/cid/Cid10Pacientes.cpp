// The attendances coded with the registry's current code, in a period.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>

#include "consultation/cid/Cid10.h"
#include "core/xRotinasDatas.h"
#include "platform/db/DataSet.h"

void TCad_Cid10::MostraPacientes()
{
    const bool tem = CID->active() && !CID->isEmpty();
    PainelPacientes->setText(QStringLiteral("Todos Pacientes Atendidos com o CID ") +
                             (tem ? CID->field(QStringLiteral("CID10")).asString().trimmed() + QStringLiteral(" - ") +
                                        CID->field(QStringLiteral("DESCR")).asString()
                                  : QString()));
}

void TCad_Cid10::Filtrar()
{
    MostraPacientes();
    const bool tem = CID->active() && !CID->isEmpty();
    ListaPaciente->close();
    // The whole last day counts: the dates bound, the end exclusive on the next day.
    ListaPaciente->param(QStringLiteral("DE")).setValue(QDateTime(De->date(), QTime(0, 0)));
    ListaPaciente->param(QStringLiteral("ATE")).setValue(QDateTime(Ate->date().addDays(1), QTime(0, 0)));
    ListaPaciente->param(QStringLiteral("CID")).setValue(tem ? CID->field(QStringLiteral("CID10")).asString().trimmed()
                                                             : QString());
    ListaPaciente->open();
}

void TCad_Cid10::IntervaloChange(int escolha)
{
    // "Hoje", "Ontem", "Ultimos 7 dias", "Mês atual", "Ultimo Mês", "Ultimos 30 dias".
    const QDate hoje = QDate::currentDate();
    QDate de = hoje, ate = hoje;
    switch (escolha) {
    case 1: de = ate = hoje.addDays(-1); break;
    case 2: de = hoje.addDays(-6); break;
    case 3: de = QDate(hoje.year(), hoje.month(), 1); break;
    case 4:
        de = QDate(hoje.year(), hoje.month(), 1).addMonths(-1);
        ate = QDate(hoje.year(), hoje.month(), 1).addDays(-1);
        break;
    case 5: de = hoje.addDays(-29); break;
    default: break;
    }
    De->setDate(de);
    Ate->setDate(ate);
}
