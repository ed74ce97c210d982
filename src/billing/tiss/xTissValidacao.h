// The schema checks of a finished TISS or SIB file. Failures are results: "ok", the
// not-found text, the report of the first error, or the message of a schema that cannot
// be read.
#pragma once

#include <QString>
#include <QStringList>

// The schema of a version identifier ("v3_05_00") in a folder: <folder>/3.05.00/tissV3_05_00.xsd,
// else <folder>/tissV3_05_00.xsd; the first when neither exists.
QString caminhoXSDTISS(const QString& pasta, const QString& versao);

QString validaXSD(const QString& arquivoXML, const QString& pastaXSD, const QString& versao, const QString& namespaceXSD);

// The check of a message file: the report validaXSD gives, and every complaint in the
// clerk's words (errosLegiveisTISS).
struct ValidacaoTISS {
    QString relatorio;
    QStringList legiveis;
};
ValidacaoTISS validaMensagemTISS(const QString& arquivoXML, const QString& pastaXSD, const QString& versao,
                                 const QString& namespaceXSD);
// The operation inside a SOAP request's body against tissWebServicesV…xsd of the version:
// every complaint in the clerk's words, none when it is valid; a schema that is missing
// or cannot be read is a complaint too.
QStringList validaRequisicaoTISS(const QString& arquivoXML, const QString& pastaXSD, const QString& versao);
QString validaXSDSIB(const QString& arquivoXML, const QString& arquivoXSD);
