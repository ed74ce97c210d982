// The responsible professional's scanned initials on a document the attendance record
// prints: the question it asks, and the rule of the guides (put without asking while the
// whole record runs, else offered when stored).
#pragma once

#include <QString>

namespace report {
class Picture;
}

inline const QString kPerguntaAssinaturaProntuario =
    QStringLiteral("Deseja adicionar a assinatura digitalizada do médico no prontuário?");

// The picture holds professional `medico`'s "RUBRICA" at its natural size when it is stored
// and, unless `semPergunta`, the user said yes; else it is empty and off. A picture never
// keeps what an earlier print put there.
void CarregaRubricaProfissional(report::Picture& assinatura, int medico, bool semPergunta);
