// The oncology tab of the desk: its consultations and prescriptions follow the desk's
// attendance.
#include <QVBoxLayout>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xPainelOncologia.h"

void TCad_CPSMed::ligaOncologia()
{
    if (!d_->TabOnco)
        return;
    auto* l = d_->TabOnco->layout() ? d_->TabOnco->layout() : new QVBoxLayout(d_->TabOnco);
    d_->PainelOnco = new TPainelOncologia(dados_, d_->xCPS1, d_->TabOnco);
    l->addWidget(d_->PainelOnco);
    // The tab goes for a professional without oncology, and the panel with it.
    connect(d_->PainelOnco, &QObject::destroyed, this, [this] { d_->PainelOnco = nullptr; });
    // The pages' font buttons act on the record's complaint.
    d_->PainelOnco->FonteQueixa = [this] { SpeedButton35Click(d_->QueixadoPaciente); };
}
