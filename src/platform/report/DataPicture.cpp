/*
 * Decodes the field's bytes afresh on each call; without a current row the image is null.
 */
#include "platform/report/DataPicture.h"

#include "platform/db/DataSet.h"

namespace report {

QImage DataPicture::current() const
{
    if (!dataSet || !dataSet->active() || dataSet->isEmpty())
        return {};
    return QImage::fromData(dataSet->field(fieldName).asBytes());
}

}  // namespace report
