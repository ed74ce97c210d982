// "Controle de Dispositivos": the devices of the chart's attendance that are due for
// change and not changed yet, with the moment each was due.
#pragma once

#include <QDateTime>

#include "platform/report/Report.h"

class LinhasImpressasEnf;

class TRelControleDispositivo : public report::Report {
public:
    TRelControleDispositivo();
    ~TRelControleDispositivo() override;

    int CODIGOCPS = 0;           // the chart's attendance
    QDateTime Agora;             // the moment the due times are compared with; now when invalid
    report::Band *Titulo, *Grupo, *Linha;

private:
    void Carrega();
    LinhasImpressasEnf* linhas_ = nullptr;
    QString titulo_;
};
