// The registry's patient list for the forms below it that pick a patient with F1. The
// registry assigns it at start-up; unassigned, F1 picks nothing.
#pragma once

#include <functional>

class QWidget;

// The patient chosen in the list (CODIGOPAC), 0 when none was chosen.
std::function<int(QWidget* chamador)>& EscolhePacienteDaLista();
