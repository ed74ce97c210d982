// The bronchoaspiration-risk checklist: eleven risk factors counted, the age factor
// from the patient's birth date; "Sem Risco" clears and shuts the others, and a
// patient of 65 or more can never be "Sem Risco".
#pragma once

#include "inpatient/scales/xEscala.h"

namespace ui {
class DBCheckBox;
}

class TAVALIABRONCO : public TEscala {
    Q_OBJECT
public:
    explicit TAVALIABRONCO(QWidget* parent = nullptr, db::Database* banco = nullptr,
                           db::Transaction* transacao = nullptr);

    ui::DBCheckBox* SemRisco;          // OPCAO01
    QList<ui::DBCheckBox*> Fatores;    // OPCAO02 (the age, never edited by hand) to OPCAO12

    void SemRiscoClick();

protected:
    void CalculaResultado() override;

private:
    void Idade(db::DataSet& ds);
    void HabilitaCaixas();
};
