// The captions of the columns the grids show without a title of their own: every grid of
// the workstation titles its columns in words, never by the column's name.
#pragma once

#include <QString>

// The caption of a column by its name ("A_CODAMB" "Código", "GRAUPARTICIPACAO" "Grau
// Part."); a name outside the list is written in words from its parts ("DATA_ENTREGA"
// "Data Entrega").
QString TituloDaColuna(const QString& coluna);

// Makes TituloDaColuna the grids' caption of untitled columns and the name messages give a
// field without a caption (the data module does it as it is made).
void LigaTitulosColunas();
