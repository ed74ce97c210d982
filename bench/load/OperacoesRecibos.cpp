// The cashier's operation: receipts of a private payment issued on an outpatient
// attendance (part in cash, the rest in card instalments as the receipts control splits
// them), then the financial export the control's closing runs.
#include "EstacaoCarga.h"

#include <chrono>

#include "billing/recibos/xExportaFinanceiro.h"
#include "billing/recibos/xFormasPagamento.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "platform/db/RetryOnConflict.h"
#include "platform/db/Statement.h"

TEstacaoCarga::Resultado TEstacaoCarga::recebeParticular(QVariantMap& intencao)
{
    // The open outpatient accounts the desks post into, not the long ones nor those the
    // billing office sends.
    const int atendimento =
        sorteia(cargabase::kContasGrandes + 1, cargabase::kAtendimentos - cargabase::kEnviaveis);
    const QString cartao = QStringLiteral("4 - Crédito Visa");
    const util::Currency dinheiro = util::Currency::fromInteger(sorteia(10, 200));
    const util::Currency noCartao = util::Currency::fromRaw(100 * sorteia(1000, 30000));
    const int vezes = sorteia(1, 4);
    intencao.insert(QStringLiteral("CODIGOCPS"), atendimento);
    anuncia(intencao);
    const QDate hoje = QDate::currentDate();
    // The cash receipt falls due the day it is paid, as the control's new receipt does.
    QList<recibos::Parcela> parcelas{{dinheiro, hoje}};
    parcelas += recibos::ParcelasCartao(cartao, noCartao, vezes, hoje);
    const qint64 paciente = db::scalar(*SGBD->Fatura, QStringLiteral("SELECT CODIGOPAC FROM CPS1 WHERE CODIGOCPS = :C"),
                                       {{QStringLiteral("C"), atendimento}}, SGBD->TransFatura)
                                .toLongLong();
    db::retryOnConflictFor(*SGBD->Fatura, std::chrono::seconds(10), [&](db::Transaction& tr) {
        db::Statement ins(*SGBD->Fatura, &tr);
        ins.setSql(QStringLiteral("INSERT INTO RECIBO (CPS, CODIGOPAC, DATA, VALOR, FORMAP, VENCIMENTO, EXCLUIDO, USER1, "
                                  "DATAUSER1) VALUES (:C, :P, CURRENT_TIMESTAMP, :V, :F, :VE, 'N', :U, CURRENT_TIMESTAMP)"));
        for (int i = 0; i < parcelas.size(); ++i) {
            ins.param(QStringLiteral("C")).setValue(atendimento);
            ins.param(QStringLiteral("P")).setValue(paciente);
            ins.param(QStringLiteral("V")).setAsCurrency(parcelas[i].valor);
            ins.param(QStringLiteral("F")).setValue(i == 0 ? recibos::kDinheiro : cartao);
            ins.param(QStringLiteral("VE")).setValue(parcelas[i].vencimento);
            ins.param(QStringLiteral("U")).setValue(Dados->UsuarioLogado());
            ins.execute();
        }
        tr.commit();
    });
    // The receipts stored, closing the control exports the attendance as it stands.
    ExportaParticular({atendimento, cartao, hoje, QStringLiteral("PAGADOR DA CARGA")}, false);
    return {{{QStringLiteral("CODIGOCPS"), atendimento}}, {{QStringLiteral("RECIBOS"), int(parcelas.size())}}};
}
