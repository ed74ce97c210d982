// The name of an attendance's kind (`CPS1.CODIGOPLA`) as the desks and prints write it.
#pragma once

#include <QString>

// 1 "Eletivo", 2 "Emergência", 3 and 7 "Internamento"; any other kind: empty.
QString NomeTipoAtendimento(int codigopla);
