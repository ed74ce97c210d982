// The substance picker "Selecione uma Substância": the active substances of the stock
// database, 18 at a time from the typed name on.
//
//   Consulta_Substancia->Texto = "DIP";
//   if (Consulta_Substancia->ShowModalParts() == 1)
//       codigo = Consulta_Substancia->SUB_CODIX();
#pragma once

#include "data/consulta/pickers/xConsultaPorNome.h"

class QLabel;

class TConsulta_Substancia : public TConsultaPorNome {
    Q_OBJECT
public:
    explicit TConsulta_Substancia(QWidget* parent = nullptr);
    ~TConsulta_Substancia() override;

    // A start text the caller may set before showing; it is searched after the pause.
    QString Texto;
    // The lookup's kind keyword, set by the caller ("SUBSTANCIAS"); not shown.
    QLabel* Label3;

    int ShowModalParts();
    qint16 ShowSUBSTANCIAS();
    // The chosen substance (0 on an empty list).
    int SUB_CODIX() const;

    void Pesquisa() override;

protected:
    void FormActivate() override;
};

extern TConsulta_Substancia* Consulta_Substancia;
TConsulta_Substancia* CriaConsulta_Substancia(QWidget* parent = nullptr);
void DestroiConsulta_Substancia();

namespace db {
class DataSet;
}
// F1 in a patient's allergy grid: the picker, and the chosen substance into the current
// row's PRINCIPIO (the row put into edit, or a first row appended); false when none was chosen.
bool EscolheSubstanciaAlergia(db::DataSet& alergias, QWidget* dono);
