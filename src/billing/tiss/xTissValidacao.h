// The schema checks of a finished TISS or SIB file. Failures are results: "ok", the
// not-found text, the report of the first error, or the message of a schema that cannot
// be read.
#pragma once

#include <QString>

// The schema of a version identifier ("v3_05_00") in a folder: <folder>/3.05.00/tissV3_05_00.xsd,
// else <folder>/tissV3_05_00.xsd; the first when neither exists.
QString caminhoXSDTISS(const QString& pasta, const QString& versao);

QString validaXSD(const QString& arquivoXML, const QString& pastaXSD, const QString& versao, const QString& namespaceXSD);
QString validaXSDSIB(const QString& arquivoXML, const QString& arquivoXSD);
