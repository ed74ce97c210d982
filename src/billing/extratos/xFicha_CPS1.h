// "LAUDO DE AUTORIZAÇÃO PARA DIAGNOSE": the authorization report of an attendance's
// diagnostic procedures: the company heading on every page, the patient, document, plan
// and professionals once, each requested procedure with room for its justification, and
// the CID and patient signature lines.
#pragma once

#include <QStringList>
#include <utility>
#include <vector>

#include "platform/report/Report.h"

class TDados;

class TFicha_CPS1 : public report::Report {
public:
    explicit TFicha_CPS1(TDados& d);
    ~TFicha_CPS1() override;

    void Prepara();

    // Code (GRUPOSUS followed by CODIGOAMB, unmasked) and name of each procedure line.
    const std::vector<std::pair<QString, QString>>& Procedimentos() const { return procedimentos_; }

private:
    void monta();

    TDados& d_;
    std::vector<std::pair<QString, QString>> procedimentos_;
    std::size_t linha_ = 0, mestre_ = 0;
    std::vector<int> umaLinha_{0};
    QStringList cabecalho_, blocos_;
};
