// The phlebitis-risk checklist: the peripheral catheter in use and eight risk factors,
// with the patient's age as a ninth; seeded from the attendance's latest infection
// checklist. Any point is a risk.
#pragma once

#include "inpatient/scales/xEscala.h"

namespace ui {
class DBCheckBox;
}

class TAVALIAFLEBITE : public TEscala {
    Q_OBJECT
public:
    explicit TAVALIAFLEBITE(QWidget* parent = nullptr, db::Database* banco = nullptr,
                            db::Transaction* transacao = nullptr);

    ui::DBRadioGroup* Cateter;          // "Cateter venoso periférico "
    QList<ui::DBCheckBox*> Fatores;     // OPCAO02 (the age, never edited by hand) to OPCAO10

    void CateterClick(int opcao);

protected:
    void CalculaResultado() override;

private:
    void Semeia(db::DataSet& ds);
    void HabilitaFatores(bool emUso);
};
