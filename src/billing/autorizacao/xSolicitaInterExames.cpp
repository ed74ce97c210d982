// The exam orders of the attendance a request belongs to, pulled into its items.
#include "billing/autorizacao/xSolicitaInter.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

// Brings the attendance's exam orders into the request as items, or clears the attendance's
// earlier requested procedures. Both actions first pass this check, which compares the request's
// attendance with the open one and warns the user itself, so callers just return on false. A
// closed or empty table on either side also counts as another attendance.
bool TSolicitaInter::DoAtendimentoAtual()
{
    const bool proprio = Solicitacao->active() && !Solicitacao->isEmpty() && d.CPS1 && d.CPS1->active() &&
                         !d.CPS1->isEmpty() &&
                         Solicitacao->field(QStringLiteral("CODIGOCPS")).asInteger() ==
                             d.CPS1->field(QStringLiteral("CODIGOCPS")).asInteger();
    if (!proprio)
        ui::Dialogs::warning(QStringLiteral("Esta solicitação pertence a outro atendimento."));
    return proprio;
}

void TSolicitaInter::PuxarExamesClick()
{
    if (!DoAtendimentoAtual())
        return;
    // The codes are gathered first and the statement's block ends before the first append, so no
    // query is open while items are posted.
    QStringList codigos;
    {
        db::Statement pedidos(*Solicitacao->database(), Solicitacao->transaction());
        pedidos.setSql(QStringLiteral("SELECT CODIGOAMB FROM CPS6 WHERE CODIGOCPS6 = :C ORDER BY SEQUENCIA"));
        pedidos.param(QStringLiteral("C")).setValue(Solicitacao->field(QStringLiteral("CODIGOCPS")).value());
        pedidos.execute();
        while (pedidos.next())
            codigos << pedidos.value(0).toString();
    }
    db::DataSet& item = *Solicitacao2;
    for (const QString& codigo : codigos) {
        item.append();
        try {
            item.field(QStringLiteral("CODIGOAMB")).setValue(codigo);
            item.post();
        } catch (...) {
            // The first code the plan refuses ends the pull.
            if (item.state() == db::State::Insert)
                item.cancel();
            // Items posted before the refusal stay: with three codes and the second refused, the
            // first is kept and the third is never tried.
            throw;
        }
    }
}

void TSolicitaInter::SpeedButton10Click()
{
    if (!DoAtendimentoAtual())
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Deseja limpar as solicitações de Exames anteriores?")))
        return;
    // The delete goes by attendance, not by request number, so it takes out every row the
    // attendance has in this table.
    db::Statement limpa(*Solicitacao->database(), Solicitacao->transaction());
    limpa.setSql(QStringLiteral("DELETE FROM CPSAUTSOL WHERE CODIGOCPS = :C"));
    limpa.param(QStringLiteral("C")).setValue(Solicitacao->field(QStringLiteral("CODIGOCPS")).value());
    limpa.execute();
    Solicitacao->transaction()->commitWork();
}
