// The infection-risk checklist of invasive devices: one box per device, counted; "Não
// se aplica" stands for a patient without devices and shuts the device boxes.
#pragma once

#include "inpatient/scales/xEscala.h"

namespace ui {
class DBCheckBox;
}

class TAVALIAINFECCAO : public TEscala {
    Q_OBJECT
public:
    explicit TAVALIAINFECCAO(QWidget* parent = nullptr, db::Database* banco = nullptr,
                             db::Transaction* transacao = nullptr);

    ui::DBCheckBox* NaoSeAplica;          // XOPCAO01
    QList<ui::DBCheckBox*> Dispositivos;   // in screen order, OPCAO11, OPCAO12, OPCAO02 ...

    // "Sem Dispositivos" when the row says "Não se aplica", else the checklist's class.
    static QString Risco(const QVariant& naoSeAplica, const QVariant& resultado);

    void NaoSeAplicaClick();

protected:
    void CalculaResultado() override;

private:
    void Zera(db::DataSet& ds);
    void HabilitaDispositivos();
};
