// "SOLICITAÇÃO DE ANTIBIÓTICO DE USO RESTRITO": one antibiotic-use report on A4, with the
// patient of its prescription, its bed, the five antimicrobials, the justification and
// plan, and the signature of the professional who wrote it.
#pragma once

#include <QMap>
#include <QString>

#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
class Memo;
class Picture;
}  // namespace report

class TFicha_Antibiotico2 : public report::Report {
public:
    explicit TFicha_Antibiotico2(TDados& dados);
    ~TFicha_Antibiotico2() override;

    int Relatorio = 0;   // the report's INDICE
    QString varcps;      // the attendance number, as the caller gives it

    // Reads the report and fills the sheet; false when the report does not exist.
    bool Prepara();

    report::Label* Titulo;
    report::Label* Subtitulo;
    QMap<QString, report::Label*> Valores;   // every value box by its name
    report::Memo *Diagnostico, *Justificativa, *Plano;
    report::Picture* Assinatura;
    report::Label *Profissional, *Conselho, *Usuario;

private:
    TDados& dados_;
};
