// The hospital's departments and what each user of the program is there, loaded with the
// rest of its set-up file (ws-implanta): the departments with their code in the financial
// program (section "departamentos"), the department each user works in ("usuarios") and
// the users' own settings ("parametros de usuarios", such as the cashier's right to change
// a receipt's amount, DescontoParticular). No form of this program writes them, and the
// export of an attendance to the financial side needs its user's department. A user is
// named by his code or his name; he is made by ws-acessos or the professional registry.
#pragma once

#include <QStringList>
#include <vector>

#include "core/xImplantacao.h"

namespace db {
class Database;
}

// The sections, in the order a file gives them.
QStringList SecoesImplantacaoUsuarios();

// One line of one of those sections.
std::vector<ResultadoImplantacao> ImplantaUsuario(db::Database& principal, const LinhaImplantacao& linha);
