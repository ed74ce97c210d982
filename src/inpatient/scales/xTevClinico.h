// The clinical patient's thromboembolism risk (Padua score) and its prophylaxis conduct.
#pragma once

#include "inpatient/scales/xEscalaTEV.h"

class TTEVClinico : public TEscalaTEV {
    Q_OBJECT
public:
    explicit TTEVClinico(QWidget* parent = nullptr, db::Database* banco = nullptr, db::Transaction* transacao = nullptr);

    static QString TextoConduta(int resultado);
    // The prophylaxis options of a high risk, after its "Alto Risco - ".
    static QString OpcoesProfilaxia();

protected:
    PontuacaoTEV Pontua(db::DataSet& ds, int idade) const override;
    QString Descricao(int resultado) const override { return TextoConduta(resultado); }
    void MarcaIdades() override;
};
