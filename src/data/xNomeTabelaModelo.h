// The answer table of a questionnaire model: "TAB_" followed by the first 12 characters of
// the model's description without blanks and accents. Every builder of sheets and the
// questionnaire editor name the table through this one routine.
#pragma once

#include <QString>

// The 12-character suffix of the description (blanks removed, then accents folded; the
// folding turns an apostrophe into a blank, which stays).
QString SufixoTabelaModelo(const QString& descricao);
// "TAB_" + the suffix; empty when the suffix is not a plain identifier (letters, digits,
// "_" and "$", beginning with a letter): such a model has no table, and no statement may
// carry its name.
QString NomeTabelaModelo(const QString& descricao);
