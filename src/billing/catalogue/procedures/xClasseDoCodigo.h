// The code-range tables the catalogue classifies procedure codes by. A line gives the codes
// from `de` to `ate` (both included, compared as text; a line without range takes any code)
// the type, DHE flag and degree of participation it names; the first matching line wins.
#pragma once

#include <QString>
#include <optional>
#include <span>

namespace db {
class DataSet;
}

namespace servicos {

struct FaixaDeCodigo {
    const char* de;     // nullptr: any code
    const char* ate;
    const char* tipo;   // nullptr: unchanged
    const char* dhe;    // nullptr: unchanged
    const char* grau;   // nullptr: unchanged
};

// What a code's line sets; an empty optional leaves the column alone.
struct ClasseDoCodigo {
    std::optional<QString> tipo;
    std::optional<QString> dhe;
    std::optional<QString> grau;
};

// What the first line of `tabela` holding `codigo` sets; nothing when no line holds it.
ClasseDoCodigo ClasseNaTabela(std::span<const FaixaDeCodigo> tabela, const QString& codigo);

// Writes what the class sets into the current row of the procedure registry (A_TIPO, DHE,
// GRAUPARTICIPACAO), the row being edited.
void AplicaClasseDoCodigo(const ClasseDoCodigo& classe, db::DataSet& servicos);

}  // namespace servicos
