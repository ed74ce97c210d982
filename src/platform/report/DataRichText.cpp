/*
 * Builds a new text document on each call, empty when there is no row; blob fields pass raw bytes,
 * others their text as UTF-8.
 */
#include "platform/report/DataRichText.h"

#include <QTextDocument>

#include "platform/db/DataSet.h"

namespace report {

std::shared_ptr<QTextDocument> DataRichText::content() const
{
    auto doc = std::make_shared<QTextDocument>();
    if (!dataSet || !dataSet->active() || dataSet->isEmpty())
        return doc;
    const db::Field& f = dataSet->field(fieldName);
    loadRichContent(*doc, f.dataType() == db::FieldType::Blob ? f.asBytes() : f.asString().toUtf8());
    return doc;
}

}  // namespace report
