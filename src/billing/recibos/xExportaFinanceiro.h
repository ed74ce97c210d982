// The export of a privately paid attendance as a receivable of the financial database,
// run when its receipts control closes: per attendance (the plan's customer, the
// instalments rebuilt one per receipt) or per payment form (one receivable per form, each
// with the customer the company parameter named after the form gives).
//
// The export computes what it will write before it locks the attendance, and holds that
// lock only while it writes. Everything it writes goes through the financial database's
// transaction, which is committed at the end and rolled back at any refusal: a stopped
// export leaves nothing half-written. A receivable one of whose instalments was settled is
// never rebuilt.
#pragma once

#include <QDate>
#include <QString>

#include "platform/util/Currency.h"

struct ExportacaoParticular {
    int codigocps = 0;
    QString formaAtual;   // FORMAP of the receipt current in the receipts control
    QDate dataAtual;      // that receipt's DATA
    QString pagador;      // the payer box ("Recebi de")
};

// Either variant, as parameter ContasReceberFormaPagamento chose. A refusal shows its
// message and throws db::Abort; the financial database is then as it was before.
void ExportaParticular(const ExportacaoParticular& exportacao, bool porFormaPagamento);

// "Referente a CPS: " + code + " do Paciente " + the name without apostrophes.
QString HistoricoExportacaoPadrao(int codigocps, const QString& paciente);

// The attendance's charged account: CPS2.VALOR and CPS3.TOTAL of the items whose COBRAR is
// "S" or empty.
util::Currency TotalContaParticular(int codigocps);

// The days after the billing date at which each receipt's instalment falls due, in the
// order given: cash 0, every other one 30 days more than the one before (2 days each on
// the card-settlement installation).
QList<int> PrazosParcelas(const QStringList& formas, bool liquidacaoCartao);
