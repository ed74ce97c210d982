// The chart's print in its signing mode, for the cloud signing page: the current note's
// PDF written to its attendance's record folder before the page is opened on it.
#pragma once

class TCad_Enfermagem;

// Runs "Impressão" in its signing mode and puts the mode back, whatever happens. True
// when the note's PDF was written; its path is then the chart's "Caminhopdf".
bool ExportaEvolucaoParaAssinatura(TCad_Enfermagem& carta);
