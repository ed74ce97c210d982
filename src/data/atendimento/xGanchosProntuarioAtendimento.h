// The prints of other subsystems that the attendance record (the reception's TCad_CPS)
// opens from its record page: each owner assigns its member in its Liga...() installer.
// Unassigned, the record's command that prints it is disabled.
#pragma once

#include <QString>
#include <functional>

namespace report {
class CompositeReport;
}

struct GanchosProntuarioAtendimento {
    // "Evoluções": every note of the attendance but the vital-sign records, by moment and
    // kind, on the portrait model. Added to `combinado` while the record gathers its
    // prints, else exported to `arquivoPdf` when one is given, else previewed. False
    // when the export failed.
    std::function<bool(int codigocps, report::CompositeReport* combinado, const QString& arquivoPdf)>
        EvolucoesRetrato;
};

GanchosProntuarioAtendimento& Ganchos_ProntuarioAtendimento();
