// Small helpers to fill the rows the tests post through the shared datasets.
#pragma once

#include <QDate>
#include <QString>

#include "platform/db/DataSet.h"

namespace dadostest {

// Every column a new patient must have to be posted.
inline void preenchePaciente(db::DataSet& paciente, const QString& nome)
{
    paciente.field("A_NOME").setValue(nome);
    paciente.field("ENDERECO").setValue(QStringLiteral("RUA DAS FLORES"));
    paciente.field("NASC").setValue(QDateTime(QDate(1980, 5, 17), QTime(0, 0)));
    paciente.field("SEGURADO").setValue(nome);
    paciente.field("GAVETA").setValue(1);
    paciente.field("GAVETA1").setValue(1);
    paciente.field("MAE").setValue(QStringLiteral("ANA DE SOUZA"));
    paciente.field("SEXO").setValue(QStringLiteral("F"));
    paciente.field("CIDADE").setValue(QStringLiteral("SALVADOR"));
    paciente.field("UF").setValue(QStringLiteral("BA"));
    paciente.field("CONVENIO").setValue(1);
    paciente.field("ATIVO").setValue(QStringLiteral("S"));
}

}  // namespace dadostest
