// "LAUDO MÉDICO/TÉCNICO PARA EMISSÃO DE APAC": the physician's report that asks a SUS
// high-complexity authorization for haemodynamics, magnetic resonance or tomography. The
// program fills the unit, the patient, the plan, the physician and the diagnosis of the
// attendance; the clinical summary, the exams, the date and the signature are written by
// hand.
#pragma once

#include <QVariantMap>
#include <memory>

#include "platform/report/Report.h"

class TDados;

struct CamposFicha;

class TFicha_ApacSus : public report::Report {
public:
    explicit TFicha_ApacSus(TDados& d);
    ~TFicha_ApacSus() override;

    // The attendance's row as the form prints it (read at each print): the patient, the
    // plan, the diagnosis, the responsible physician and the main procedure's name, also
    // when the main procedure is not posted among the items.
    static QVariantMap Linha(TDados& d, int codigocps);

    // The value printed under a box, by its name (the row's columns).
    QString Valor(const QString& nome) const;

private:
    void preenche();

    TDados& d_;
    std::unique_ptr<CamposFicha> campos_;
};
