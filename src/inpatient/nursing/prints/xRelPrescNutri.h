// "Prescrição Dietética da Terapia Nutricional": one nutrition prescription with its
// anthropometry, the diet and infusion plan, the gastric-residue rule, the energy needs
// and the linked nutrition note.
#pragma once

#include <QDate>
#include <QVariantMap>

#include "platform/report/Report.h"

namespace report {
class Label;
class RichText;
}  // namespace report

class TRelPrescNutri : public report::Report {
public:
    TRelPrescNutri();
    ~TRelPrescNutri() override;

    int indice = 0;     // NUTRICAO.SEQUENCIA
    QDate w_dataref;    // "Data:"
    report::Band *Cabecalho, *Corpo;
    report::Label *Leito, *EstadoNutricional, *Idade, *Texto;
    report::RichText* Evolucao;

private:
    void Carrega(bool& imprime);
};
