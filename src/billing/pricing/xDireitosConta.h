// Access rights that double as switches of the account rules ("Lançar Pacote na Conta",
// "Não Deletar itens de Cobrança do CPS").
#pragma once

#include <QString>

class TDados;

namespace conta {

// The master user (code 1) always holds it; another user holds it when ACESSOSM has a row
// of that user for the program. A program not yet listed in PROGRAMASX is registered
// there first (menus 0 and 0, the report flag given), so that it can be granted.
bool TemAcesso(TDados& dados, const QString& programa, const QString& relatorio = QStringLiteral("P"));

}  // namespace conta
