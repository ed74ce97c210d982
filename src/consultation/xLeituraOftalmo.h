// The ophthalmology examination of an attendance as lines of the history text, and the
// exam kinds typed as one code letter.
#pragma once

#include <QString>
#include <QVariantMap>

// The three free texts as a new record starts them ("OD:", a carriage return, "OE:"):
// left so, they count as not filled.
inline const QString kTextoPadraoOftalmo = QStringLiteral("OD:\rOE:");

// The text of a CPSOFTALMO row (empty map: no row, empty text): the heading and the
// filled sections, closed by a line with one blank.
QString LeituraOftalmo(const QVariantMap& oftalmo);
// The same for the attendance's row, read with a query of its own.
QString LeituraOftalmoDoAtendimento(int codigocps);
// "R" Refração, "A" Acuidade Visual, "B" Biometria, "T" Tonometria, "M" Mapeamento de
// Retina, "C" Ceratroscopia (any case); anything else as typed.
QString ExpandeExameOftalmo(const QString& texto);
