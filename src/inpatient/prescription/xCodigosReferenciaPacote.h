// The codes a package's reference lines (PACOTE5, CBHPM 4th edition) order in the edition of
// the plan's fee table, for both exam-ordering paths of a package. A code without
// reference, or a plan without fee table, is announced (the table's box of `tipoTabela`)
// and skipped; an edition that gives no code skips its line silently.
#pragma once

#include <QStringList>

#include "consultation/xLancaKit.h"
#include "platform/ui/Dialogs.h"

QStringList CodigosReferenciaPacote(TDados& dados, int pacote, const lancakit::Kit& kit,
                                    const lancakit::Tabela& tabela, ui::MessageKind tipoTabela);
