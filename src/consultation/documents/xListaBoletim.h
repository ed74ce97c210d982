// "Boletim do Paciente": one daily bulletin on an A4 page with the institution, the
// patient of the bulletin's own attendance, the date, the professional and the text.
#pragma once

#include <QVariantMap>

#include "printing/xCabecalhoModelos.h"
#include "platform/report/Report.h"

namespace report {
class Label;
class Memo;
}  // namespace report

class TListaBoletim : public report::Report {
public:
    TListaBoletim();
    ~TListaBoletim() override;

    int NUMERO = 0;   // the bulletin, set before printing

    // Reads the bulletin, its attendance, patient and plan (the shared datasets are not
    // moved) and renders; false, nothing rendered, when the bulletin does not exist.
    bool Prepara();
    void Visualiza();
    void Imprime();

    QMap<QString, report::Label*> Valores;   // the printed values by column
    report::Memo* Descricao = nullptr;

private:
    modelosdoc::CabecalhoEmpresa empresa_;
    modelosdoc::RodapeModelos rodape_;
};

// "Matricula:" of the patient block: the attendance's, else the patient's, else the card.
QString MatriculaDoBoletim(const QString& doAtendimento, const QString& doPaciente, const QString& cartao);
