// The payment forms of the hospital: the text stored for each (code, " - ", name), as the
// receipts, the patient's deposit and current account, and the financial export read them.
// One list, so that a form picked on the patient's record is one a receipt accepts.
#pragma once

#include <QString>
#include <QStringList>

namespace pagamento {

inline const QString kDinheiro = QStringLiteral("1 - Dinheiro");
inline const QString kNotaPromissoria = QStringLiteral("Z - Nota Promissória");

// Every accepted text, in the order of the drop-downs.
const QStringList& FormasPagamento();

}  // namespace pagamento
