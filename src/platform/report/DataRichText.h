// Rich text stored in a field of a dataset's current row (RTF, HTML or plain text).
#pragma once

#include "platform/report/RichText.h"

namespace db {
class DataSet;
}

namespace report {

class DataRichText : public RichText {
public:
    DataRichText(Band& band, const QRectF& geometry, db::DataSet* dataSet, QString fieldName)
        : RichText(band, geometry), dataSet(dataSet), fieldName(std::move(fieldName))
    {
    }

    db::DataSet* dataSet;
    QString fieldName;

protected:
    std::shared_ptr<QTextDocument> content() const override;
};

}  // namespace report
