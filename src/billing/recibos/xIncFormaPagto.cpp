/*
 * Splits the amount still open in the receipts list into card instalments and adds one row to that
 * list for each. The list belongs to the TControleRecibos form passed in, which must outlive the
 * dialog. The rows are posted inside one unit of work, committed only after the last of them.
 */
#include "billing/recibos/xIncFormaPagto.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "billing/recibos/xControleRecibos.h"
#include "billing/recibos/xFormasPagamento.h"
#include "platform/db/DataSet.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

TIncFormaPagto::TIncFormaPagto(TControleRecibos& recibos, QWidget* parent) : QDialog(parent), recibos_(recibos)
{
    setObjectName(QStringLiteral("IncFormaPagto"));
    setWindowTitle(QStringLiteral("Inclusão de Parcelas"));
    auto* layout = new QVBoxLayout(this);
    auto* painel = new QGroupBox(QStringLiteral("Inclusão de Formas Pagamento"), this);
    auto* campos = new QFormLayout(painel);
    w_Numero = new QLineEdit(painel);
    campos->addRow(QStringLiteral("nº de Parcelas"), w_Numero);
    ComboBox1 = new QComboBox(painel);
    // The blank entry is no card form, so confirming with it closes the dialog without adding
    // rows.
    ComboBox1->addItem(QString());
    ComboBox1->addItems(recibos::FormasCartao());
    campos->addRow(QStringLiteral("Forma de Pagamento"), ComboBox1);
    w_CV = new QLineEdit(painel);
    w_CV->setMaxLength(10);
    campos->addRow(QStringLiteral("CV"), w_CV);
    layout->addWidget(painel);
    auto* botoes = new QHBoxLayout;
    Confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    NaoConfirmar = new QPushButton(QStringLiteral("Cancelar"), this);
    botoes->addStretch();
    botoes->addWidget(Confirmar);
    botoes->addWidget(NaoConfirmar);
    layout->addLayout(botoes);
    ui::connect(Confirmar, &QPushButton::clicked, this, [this] { ConfirmarClick(); });
    ui::connect(NaoConfirmar, &QPushButton::clicked, this, [this] { reject(); });
    ui::connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] { ComboBox1Change(); });
}

void TIncFormaPagto::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The fields are reset at every showing, so a dialog used again does not keep the last card,
    // count or CV.
    ComboBox1->setCurrentIndex(0);
    w_Numero->setText(QStringLiteral("1"));
    w_Numero->setEnabled(true);
    w_CV->clear();
}

void TIncFormaPagto::ComboBox1Change()
{
    const bool debito = recibos::CartaoDebito(ComboBox1->currentText());
    if (debito)
        w_Numero->setText(QStringLiteral("1"));
    w_Numero->setEnabled(!debito);
}

void TIncFormaPagto::ConfirmarClick()
{
    bool ok = false;
    int n = w_Numero->text().trimmed().toInt(&ok);
    // Text that is no whole number keeps the dialog open, whereas 0, a negative count or no card
    // form closes it with nothing added.
    if (!ok) {
        ui::Dialogs::error(QStringLiteral("'%1' não é um número inteiro válido").arg(w_Numero->text()));
        return;
    }
    const QString forma = ComboBox1->currentText();
    const bool credito = recibos::CartaoCredito(forma);
    if ((!credito && !recibos::CartaoDebito(forma)) || n < 1) {
        accept();
        return;
    }
    db::DataSet& lista = *recibos_.Recibo;
    const auto cancelaPendente = [&lista] {
        if (lista.state() == db::State::Insert || lista.state() == db::State::Edit)
            lista.cancel();
    };
    db::UnitOfWork unidade(*lista.transaction());
    try {
        // The amount to split is the remainder the list proposes, on the date it gives.
        cancelaPendente();
        lista.append();
        const util::Currency resto = lista.field(QStringLiteral("VALOR")).asCurrency();
        const QDate data = lista.field(QStringLiteral("DATA")).asDateTime().date();
        // This row served only to read the proposed values and is dropped before the real ones are
        // added.
        lista.cancel();
        // For example, 100.00 on credit in 3 gives 33.33, 33.33 and 33.34, due 31, 62 and 93 days
        // after the date.
        const QList<recibos::Parcela> divididas = recibos::ParcelasCartao(forma, resto, n, data);
        for (const recibos::Parcela& p : divididas) {
            cancelaPendente();
            lista.append();
            lista.field(QStringLiteral("FORMAP")).setValue(forma);
            lista.field(QStringLiteral("CODIGOVERIFICACAO")).setValue(w_CV->text().left(10));
            lista.field(QStringLiteral("VENCIMENTO")).setAsDate(p.vencimento);
            // A debit card has a single row, which keeps the amount the list proposes.
            if (credito)
                lista.field(QStringLiteral("VALOR")).setAsCurrency(p.valor);
            lista.post();
        }
        unidade.commit();
    } catch (...) {
        // The unfinished row is cancelled before the unit of work goes out of scope; the rethrow
        // skips accept, so the dialog is not closed as confirmed.
        cancelaPendente();
        throw;
    }
    accept();
}
