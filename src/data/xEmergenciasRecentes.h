// The patient's emergency visits of the last 30 days (another attendance of type 2), by
// specialty and day, at most three: the warning every emergency sheet prints.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

struct EmergenciaRecente {
    QString especialidade;
    QDate data;
    int quantidade = 0;
};

QList<EmergenciaRecente> EmergenciasRecentes(int codigopac, int codigocps);

// "Atenção paciente possui atend. de emerg nos últ 30 dias" and ",CLI-dd/mm/yyyy" per visit
// (the first three letters of the specialty); empty without any visit.
QString AvisoEmergenciasRecentes(const QList<EmergenciaRecente>& visitas);
inline const QString kAvisoEmergenciasRecentes = QStringLiteral("Atenção paciente possui atend. de emerg nos últ 30 dias");
