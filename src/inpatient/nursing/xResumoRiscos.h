// The conduct the risks tab shows for the newest NEWS result of the stay, and the texts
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
// The conduct of a NEWS colour class ("Azul", "Verde", "Laranja", "Vermelho"): the class
// already holds whichever rule raised it (the total, or one parameter at 3), so the advice
// never says less than the colour shown beside it. No class (no NEWS row) or an unknown
// one: empty, white with black text.
CondutaNEWS CondutaDoNEWS(std::optional<QString> cor);
