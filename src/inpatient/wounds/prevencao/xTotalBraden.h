// The Braden total of a prevention record and the risk band it falls in. The total is
// never stored: the screen and the print work it out from the six items each time.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The six items in the order of the scale (sensory perception, moisture, activity,
// mobility, nutrition, friction); nothing while any of them is empty or not a number.
std::optional<int> TotalBraden(const QStringList& itens);

// "<band> - Total: <n>", the caption of the total on the screen.
QString TextoBraden(int total);
