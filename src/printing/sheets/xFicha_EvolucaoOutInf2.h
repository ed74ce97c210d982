// "Relatório de Alta" in the ICU model: the attendance's latest physician's evolution
// with the admission history, the discharge report's sections, the bed at the time of
// the evolution and the latest cultures, antibiotics, continuous drugs, ventilation and
// devices of the ICU chart, on A4 portrait. Kept by the discharge window between prints.
#pragma once

#include <QMap>
#include <QVariantMap>

#include "printing/xCabecalhoModelos.h"
#include "platform/report/Report.h"

namespace report {
class Label;
class Memo;
}  // namespace report

class TFicha_EvolucaoOutInf2 : public report::Report {
public:
    TFicha_EvolucaoOutInf2();
    ~TFicha_EvolucaoOutInf2() override;

    int codigocps = 0;   // the attendance, set before printing

    // Reads the attendance's rows and renders; without an evolution the page prints empty.
    void Prepara();
    void Visualiza();
    void Imprime();   // one copy

    report::Label* Titulo = nullptr;
    QMap<QString, report::Label*> Valores;   // the printed values by name ("A_NOME", "IDADE", "ALALEITO" ...)
    QMap<QString, report::Memo*> Textos;     // "ADMISSAO", "CONTEUDO", "DIAGNOSTICO", "CONDICAO", "PLANO"

private:
    modelosdoc::CabecalhoEmpresa empresa_;
    modelosdoc::RodapeModelos rodape_;
};

// What the ICU model prints for an attendance, by the names of `Valores` and `Textos`.
QMap<QString, QString> TextosEvolucaoUCI(int codigocps);
