// What the discharge report form uses of the subsystems above it: the discharge print
// of the admission subsystem and the admission, surgery and exam request form. Their
// libraries assign these in their installers; unassigned, the command stays disabled.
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
    // TSolicitaInter, shown modally over `dono` (created on first use and kept).
    std::function<void(QWidget* dono)> MostraSolicitaInter;
};

GanchosAlta& Ganchos_Alta();
