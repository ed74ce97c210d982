#include "platform/report/DataText.h"

#include "platform/db/DataSet.h"
#include "platform/report/ValueFormat.h"

namespace report {

QString DataText::value(RenderContext&) const
{
    // An empty sub-detail still prints its band: with no row its fields are blank.
    if (!dataSet || !dataSet->active() || dataSet->isEmpty())
        return {};
    const db::Field& f = dataSet->field(fieldName);
    return mask.isEmpty() ? f.displayText() : formatValue(f.value(), mask);
}

}  // namespace report
