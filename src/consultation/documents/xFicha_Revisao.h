// "Ficha de Revisão de Consulta": the sheet of a revisit consultation, with the patient,
// document and plan boxes, the areas for handwriting and the two lines naming the earlier
// attendance it refers to.
#pragma once

#include <QMap>
#include <QString>

#include "printing/prescriptions/xCabecalhoEmpresa.h"
#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
class Picture;
}  // namespace report

class TFicha_Revisao : public report::Report {
public:
    explicit TFicha_Revisao(TDados& dados);

    // Clears every field, then fills them from the shared patient, attendance, plan and
    // company, with the two lines about the earlier attendance; renders.
    void Prepara(const QString& linha1, const QString& linha2);

    QMap<QString, report::Label*> Valores;   // every value by its name
    report::Label *Linha1 = nullptr, *Linha2 = nullptr, *Atendente = nullptr, *Data = nullptr, *Hora = nullptr,
                  *Pagina = nullptr;
    report::Picture* Logo = nullptr;
    impresso::RotulosEmpresa empresa{};

private:
    TDados& dados_;
};

// The workplace prints only when it sorts after "A" (a number or a blank does not).
QString TrabalhoRevisao(const QString& trabalho);
