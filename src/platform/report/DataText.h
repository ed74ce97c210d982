// The value of a field of a dataset's current row: the field's display text, or the
// value under `mask` when one is given.
#pragma once

#include "platform/report/TextControl.h"

namespace db {
class DataSet;
}

namespace report {

class DataText : public TextControl {
public:
    DataText(Band& band, const QRectF& geometry, db::DataSet* dataSet, QString fieldName, QString mask = {})
        : TextControl(band, geometry), dataSet(dataSet), fieldName(std::move(fieldName)), mask(std::move(mask))
    {
    }

    db::DataSet* dataSet;
    QString fieldName;
    QString mask;

    QString value(RenderContext& context) const override;
};

}  // namespace report
