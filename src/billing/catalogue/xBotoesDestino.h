// The last row of a catalogue report's destination dialog: "Tela" previews the report,
// "Impressora" prints it, "Fechar" closes the dialog.
#pragma once

#include <functional>

class QDialog;
class QFormLayout;
class QPushButton;

struct BotoesDestino {
    QPushButton *tela, *impressora, *fechar;
};

// The row added to `f`; `imprime` is called with true for the printer.
BotoesDestino CriaBotoesDestino(QDialog* dono, QFormLayout* f, std::function<void(bool impressora)> imprime);
