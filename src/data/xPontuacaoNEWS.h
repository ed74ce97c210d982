// The early warning score (NEWS) of seven vital parameters, its colour class and the
// colour it is painted in. One rule for the chart's evolution rows, the NEWS form, the
// scales data module and the risk summary.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

struct ParametrosNEWS {
    std::optional<int> frequenciaRespiratoria;   // per minute
    std::optional<int> saturacao;                // percent
    std::optional<int> oxigenioComplementar;     // the stored points: 2 yes, 0 no
    std::optional<double> temperatura;           // degrees Celsius, one decimal
    std::optional<int> pressaoSistolica;         // mmHg
    std::optional<int> frequenciaCardiaca;       // per minute
    std::optional<int> consciencia;              // 0 alert, 1 voice, 2 pain, 3 unresponsive
};

struct PontuacaoNEWS {
    int total = 0;
    bool parametroEm3 = false;   // some single parameter scored 3
    QString cor;                 // "Azul", "Verde", "Laranja", "Vermelho"
    QColor rgb;                  // the colour the score is painted in
};

// An empty numeric parameter reads as 0 and so scores its lowest band.
PontuacaoNEWS PontuaNEWS(const ParametrosNEWS& p);

// The colour class of a total; a single parameter at 3 raises it to at least "Laranja".
QString CorNEWS(int total, bool parametroEm3 = false);
QColor RgbCorNEWS(const QString& cor);
