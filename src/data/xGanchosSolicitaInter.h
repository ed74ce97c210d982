// The request form for admission, surgery or a specialised exam ("Solicitação de
// Internação/Cirurgia/Exame Especializado") belongs to the inpatient accounts: its owner
// assigns this hook in its installer. The desks hand it the clinical summary of the
// attendance in two parts (the record texts; the requests and the result) and the form is
// shown modally. Unassigned, the desk's "Outros" is disabled.
// `solicitacao` is 0 for a new request prefilled with the two texts; another value is a
// request already stored (the admission request a surgery booking made), which the form
// shows for the user to complete.
#pragma once

#include <QString>
#include <functional>

class QWidget;

std::function<void(QWidget* dono, const QString& parte1, const QString& parte2, int solicitacao)>& SolicitaInter();
