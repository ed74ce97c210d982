// The consulting room this workstation attends in, as the scheduling's room dialog asks
// it ("Informe o Consultório o Qual está atendendo."). The dialog sits above the data
// module: its library assigns this in its installer (LigaRecepcao); unassigned, no room
// can be asked and the calls to the panel stay off.
#pragma once

#include <functional>
#include <optional>

class QWidget;

// Shows the dialog over `dono` and gives the room chosen in this run (SALA.SALA), nothing
// while none has been chosen.
std::function<std::optional<int>(QWidget* dono)>& PerguntaConsultorio();
