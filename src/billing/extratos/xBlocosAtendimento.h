// The blocks of the plain account and of the diagnosis authorization report: patient,
// document, plan, executing professional and requester, read from the shared attendance
// (Dados.CPS1) with its patient and plan.
#pragma once

#include <QStringList>

class TDados;

namespace extrato {

struct BlocosAtendimento {
    QStringList paciente, documento, convenio, executante, solicitante;
    QString especialidadeExecutante;
};

// `laudo`: the diagnosis report's variant (patient code and sex, the address with its
// number and complement, the mother's name, the age as the parameter idadecompleta asks,
// no requester's specialty); otherwise the plain account's.
BlocosAtendimento LeBlocosAtendimento(TDados& d, bool laudo);

// The lines of every block under its caption, as the forms print them.
QStringList LinhasDosBlocos(const BlocosAtendimento& b);

}  // namespace extrato
