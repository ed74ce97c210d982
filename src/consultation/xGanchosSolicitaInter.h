// The request form for admission, surgery or a specialised exam ("Solicitação de
// Internação/Cirurgia/Exame Especializado") belongs to the inpatient accounts: its owner
// assigns this hook in its installer. The desk hands it the clinical summary of the
// attendance in two parts (the record texts; the requests and the result) and the form is
// shown modally. Unassigned, the desk's "Outros" is disabled.
#pragma once

#include <QString>
#include <functional>

class QWidget;

std::function<void(QWidget* dono, const QString& parte1, const QString& parte2)>& SolicitaInter();
