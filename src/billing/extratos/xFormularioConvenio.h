// The plan form layouts of "Impressão de Formulário de Convênio" and the one a plan's kind
// (CONVENIO.FROMCONVENIO) preselects.
#pragma once

#include <QStringList>
#include <QVariant>

namespace extrato {

// "Bradesco" ... "GEAP Exame" and an empty last entry, in the list's order.
const QStringList& LayoutsFormulario();
// The entry a plan kind selects: 1 "Bradesco", 2 "UNIMED", 3 "UNIMED OFICIO", 4 the empty
// last one; -1 (none) for any other value or none.
int LayoutDoConvenio(const QVariant& fromConvenio);

}  // namespace extrato
