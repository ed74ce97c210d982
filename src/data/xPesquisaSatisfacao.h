// The satisfaction-survey export form (TFormWebService, in the tools), shown modally over
// `dono` on the attendance Dados.CPS1 stands on. The tools' installer assigns it; the
// attendance record's save calls it for a discharged attendance. Unassigned, nothing is
// exported.
#pragma once

#include <functional>

class QWidget;

std::function<void(QWidget* dono)>& MostraFormWebService();
