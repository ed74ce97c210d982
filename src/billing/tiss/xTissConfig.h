// The settings of the TISS component: the message files (`TXMLConfig`), the SOAP transport
// (`TwebserviceConfig`) and the author record (`Tautor`).
#pragma once

#include "billing/tiss/xTissPersistente.h"
#include "billing/tiss/xTissTipos.h"

#include <QString>

inline constexpr char kNamespaceTISS[] = "http://www.ans.gov.br/padroes/tiss/schemas";
inline constexpr char kNamespaceXsi[] = "http://www.w3.org/2001/XMLSchema-instance";

class TXMLConfig : public TPersistent {
public:
    TXMLConfig() = default;
    // The only copy is Assign, which leaves the target's schema folder, WSDL, password
    // digest and provider-code settings as they were.
    TXMLConfig(const TXMLConfig&) = delete;
    TXMLConfig& operator=(const TXMLConfig&) = delete;

    QString ClassName() const override { return QStringLiteral("TXMLConfig"); }
    void Assign(const TPersistent* Source) override;

    QString versionXML = QStringLiteral("1.0");
    QString encoding = QStringLiteral("ISO-8859-1");
    QString xmlnsAns = QString::fromLatin1(kNamespaceTISS);
    QString xmlnsXsi = QString::fromLatin1(kNamespaceXsi);
    QString schemaLocation = QString::fromLatin1(kNamespaceTISS);
    // Folder of the TISS schemas (the installation's when blank); for SIB the schema file.
    QString xsdLocation;
    QString wsdlLocation;
    TversionXSD versionXSD = v3_03_03;
    TversionXSDSIB versionXSDSIB = vSIB1_1;
    QString fileName;
    bool validateShowForm = true;
    bool senhaPrestadorMD5 = false;
    bool cnpjParaCodigoPrestador = false;

    bool validate() const { return validate_; }
    // Also sets validateShowForm, the one the writers consult.
    void setValidate(bool value)
    {
        validate_ = value;
        validateShowForm = value;
    }

    // The value's identifier ("v3_03_02"), and an identifier in dotted form ("3.03.02").
    static QString getVersaoXSD(TversionXSD versao);
    static QString getVersaoXSD(const QString& versao);
    static QString getVersaoXSDSIB(TversionXSDSIB versao);
    static QString getVersaoXSDSIB(const QString& versao);

private:
    bool validate_ = true;
};

class TwebserviceConfig : public TPersistent {
public:
    TISS_PERSISTENTE(TwebserviceConfig)

    QString proxy;
    QString usuario;
    QString senha;
    QString urlConsumo;
    bool checaInternet = false;
    int timeOut = 0;   // milliseconds of the whole exchange; 0: 30 seconds
    QString SOAPAction;
    TversionSOAP SOAPVersion = v1_1;
    QString SOAPAgent = QStringLiteral("DEzuvUDU SOAP");
    bool SOAPUTF8 = true;
    bool SOAPGZIP = true;
    bool SOAPResponseCRLF = false;
};

class Tautor : public TPersistent {
public:
    TISS_PERSISTENTE(Tautor)

    QString nome;
    QString email;
};
