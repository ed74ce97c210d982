// The package that hands an attendance's whole electronic record to the document-custody
// service: the JSON object written line by line as the service has always received it,
// four blanks before each member, the signature parts on one line.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

struct CabecalhoCustodia {
    int codigocps = 0;
    QString cnpj;
    QDate admissao;
    QDate alta;   // invalid: no discharge
};

// Who signed which page of the record.
struct AssinaturaPagina {
    QString cpf;
    int pagina = 0;
};

// The package in UTF-8, lines ended by CR LF; values escaped as JSON strings.
QByteArray PacoteCustodia(const CabecalhoCustodia& cabecalho, const QList<AssinaturaPagina>& partes,
                          const QString& base64);
