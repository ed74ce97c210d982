// "&C - Etiqueta Grande Modelo II": the large attendance label, an A4 page whose top holds
// one block identifying the patient, the attendance and its responsible professional, to
// be cut out. Made once by its caller and reused; each print reads the record's positioned
// attendance anew.
#pragma once

#include <QMap>
#include <QString>

#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
}

class TFicha_CPSMD : public report::Report {
public:
    explicit TFicha_CPSMD(TDados& dados);

    // Positions the patient and the plan on the shared attendance, reads its responsible
    // professional and renders. Dados.Medicos is restricted to that professional only
    // while it is read: its condition and open state are put back on every path.
    const report::Document& Gera();
    // The same, previewed.
    void Visualiza();

    // The value labels of the block by their source ("A_DATAFAT", "A_NOME", "IDADE",
    // "ENDERECO", "MEDICO", "ATENDENTE", ...).
    report::Label* valor(const QString& nome) const { return valores_.value(nome); }

    // The address line of the large labels: the street (trimmed when `aparaRua`), number,
    // district, complement, city and state.
    static QString Endereco(const QString& rua, const QString& numero, const QString& bairro, const QString& complemento,
                            const QString& cidade, const QString& uf, bool aparaRua);

private:
    void preenche();

    TDados& dados_;
    QMap<QString, report::Label*> valores_;
};
