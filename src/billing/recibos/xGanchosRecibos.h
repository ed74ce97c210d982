// What the receipts control reaches of the financial side above or beside it: the export
// of a private attendance as a receivable when the form closes. Unassigned, the closing
// exports nothing.
#pragma once

#include <functional>

class TControleRecibos;

struct GanchosRecibos {
    // The export of the form's attendance: per payment form when `porFormaPagamento`, else
    // one receivable for the attendance. A refusal it shows is a db::Abort, which keeps
    // the form open.
    std::function<void(TControleRecibos& form, bool porFormaPagamento)> ExportaParticular;
};
GanchosRecibos& Ganchos_Recibos();
