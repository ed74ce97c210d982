// The record rules of the wound-dressing screen that need no widget: the attendance a
// record may take, the audit box's text, the copy of a record and the ward and bed the
// print shows.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

struct PacienteCurativo {
    int codigopac = 0;
    QString nome;
};

// Whether attendance `codigocps` may hold a wound-dressing record: an emergency or
// inpatient attendance (types 2, 3 and 7) not discharged. Refusals show "Prontuário não
// encontrado" or, after `paciente` was filled, "Paciente se Encontra de Alta!".
bool AtendimentoAceitoCurativo(int codigocps, PacienteCurativo& paciente);

// The audit box: inclusion, and the last change when USER2 is set (neither 0 nor null).
QString TextoAuditoriaCurativo(const QVariant& user1, const QVariant& datauser1, const QVariant& user2,
                               const QVariant& datauser2);

// Copies record `indice` for the logged-in user after the question, taking the user's
// professional when it differs from the copy's. The key of the new record, or 0 when
// nothing was copied ("Não foi possível copiar o registro." when the procedure gave none).
int CopiaCurativo(int indice);

// The ward and bed of the attendance's newest bed move; empty for no attendance.
struct AlaLeito {
    QString ala;
    QString leito;
};
AlaLeito AlaLeitoCurativo(const QVariant& codigocps);
