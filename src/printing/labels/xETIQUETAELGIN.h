// "Exames para Tubo de Coleta": one 50 x 29.9 mm tube label per laboratory bench of the
// attendance's exams, with the company, the attendance and patient, the date, time, sex and
// birth date, and the mnemonics of the bench's exams.
#pragma once

#include <QStringList>
#include <vector>

#include "platform/report/Report.h"

class TDados;

namespace report {
class Label;
class Memo;
}  // namespace report

class TETIQUETAELGIN : public report::Report {
public:
    explicit TETIQUETAELGIN(TDados& dados);

    report::Label *Apelido, *Atendimento, *Nome, *Data, *Hora, *Sexo, *Nascimento;
    report::Memo* Exames;

    // Reads the attendance's exams by bench and renders one label per bench.
    const report::Document& Prepara();
    // The labels the last Prepara found (none: nothing to print).
    int Etiquetas() const { return int(etiquetas_.size()); }

    // The exam line of each run of rows of one bench, in the order given.
    struct LinhaExame {
        QString bancada, mnemonico;
    };
    static QStringList LinhasPorBancada(const std::vector<LinhaExame>& linhas);

private:
    TDados& dados_;
    QStringList etiquetas_;
    int proxima_ = 0;
};
