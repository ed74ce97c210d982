// The conduct the risks tab shows for the newest NEWS total of the stay, and the texts
// of the first and latest results of a scale.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

struct CondutaNEWS {
    QString texto;
    QColor fundo = Qt::white;
    QColor fonte = Qt::black;
};
// No total (no NEWS row): empty, white with black text. A total of 7 or more takes the
// urgent text on red, as its colour class ("Vermelho") says.
CondutaNEWS CondutaDoNEWS(std::optional<int> total);
