// The germ picker "Consulta_Germes": the micro-organisms of the culture reports, all of
// them, from the typed name on. The list keeps its last search between uses.
//
//   if (Consulta_Germes->ShowBACTERIA() == 1)
//       germe = Consulta_Germes->INDICE();
#pragma once

#include "data/consulta/pickers/xConsultaPorNome.h"

class TConsulta_Germes : public TConsultaPorNome {
    Q_OBJECT
public:
    explicit TConsulta_Germes(QWidget* parent = nullptr);
    ~TConsulta_Germes() override;

    // A start text the caller may set before showing; it is searched after the pause.
    QString Texto;

    int ShowModalParts();
    int ShowBACTERIA();
    // The chosen germ (0 on an empty list).
    int INDICE() const;

    void Pesquisa() override;

protected:
    void FormActivate() override;
};

extern TConsulta_Germes* Consulta_Germes;
TConsulta_Germes* CriaConsulta_Germes(QWidget* parent = nullptr);
void DestroiConsulta_Germes();
