// The photographs of a document of the attendance: the image-bank rows of kind
// "ImagLaudo" + its key that were ticked for printing (CODIGO "S"), in the order the
// images database returns them.
#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace impresso {

QString tipoImagensLaudo(int indice);

// `caixas` entries: entry n-1 the picture of the n-th ticked row. A row without picture,
// or whose bytes are no picture, leaves its box empty and the print goes on.
QList<QImage> fotosDoLaudo(int indice, int caixas);

}  // namespace impresso
