// The nursing history before a surgery on the two sides of one sheet: the front with the
// social history, habits, antecedents, allergies and intake; the back with the
// eliminations, the physical examination, the attached exams and the nurse. Every option
// is crossed exactly when its column holds "S"; texts print beside their captions.
#pragma once

#include <QMap>
#include <QString>
#include <QVariantMap>

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

namespace report {
class CompositeReport;
}

// One side of the sheet; `verso`: the back.
class TRelHistoriaEnfer : public TFichaImpressa {
public:
    explicit TRelHistoriaEnfer(bool verso = false);

    const bool verso;
    int indice = 0;   // the history (HIS_ENFERMAGEM.INDICE)
    CamposFicha campos;
    QMap<QString, report::Label*> cruzes;   // the "X" of each option by its column
    RodapeFicha rodape;

    // Reads the history (false: no row, nothing prints) and fills the side.
    bool Carrega();
    bool Prepara() override;

private:
    CabecalhoFicha cabecalho_;
};

class TRelHistoriaEnferVerso : public TRelHistoriaEnfer {
public:
    TRelHistoriaEnferVerso() : TRelHistoriaEnfer(true) {}
};

// The coded answers of the front.
QString ResidenciaHistoria(const QVariantMap& h);
QString TransporteHistoria(const QString& codigo);
QString SimNaoHistoria(const QString& flag);
QString LocomocaoHistoria(const QVariantMap& h);

// Both sides of history `indice` previewed as one sheet (`direto`: printed); nothing
// without the row.
void ImprimeHistoriaEnfermagem(int indice, bool direto);
void LiberaHistoriaEnfermagem();
