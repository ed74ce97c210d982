// The select texts of the patients who received a service: the outpatient and emergency
// items (CPS2) and the inpatient account items (INTER3), each with its attendance, patient,
// plan, professional and requester. Line kLinhaCondicoes takes the filter's conditions,
// line kLinhaOrdem the order.
#pragma once

#include <QStringList>

namespace pacientesservico {

constexpr int kLinhaCondicoes = 9;
constexpr int kLinhaOrdem = 10;

// The requester is the registered one whose council number (`colunaConselho` of
// MEDICOSOLICITANTE, CREMEB or CRM) equals the attendance's SOLCREMEB.
QStringList SqlAmbulatorio(const char* colunaConselho, const QString& ordem);
QStringList SqlInternamento(const QString& ordem);

}  // namespace pacientesservico
