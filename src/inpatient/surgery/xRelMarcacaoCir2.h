// "Mapa do Centro Cirurgico por Procedimentos": a professional's surgeries of a day grouped
// by procedure, then by day and room, on A4 landscape.
#pragma once

#include "inpatient/surgery/xMapaMarcacao.h"

namespace report {
class Label;
class Shape;
}  // namespace report

class TRelMarcacaoCir2 : public TMapaMarcacao {
public:
    TRelMarcacaoCir2();
    ~TRelMarcacaoCir2() override;

    static constexpr int LinhaCondicao = 5;

private:
    report::Label *procedimento_ = nullptr, *especialidade_ = nullptr, *rotuloProcedimento_ = nullptr,
                  *diaGrupo_ = nullptr, *salaGrupo_ = nullptr;
    report::Shape *moldura_ = nullptr, *circuloProcedimento_ = nullptr, *circuloDia_ = nullptr, *quadrado_ = nullptr;
};
