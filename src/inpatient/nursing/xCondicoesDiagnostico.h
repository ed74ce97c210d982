// The conditions of the nursing-diagnosis print for the records chosen: the attendance's
// records of the same diagnoses, the questions of those diagnoses' groups and of their
// child groups, and the answers stored under the chosen records. Every code goes in as
// a parameter of its own.
#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

struct RegistroDiagnostico {
    int indice = 0;        // PRESC_ENF_NOVA.INDICE, the key the answers are stored under
    int diagnostico = 0;   // the group
};

// Each condition line with the parameters of its own query.
struct CondicoesDiagnostico {
    QString diagnostico;   // "WHERE CODIGOCPS = :CODIGOCPS AND DIAGNOSTICO IN (:D0, ...)"
    QString grupos;        // "WHERE (ID_PRONT_GRUPO IN (...) OR ID_PRONT_GRUPO_PAI IN (...))"
    QString respostas;     // "WHERE P.PRONT_CPS IN (...) AND P.PRONT_RESPOSTA IS NOT NULL"
    QVariantMap parametrosDiagnostico, parametrosGrupos, parametrosRespostas;
};

// With no record chosen the conditions still hold and select nothing.
CondicoesDiagnostico MontaCondicoesDiagnostico(int codigocps, const QList<RegistroDiagnostico>& escolhidos);
