// The opinion surveys a new attendance asks of its patient: those still valid, meant for
// patients and started on or before the attendance date, that the patient has not
// answered within their frequency in days (never, without one).
#pragma once

#include <QDate>
#include <QList>

class QWidget;

// The surveys due, in their order.
QList<int> EnquetesPendentes(int codigopac, const QDate& dataAtendimento);
// Each due survey in the questionnaire dialog of `dono`; false, after the mandatory
// message, at the first one closed without an answer.
bool PerguntaEnquetes(QWidget& dono, int codigopac, const QDate& dataAtendimento);
