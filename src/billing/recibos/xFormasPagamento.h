// The payment forms a receipt may carry (RECIBO.FORMAP holds the text: code, " - ", name),
// the card forms of the instalment dialog with their settlement rule, and the forms the
// cash and employee discounts apply to.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/xFormasPagamento.h"
#include "platform/util/Currency.h"

namespace recibos {

using pagamento::FormasPagamento;
using pagamento::kDinheiro;
using pagamento::kNotaPromissoria;
bool FormaValida(const QString& forma);
// The code before " - " ("1", "Z"); empty for an empty text.
QString CodigoForma(const QString& forma);
// Cash and debit cards of codes 1, 3, 7 and 8: the forms a discount lowers.
bool FormaComDesconto(const QString& forma);

// The card forms of the instalment dialog, in its order.
const QStringList& FormasCartao();
bool CartaoDebito(const QString& forma);
bool CartaoCredito(const QString& forma);
// The due date of instalment `i` (from 1) of `n` for a card form, from the receipt's date.
QDate VencimentoCartao(const QString& forma, int n, int i, const QDate& data);

// One instalment of a card payment: its amount and due date.
struct Parcela {
    util::Currency valor;
    QDate vencimento;
    bool operator==(const Parcela&) const = default;
};
// A card payment of `valor` made on `data`, split as the receipts and the financial
// receivable hold it: a debit card in one instalment of the whole amount; a credit card in
// `n` instalments, each the amount divided by `n` to the cent but the last, which takes the
// odd cent, so that they add up to the amount. Empty for a text that is no card form or an
// `n` below 1.
QList<Parcela> ParcelasCartao(const QString& forma, util::Currency valor, int n, const QDate& data);

}  // namespace recibos
