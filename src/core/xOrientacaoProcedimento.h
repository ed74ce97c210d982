// The preparation notes of a procedure, shown in a box.
#pragma once

#include <QString>

namespace db {
class Database;
}

// `OBSERVACAO` of the procedure of SERVICOS with A_CODAMB = the code and TABELA = 1:
// no procedure: warning "Procedimento não encontrado"; notes filled: the notes in a
// warning box; empty notes: warning "Não Existe Nenhuma Orientação para realização
// desse procedimento". Reads the main database (SGBD.Fatura) unless given another.
void OrientacaoProcedimento(const QString& codigo);
void OrientacaoProcedimento(const QString& codigo, db::Database& banco);
