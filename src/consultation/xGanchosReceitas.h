// The print forms that the prescription page, the printed-form templates and the
// specialty dialogs of the consultation desk print on. They belong to the outpatient
// prescriptions and the consultation prints, whose libraries assign these members in
// their Liga...() installers. An empty member disables the command that prints on it.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "consultation/xComposicaoReceita.h"

// The glasses prescription's values, as typed (the captions of the print's table).
struct ValoresReceitaOculos {
    QString w_Esferico, w_Esferico1;       // sphere, right and left eye
    QString w_Cilindrico, w_Cilindrico1;   // cylinder
    QString w_Eixo, w_Eixo1;               // axis
    QString w_DNP, w_DNP1;                 // pupillary distance
    QString w_AdicaoPerto;                 // near addition
    QString W_obS;                         // return period and observations
};

// A report of an issued printed form with its photographs: the form's key, the layout
// and one entry per photo box (a null picture: the box stays empty and hidden).
struct FotosLaudo {
    int indice = 0;
    bool seisFotos = false;   // the six-photo report (its title line off), else the four-photo one
    QList<QImage> fotos;      // 4 or 6 boxes
};

struct GanchosReceitas {
    // The receituário over the attendance's prescription items: with `medidas` it takes
    // those sizes first; without, it prints with the ones it already has.
    std::function<void(const std::optional<MedidasReceita>& medidas, bool direto)> ImprimeReceita;
    // The A4 prescription.
    std::function<void(bool direto)> ImprimeReceitaA4;
    // The photo report of an issued printed form, previewed.
    std::function<void(const FotosLaudo& fotos)> ImprimeLaudoFoto;
    // The glasses prescription, previewed.
    std::function<void(const ValoresReceitaOculos& valores)> ImprimeReceitaOculos;
    // The dental consent term of plan `indice` for patient `codigopac`.
    std::function<void(int indice, int codigopac, bool direto)> ImprimeTermoOdonto;
};

GanchosReceitas& Ganchos_Receitas();
