// The attendance record opened on a new inpatient attendance of a surgery booking: the
// header appended and filled from the booking and its authorization request, the
// requester and the address copied, the booking's procedures and professional handed to
// the record; the user completes and saves it there.
#pragma once

class QWidget;
struct AtendimentoDaCirurgia;

// Throws when there is no window area to open the record in, or on a database error.
void RegistraAtendimentoDaCirurgia(QWidget* dono, const AtendimentoDaCirurgia& a);
