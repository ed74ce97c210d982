// What the prints of the inpatient account share: labels in points, the crosses of the
// pre-printed boxes, texts of the main data module's current rows.
#pragma once

#include <QObject>
#include <QRectF>
#include <QString>

#include "data/xDados.h"

namespace db {
class DataSet;
class Field;
}  // namespace db
namespace report {
class Band;
class Label;
}  // namespace report

namespace impresso_internacao {

// The one print of its kind for the run, made by its first caller; it reads the data
// module's connections, so it goes with the module.
template <class Impresso>
Impresso& Mantido()
{
    static Impresso* mantido = nullptr;
    if (!mantido) {
        mantido = new Impresso;
        QObject::connect(Dados, &QObject::destroyed, [] {
            delete mantido;
            mantido = nullptr;
        });
    }
    return *mantido;
}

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
