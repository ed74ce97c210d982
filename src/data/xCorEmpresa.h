// The report colours of the current company (CORRELATORIO, CORRELATORIO1 ...), read where
// every print reads them. The company form stores a colour's number; a text typed into the
// column by other means may name no colour, and the prints differ in what they do then:
// some stop, some keep their own colour. So the reading says which of the three it found.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

class TDados;
namespace db {
class DataSet;
}

struct CorDaEmpresa {
    QString texto;               // as stored, trimmed; empty when the column is blank or absent
    std::optional<QColor> cor;   // the colour, when the text names one

    bool vazia() const { return texto.isEmpty(); }
    bool invalida() const { return !texto.isEmpty() && !cor; }
    // The colour, or `padrao` when the column is blank or names no colour.
    QColor ou(const QColor& padrao = QColor()) const { return cor.value_or(padrao); }
    // The colour (invalid when blank); a text that names no colour stops the print with
    // "'…' não é um valor inteiro válido" (db::DataError).
    QColor ouErro() const;
};

// From the company record `empresas` stands on (closed, empty or missing: blank).
CorDaEmpresa LeCorDaEmpresa(db::DataSet* empresas, const char* coluna);
// From the program's data module.
CorDaEmpresa LeCorDaEmpresa(const char* coluna);
