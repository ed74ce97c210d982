// One column of an attendance written by an update statement, as the receipt prints mark
// it (CONFERIDO "1" locks it, A_SITUACAO "2" after a promissory note), with the shared
// attendance closed before and reopened after on the row it stood on.
#pragma once

#include <QString>

enum class ColunaAtendimento { Conferido, Situacao };

void GravaNoAtendimento(int codigocps, ColunaAtendimento coluna, const QString& valor);
