// The PLANSERV referral and exam/therapy request guide of a request: the plan's logo, the
// requester, the beneficiary, the procedures by kind, and on each page's foot the
// justification and the requester's signature.
#pragma once

#include <QList>
#include <QString>

#include "billing/autorizacao/xGuiaSolicitacao.h"

namespace report {
class Picture;
}

class TFicha_PlanservEEx1 : public TGuiaSolicitacao {
public:
    explicit TFicha_PlanservEEx1(TDados& dados);

    static TFicha_PlanservEEx1& Instancia(TDados& dados);

    report::Picture *Logo, *Assinatura;
    report::Label *w_Medicosol, *w_Cremeb, *w_Nome, *w_Nasc, *w_Cid, *w_Matricula, *w_Fax;
    report::Label *w_Local, *w_Data, *w_ProvaDiag, *w_MedicosolRodape, *w_CremebRodape;
    report::Band* PageFooterBand1;

private:
    struct Item {
        QString tipo, codigo, nome, quantidade;
    };
    void LimpaItens() override { itens_.clear(); }
    void LeItem() override;
    void QuickRepBeforePrint() override;

    QList<Item> itens_;
};
