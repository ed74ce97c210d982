// The chart's print forms: the two pages of the assessment joined in one report and
// the nursing-diagnosis print. Made on the first print and kept as long as the chart.
#pragma once

#include <QObject>
#include <memory>

#include "platform/report/CompositeReport.h"

class TCad_Enfermagem;
class TFicha_AvaliacaoEnf;
class TFicha_AvaliacaoEnf1;
class TFichaDiagnostico;

class ImpressosEnfermagem : public QObject {
    Q_OBJECT
public:
    explicit ImpressosEnfermagem(QObject* parent = nullptr);
    ~ImpressosEnfermagem() override;

    // The chart's own, made on first use.
    static ImpressosEnfermagem& Da(TCad_Enfermagem& carta);

    TFicha_AvaliacaoEnf& Frente();
    TFicha_AvaliacaoEnf1& Verso();
    TFichaDiagnostico& Diagnostico();
    report::CompositeReport QRCompositeReport1;

private:
    std::unique_ptr<TFicha_AvaliacaoEnf> frente_;
    std::unique_ptr<TFicha_AvaliacaoEnf1> verso_;
    std::unique_ptr<TFichaDiagnostico> diagnostico_;
};

// Assigns the chart's print hooks (called by the chart's installer).
void LigaImpressosEnfermagem();
