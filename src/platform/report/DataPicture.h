// A picture stored in a blob field of a dataset's current row (JPEG, PNG, BMP).
#pragma once

#include "platform/report/Picture.h"

namespace db {
class DataSet;
}

namespace report {

class DataPicture : public Picture {
public:
    DataPicture(Band& band, const QRectF& geometry, db::DataSet* dataSet, QString fieldName)
        : Picture(band, geometry), dataSet(dataSet), fieldName(std::move(fieldName))
    {
    }

    db::DataSet* dataSet;
    QString fieldName;

protected:
    QImage current() const override;
};

}  // namespace report
