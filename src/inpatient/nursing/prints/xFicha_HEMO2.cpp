/*
 * Prints a page meant for handwriting: the constructor draws the shared header, a heading and
 * ruled lines, and beforePrint fills in the patient through the prescription page's functions. The
 * caller must set varcps and momento first, since no prescription is read here.
 */
#include "inpatient/nursing/prints/xFicha_HEMO2.h"

#include "data/xDados.h"
#include "inpatient/nursing/prints/xPacienteImpressoEnf.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

TFicha_Hemo2::TFicha_Hemo2()
{
    using report::px;
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    title = QStringLiteral("Histórico de Enfermagem - Hemodiálise");
    const qreal w = page.contentWidth();
    Cabecalho = MontaCabecalhoHemo(*this);

    report::Band* corpo = addBand(report::BandType::Title, px(40));
    corpo->name = QStringLiteral("Historico");
    report::Label* titulo = corpo->addLabel(QRectF(0, px(4), w, px(16)), QStringLiteral("HISTÓRICO DE ENFERMAGEM"));
    titulo->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    titulo->alignment = Qt::AlignHCenter;
    corpo->addLabel(QRectF(0, px(24), px(60), px(14)), QStringLiteral("N°"));
    corpo->addLabel(QRectF(w / 2, px(24), px(170), px(14)), QStringLiteral("Data/Hora do Documento:"));
    // Ruled lines written by hand.
    const int linhas = 30;
    report::Band* pautas = corpo->addChild(px(22 * linhas));
    pautas->name = QStringLiteral("Pautas");
    // Empty labels with a bottom border make the rules; the last of the 30 starts at 638 px and
    // ends at the band's 660.
    for (int i = 0; i < linhas; ++i)
        pautas->addLabel(QRectF(0, px(22 * i), w, px(22)), {})->frame.bottom = true;

    RodapeImpressoEnf(*this, QStringLiteral("Ficha_Hemo2"));
    beforePrint = [this](report::Report&, bool& imprime) { Carrega(imprime); };
}

TFicha_Hemo2::~TFicha_Hemo2() = default;

// Leaves the print flag alone, so this page never cancels itself; an unset momento gives the bed
// at the current time.
void TFicha_Hemo2::Carrega(bool&)
{
    const PacienteHemo p = LePacienteHemo(*Dados->CPS1->database(), Dados->CPS1->transaction(), varcps.toInt(), momento);
    PreencheCabecalhoHemo(Cabecalho, varcps, p);
}
