// Display text of a printed value, with an optional display mask ("#,##0.00",
// "dd/mm/yyyy hh:nn") in the layouts' notation and the Brazilian separators.
#pragma once

#include <QString>
#include <QVariant>

namespace report {

QString formatValue(const QVariant& value, const QString& mask = {});

// Whole numbers of any width, and money (util::Currency).
bool isIntegerValue(const QVariant& value);
bool isMoneyValue(const QVariant& value);

}  // namespace report
