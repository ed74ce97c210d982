// The classification of the catalogue's normalisation pass ("Retirar acentuação e duplo
// espaço"): fixed code ranges by the fee table's standard, the SUS order and the SUS record
// kind. Codes compare as text, bounds included.
#pragma once

#include <QString>
#include <optional>

#include "billing/catalogue/procedures/xClasseDoCodigo.h"

namespace servicos {

// The first matching code rule of the tables of standard "T", "9", "5" or "6"; nothing
// for a code that matches none.
ClasseDoCodigo ClassePorCodigo(const QString& codigo);
// The type a SUS row gets by its eight-character code (only from group "02" on).
std::optional<QString> TipoSUS(const QString& grupo, const QString& codigo);
int OrdemSUS(const QString& grupo, const QString& codigo);
// BPA of a SUS row from its record kind of the competence (empty: no row).
QString BPAPorRegistro(const QString& tipoRegistro);
// The name folded, upper case, its first double blank made one, a final line feed dropped.
QString NomeNormalizado(const QString& nome);

}  // namespace servicos
