// "Mapa do Centro Cirurgico": the surgeries of a range of professionals and days, grouped
// by professional, with each surgery's clinical details, on A4 landscape.
#pragma once

#include "inpatient/surgery/xMapaMarcacao.h"

namespace report {
class Label;
class Shape;
}  // namespace report

class TRelMarcacaoCir : public TMapaMarcacao {
public:
    TRelMarcacaoCir();
    ~TRelMarcacaoCir() override;

    static constexpr int LinhaCondicao = 6;   // the condition line of the schedule query

    // The contamination class in words ("1" "Normal" ...), empty for other values.
    static QString EstadoEmPalavras(const QString& estado);

private:
    report::Label *nomeMedico_ = nullptr, *diaGrupo_ = nullptr, *idade_ = nullptr, *estado_ = nullptr;
    report::Shape *circulo_ = nullptr, *quadrado_ = nullptr;
};
