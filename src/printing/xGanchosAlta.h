// What the discharge report form uses of the subsystems above it: the discharge print
// of the admission subsystem. Its library assigns it in its installer; unassigned, the
// command stays disabled.
#pragma once

#include <QString>
#include <functional>

class QWidget;

struct GanchosAlta {
    // Prints report `codigo` (ALTA.CODIGO): the author's scanned initials offered, the
    // public-funds line, the patient's signature as the installation says. `direto`
    // sends two copies to the printer, else previews. A non-empty `arquivoPDF` gets the
    // same pages as a PDF first.
    std::function<void(int codigo, bool direto, const QString& arquivoPDF)> ImprimeRelAlta;
};

GanchosAlta& Ganchos_Alta();
