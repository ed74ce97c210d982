/*
 * Connects the receipt windows, the supplier lookup and the private export to hook objects that
 * the attendance record, the account, the surgery schedule and the receipts control share.
 * LigaRecibos only assigns functions and opens nothing itself, so it must run before any of these
 * hooks is called.
 */
#include "billing/recibos/xLigaRecibos.h"

#include <QLineEdit>

#include "billing/conta/xCadCPSConta.h"
#include "billing/recibos/xComandosReciboCadCPS.h"
#include "billing/recibos/xConsultaFor.h"
#include "billing/recibos/xControleRecibos.h"
#include "billing/recibos/xExportaFinanceiro.h"
#include "billing/recibos/xGanchosRecibos.h"
#include "billing/recibos/xReciboSecretariaSaude.h"
#include "platform/db/DataSet.h"
#include "inpatient/surgery/xGanchosMarcacaoCirurgica.h"
#include "reception/record/xGanchosCadCPS.h"

void LigaRecibos()
{
    Ganchos_CadCPS().ReciboSecretariaSaude = [](RegistroAtendimento&, const QString& legenda) {
        MostraReciboSecretariaSaude(legenda);
    };
    Ganchos_CadCPS().AbreRecibos = AbreRecibosCadCPS;
    // The supplier of a material line of the surgery schedule.
    Ganchos_MarcacaoCirurgica().ConsultaFornecedor = [](QWidget* dono) {
        TConsultaFor consulta(dono);
        consulta.Label3->setText(QStringLiteral("Fornecedor"));
        // Only a result of 1 from ShowFornecedor passes on the code chosen; any other result gives
        // 0. The code is read while the local window object still exists.
        return consulta.ShowFornecedor() == 1 ? consulta.CodigoForNo() : 0;
    };
    // The supplier of an inpatient material line of the attendance record.
    Ganchos_Conta().ConsultaFornecedor = [](QWidget* dono) {
        TConsultaFor consulta(dono);
        consulta.Label3->setText(QStringLiteral("Fornecedor"));
        return consulta.ShowFornecedor() == 1 ? consulta.CodigoForNo() : 0;
    };
    Ganchos_CadCPS().ValidaFinanceiroParticular = ValidaFinanceiroParticular;
    Ganchos_Recibos().ExportaParticular = [](TControleRecibos& form, bool porFormaPagamento) {
        ExportacaoParticular e;
        e.codigocps = form.NumeroCPS;
        db::DataSet& recibo = *form.Recibo;
        // With the receipts set closed or empty, formaAtual and dataAtual keep their initial
        // values. Otherwise they come from the row the cursor stands on.
        if (recibo.active() && !recibo.isEmpty()) {
            e.formaAtual = recibo.field(QStringLiteral("FORMAP")).asString();
            e.dataAtual = recibo.field(QStringLiteral("DATA")).asDateTime().date();
        }
        e.pagador = form.w_NomePaciente->text();
        ExportaParticular(e, porFormaPagamento);
    };
}
