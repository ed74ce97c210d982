// "CONTROLE DO PACIENTE": the patient control sheet of one attendance on paper: its
// measurements by type and moment, and a bar chart of each type's values below them.
#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <cstddef>
#include <vector>

#include "platform/report/Report.h"

namespace report {
class Label;
class Picture;
}  // namespace report

class TCrtl_Enfermagem : public report::Report {
public:
    TCrtl_Enfermagem();
    ~TCrtl_Enfermagem() override;

    // Reads the attendance's measurements (CPSCONTROLEPAC) and the chart of each type;
    // false when it has none, and the sheet then prints nothing of a previous attendance.
    bool Abre(int codigocps);

    struct Medida {
        QDateTime datahora;
        QString tipo, observacao;
        double valor = 0;
    };
    // The measurements by type, then moment.
    const std::vector<Medida>& medidas() const { return medidas_; }
    // The charts as they print: for each type, in the list's order, a strip with its name
    // and one bar per measurement in the order taken, scaled to the type's highest value.
    static QImage GraficoDasMedidas(const std::vector<Medida>& medidas);

    report::Label *w_Paciente, *DataHora, *Tipo, *Valor, *Observacao;
    report::Picture* Grafico;

private:
    std::vector<Medida> medidas_;
    std::size_t atual_ = 0;
};
