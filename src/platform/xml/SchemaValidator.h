// Checks documents against XSD schemas (libxml2). A schema is compiled once per file and
// kept for the run; its includes and imports are read relative to it and never from the
// network, and so are the documents, which may not pull in anything of the sender's choosing.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace xml {

// One complaint of the parser or of the schema, with the line of the document it names
// (0 when the library gives none).
struct SchemaError {
    int line = 0;
    QString message;
};

// The errors of the document in the order found; empty when it is well formed and valid.
// `innerOf`: when it names an element (local name), the first child element of the first
// such element is checked as if it were the document (the body of a SOAP envelope).
// Raises XmlError when the schema cannot be read or compiled, or when `innerOf` is not
// found.
std::vector<SchemaError> validate(const QByteArray& document, const QString& schemaPath,
                                  const QString& innerOf = {});
// As validate, on a file; raises XmlError when the file cannot be read.
std::vector<SchemaError> validateFile(const QString& documentPath, const QString& schemaPath,
                                      const QString& innerOf = {});

}  // namespace xml
