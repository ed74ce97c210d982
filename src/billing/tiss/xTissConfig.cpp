/*
 * Copies the message settings between configurations and turns schema version identifiers into the
 * dotted form.
 */
#include "billing/tiss/xTissConfig.h"

void TXMLConfig::Assign(const TPersistent* Source)
{
    const TXMLConfig& fonte = fonteDe<TXMLConfig>(Source);
    versionXML = fonte.versionXML;
    encoding = fonte.encoding;
    xmlnsAns = fonte.xmlnsAns;
    xmlnsXsi = fonte.xmlnsXsi;
    schemaLocation = fonte.schemaLocation;
    versionXSD = fonte.versionXSD;
    versionXSDSIB = fonte.versionXSDSIB;
    fileName = fonte.fileName;
    // Must come before the next line: setValidate also overwrites validateShowForm, so in the
    // other order a source with validate true and the form off would arrive with the form on.
    setValidate(fonte.validate());
    validateShowForm = fonte.validateShowForm;
}

QString TXMLConfig::getVersaoXSD(TversionXSD versao)
{
    return nomeVersaoXSD(versao);
}

QString TXMLConfig::getVersaoXSD(const QString& versao)
{
    // Edits a copy, as remove and replace work in place: "v3_03_02" becomes "3.03.02".
    QString texto = versao;
    return texto.remove(QLatin1Char('v'), Qt::CaseInsensitive).replace(QLatin1Char('_'), QLatin1Char('.'));
}

QString TXMLConfig::getVersaoXSDSIB(TversionXSDSIB versao)
{
    return nomeVersaoXSDSIB(versao);
}

QString TXMLConfig::getVersaoXSDSIB(const QString& versao)
{
    // The whole prefix goes, not just the "v": "vSIB1_1" becomes "1.1".
    QString texto = versao;
    return texto.remove(QStringLiteral("vSIB"), Qt::CaseInsensitive).replace(QLatin1Char('_'), QLatin1Char('.'));
}
