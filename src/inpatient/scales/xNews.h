// The NEWS early warning form: seven vital parameters, the total painted in its colour
// class and the conduct each band asks for. A new scoring starts from the attendance's
// latest vital signs that have a temperature.
#pragma once

#include "inpatient/scales/xEscala.h"

namespace ui {
class DBEdit;
}

class TNews : public TEscala {
    Q_OBJECT
public:
    explicit TNews(QWidget* parent = nullptr, db::Database* banco = nullptr, db::Transaction* transacao = nullptr);

    QList<ui::DBEdit*> Numeros;   // respiratory rate, saturation, temperature, systolic, heart rate
    ui::DBRadioGroup* Oxigenio;   // " Uso de O2 Complementar "
    ui::DBRadioGroup* Consciencia;
    ui::DBText* Total;            // the score, painted in its class colour

    // The range refusal of a parameter's value, empty when accepted (an empty text passes).
    static QString ForaDaFaixa(const QString& coluna, const QString& texto);

protected:
    void CalculaResultado() override;

private:
    void Preenche(db::DataSet& ds);
    void CalculaNEWS(db::DataSet& ds);
    void PintaTotal();
};
