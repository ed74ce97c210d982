// The surgical patient's thromboembolism risk (Caprini score) and its prophylaxis conduct.
#pragma once

#include "inpatient/scales/xEscalaTEV.h"

class TTEVCirurgico : public TEscalaTEV {
    Q_OBJECT
public:
    explicit TTEVCirurgico(QWidget* parent = nullptr, db::Database* banco = nullptr,
                           db::Transaction* transacao = nullptr);

    static QString TextoConduta(int resultado);

protected:
    PontuacaoTEV Pontua(db::DataSet& ds, int idade) const override;
    QString Descricao(int resultado) const override { return TextoConduta(resultado); }
    void MarcaIdades() override;
};
