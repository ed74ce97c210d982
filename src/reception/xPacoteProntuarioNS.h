// The documents of the record package for the custody service ("Prontuário Formato RO
// Vadara"), chosen afresh each time the package prepares.
#pragma once

class RegistroAtendimento;
namespace report {
class CompositeReport;
}

// Fills `pacote` with the shared attendance's documents in the package's order: the
// attendance sheet (the professional's record, or the health post's sheet, or for an
// inpatient the admission sheet and the physician's admission note), the risk
// classification, each printed prescription, the evolutions, the vital-sign sheets and the
// discharge report. The forms are kept by the record until the next preparation.
void AdicionaDocumentosProntuarioNS(RegistroAtendimento& cadastro, report::CompositeReport& pacote);
