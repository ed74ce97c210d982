// "Conta de Atendimento": the plain account of an attendance (used for radiology): the
// company and attendance heading on every page, the patient, document, plan and
// professionals once, the service and mat/med lines of Dados.CPS2 and Dados.CPS3 as they
// stand, and the summary with the stored discount and net value.
#pragma once

#include <QStringList>
#include <vector>

#include "billing/extratos/xLinhasConta.h"
#include "platform/report/Report.h"
#include "platform/util/Currency.h"

class TDados;

class TFicha_CPSRX : public report::Report {
public:
    explicit TFicha_CPSRX(TDados& d);
    ~TFicha_CPSRX() override;

    void Prepara();

    const std::vector<extrato::LinhaContaRX>& Linhas() const { return linhas_; }
    util::Currency Honorarios() const { return honorarios_; }
    util::Currency Taxas() const { return taxas_; }
    util::Currency Material() const { return material_; }
    util::Currency Medicamento() const { return medicamento_; }

private:
    void monta();
    void compoe();

    TDados& d_;
    std::vector<extrato::LinhaContaRX> linhas_;
    std::size_t linha_ = 0, mestre_ = 0;
    std::vector<int> umaLinha_{0};
    util::Currency honorarios_, taxas_, material_, medicamento_;
    QStringList cabecalho_, blocos_, rodape_;
    QString desconto_, liquido_;
};
