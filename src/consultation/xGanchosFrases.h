// The professionals' phrase list "Listagem de Frases" belongs to the nursing chart: its
// owner assigns this hook in its installer. Shown modally over `dono`; true when the user
// chose a phrase, which is then on the clipboard for the caller to paste. Unassigned, F1
// in the record's complaint does nothing.
#pragma once

#include <functional>

class QWidget;

std::function<bool(QWidget* dono)>& ListagemFrases();
