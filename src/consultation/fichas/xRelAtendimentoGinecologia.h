// The print of one gynaecology record with the attendance's identification.
#pragma once

#include "platform/report/Report.h"

class TDados;

namespace report {
class Memo;
}

class TRelAtendimentoGinecologia : public report::Report {
public:
    explicit TRelAtendimentoGinecologia(TDados& dados);
    ~TRelAtendimentoGinecologia() override;

    // The record `indice` with its attendance, opened for the print.
    void Abre(int indice);

    db::DataSet* AtendimentoGinecologia;
    report::Memo *QRMemoQueixaPrincipal, *QRMemoInterrogatorioEspecial, *QRMemoExameGinecologico,
        *QRMemoCondutaTratamentoEncaminhamento;

private:
    TDados& dados_;
};
