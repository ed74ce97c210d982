// The cashier's operation on a private-pay attendance, as the attendance record's receipt
// button and the receipts control do it: the account's total computed again, the control
// opened (its first receipt the net amount in cash), part of it moved to card instalments
// through the instalment dialog, then the control closed, whose closing exports the
// attendance to the financial database when the plan and the installation say so.
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>

#include "EstacaoCarga.h"
#include "SeguraTransacoes.h"
#include "billing/recibos/xControleRecibos.h"
#include "billing/recibos/xFormasPagamento.h"
#include "billing/recibos/xGanchosRecibos.h"
#include "billing/recibos/xIncFormaPagto.h"
#include "core/xSGBD.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"

TEstacaoCarga::Resultado TEstacaoCarga::recebeParticular(QVariantMap& intencao)
{
    const int atendimento = sorteia(cargabase::kPrimeiroParticular, cargabase::kUltimoParticular);
    const QString cartao = QStringLiteral("4 - Crédito Visa");
    const int vezes = sorteia(0, 4);   // 0: all in cash
    intencao.insert(QStringLiteral("CODIGOCPS"), atendimento);
    anuncia(intencao);
    db::DataSet& c = posicionaAtendimento(atendimento);
    // The record's receipt button: the total as the items stand, none without a value.
    Dados->CalculaTotalCPS();
    commit();
    c.refresh();
    if (c.field(QStringLiteral("LIQUIDO")).asCurrency().roundedToCents().isZero())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Atenção Atendimento com valor = 0. Impossivel emitir recibo"));
    db::DataSet& convenio = *Dados->Convenio;
    if (!convenio.active())
        convenio.open();
    convenio.locate(QStringLiteral("CONVENIO"), c.field(QStringLiteral("CONVENIO")).value());
    // The record's rights are the ones the control's datasets ask.
    VerificaAcesso(QString::fromUtf8(cargabase::kProgramaAtendimento), 2, 0, 0, QStringLiteral("F"));

    if (!recibos_)
        recibos_ = std::make_unique<TControleRecibos>();
    TControleRecibos& controle = *recibos_;
    controle.codigopac = c.field(QStringLiteral("CODIGOPAC")).asInteger();
    controle.NumeroCPS = atendimento;
    controle.w_NomePaciente->setText(c.field(QStringLiteral("A_NOME")).asString());
    controle.w_titular->clear();
    controle.w_CpfCnpj->clear();
    controle.AbreRecibos(atendimento);
    const bool semRecibos = controle.Recibo->isEmpty();
    controle.FormActivate();
    db::DataSet& recibo = *controle.Recibo;
    const auto confirma = [&] {
        controle.ConfirmarClick();
        if (recibo.state() != db::State::Browse)
            throw std::runtime_error("o recibo não foi gravado: atendimento " + std::to_string(atendimento));
    };
    const util::Currency liquido = TControleRecibos::Liquido().roundedToCents();
    const util::Currency pagos =
        TControleRecibos::TotalRecibos(*recibo.database(), recibo.transaction(), atendimento, controle.codigopac);
    if (vezes > 0 && semRecibos) {
        // The cashier lowers the cash receipt the control made to what is paid in cash...
        controle.AlterarClick();
        if (recibo.state() != db::State::Edit)
            throw std::runtime_error("o recibo não entrou em alteração: atendimento " + std::to_string(atendimento));
        recibo.field(QStringLiteral("VALOR"))
            .setAsCurrency(util::Currency::cents(util::Exact(liquido) * util::Currency::fromRaw(100 * sorteia(10, 90))));
        confirma();
    }
    if (vezes > 0 && (semRecibos || pagos < liquido)) {
        // ... and the instalment dialog splits what is left on the card.
        TIncFormaPagto parcelas(controle, &controle);
        parcelas.ComboBox1->setCurrentText(cartao);
        parcelas.w_Numero->setText(QString::number(vezes));
        parcelas.ConfirmarClick();
    } else if (!semRecibos && pagos < liquido) {
        // The account grew since the last receipt: the rest in cash.
        controle.IncluirClick();
        if (recibo.state() != db::State::Insert)
            throw std::runtime_error("o recibo não entrou em inclusão: atendimento " + std::to_string(atendimento));
        recibo.field(QStringLiteral("FORMAP")).setValue(recibos::kDinheiro);
        confirma();
    }
    // Closing the control: its export, when it runs, is what the checker holds it to.
    bool exportou = false;
    std::function<void(TControleRecibos&, bool)>& gancho = Ganchos_Recibos().ExportaParticular;
    const auto exporta = gancho;
    const auto devolve = qScopeGuard([&gancho, exporta] { gancho = exporta; });
    // How long the closing itself held its writing transaction, apart from the receipts'
    // saves before it.
    double fechamentoSegura = 0;
    gancho = [&exportou, &fechamentoSegura, exporta](TControleRecibos& form, bool porForma) {
        TSeguraTransacoes segura(SGBD->Fatura);
        const auto mede = qScopeGuard([&] { fechamentoSegura = segura.maisLongaMs(); });
        exporta(form, porForma);
        exportou = true;
    };
    const auto anota = qScopeGuard([&] {
        if (fechamentoSegura > 0)
            etapas_.insert(QStringLiteral("fechamento"), fechamentoSegura);
    });
    if (!controle.PodeFechar())
        throw db::Abort();
    const int recibos = recibo.recordCount();
    return {{{QStringLiteral("CODIGOCPS"), atendimento}},
            {{QStringLiteral("RECIBOS"), recibos}, {QStringLiteral("EXPORTADO"), exportou}}};
}
