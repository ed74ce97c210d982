// What the prints of the inpatient account share: labels in points, the crosses of the
// pre-printed boxes, texts of the main data module's current rows.
#pragma once

#include <QRectF>
#include <QString>

namespace db {
class DataSet;
class Field;
}  // namespace db
namespace report {
class Band;
class Label;
}  // namespace report

namespace impresso_internacao {

report::Label* rotulo(report::Band* banda, qreal x, qreal y, qreal w, const QString& texto, qreal pontos = 8,
                      bool negrito = false);
// A box "(     ) legenda": the cross label inside the brackets is returned.
report::Label* marca(report::Band* banda, qreal x, qreal y, const QString& legenda);
// The field's text ("" for a missing field or a null value), dates as "dd/MM/yyyy".
QString texto(db::DataSet& ds, const char* campo);
QString data(db::DataSet& ds, const char* campo);
// A text blob that may hold RTF, as plain text.
QString textoPuro(db::DataSet& ds, const char* campo);

}  // namespace impresso_internacao
