// A private attendance of the account fixtures ready for its receipts: a private plan, an
// attendance with its net amount and one item, the shared attendance, patient and plan
// standing on it, the master user logged in, and the receipt prints read back as text.
#pragma once

#include <QTemporaryDir>
#include <memory>

#include "ItensContaFixture.h"
#include "billing/recibos/xControleRecibos.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace recibostest {

class RecibosTest : public contatest::ItensContaTest {
protected:
    void SetUp() override;
    void TearDown() override;
    QVariantMap colunasConvenio() const override;

    // A private attendance of `liquido` with one item of that value, made current.
    int atendimentoParticular(double liquido, const QVariantMap& colunas = {}, const QString& codigo = "10101012");
    // The receipts control on the current attendance, as its opener fills it, shown
    // (its opening steps run) and left open for the test.
    TControleRecibos& controle();
    // A receipt stored directly for the current attendance.
    int reciboGravado(double valor, const QString& forma = "1 - Dinheiro", const QString& excluido = "N");

    // Active receipts (neither deleted nor settled) of the attendance, their total.
    int ativos(int codigocps);
    double totalAtivo(int codigocps);
    QString conferido(int codigocps);

    // What the receipt prints sent out: the text of their pages, and whether they went to
    // the printer. The output counts as printed when `imprime` says so.
    QStringList textos;
    QList<bool> diretos;
    bool imprime = false;

    ui::testing::ScriptedModal modal;
    std::unique_ptr<TControleRecibos> form;
    int cps = 0;

private:
    QTemporaryDir pdfs_;
};

}  // namespace recibostest
