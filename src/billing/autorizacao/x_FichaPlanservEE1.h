// The PLANSERV referral and exam/therapy request guide of a request: the plan's logo, the
// requester, the beneficiary, the procedures by kind, and on each page's foot the
// justification and the requester's signature.
#pragma once

#include <QList>
#include <QString>

#include "platform/report/Report.h"

class TDados;

namespace db {
class DataSet;
}

namespace report {
class Band;
class Label;
class Picture;
}  // namespace report

class TFicha_PlanservEEx1 : public report::Report {
public:
    explicit TFicha_PlanservEEx1(TDados& dados);
    ~TFicha_PlanservEEx1() override;

    static TFicha_PlanservEEx1& Instancia(TDados& dados);

    // The request printed next, by its number.
    void Solicita(int numero);
    bool Prepara();
    void Visualiza();

    db::DataSet *Solicitacao, *Solicitacao2;
    report::Picture *Logo, *Assinatura;
    report::Label *w_Medicosol, *w_Cremeb, *w_Nome, *w_Nasc, *w_Cid, *w_Matricula, *w_Fax;
    report::Label *w_Local, *w_Data, *w_ProvaDiag, *w_MedicosolRodape, *w_CremebRodape;
    report::Band* PageFooterBand1;

private:
    struct Item {
        QString tipo, codigo, nome, quantidade;
    };
    void QuickRepBeforePrint();

    TDados& d;
    QList<Item> itens_;
};
