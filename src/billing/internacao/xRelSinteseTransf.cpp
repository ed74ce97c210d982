/*
 * Prints a patient's bed moves from a dataset that the caller supplies. Prepara stores that
 * dataset, makes it the report's source and renders; the detail band then copies one move per row.
 * The heading does not come from the history but from the shared records in Dados, read in
 * beforePrint, so CPS1 must already stand on the right attendance.
 */
#include "billing/internacao/xRelSinteseTransf.h"
#include "data/xCorEmpresa.h"

#include "printing/xImpressoInternacao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

using namespace impresso_internacao;

TRelSinteseTransf& TRelSinteseTransf::Instancia()
{
    return Mantido<TRelSinteseTransf>();
}

TRelSinteseTransf::TRelSinteseTransf()
{
    title = QStringLiteral("Síntese de Transferência");
    page.setPaper(report::Paper::A4);
    const qreal w = page.contentWidth() / report::px(1);
    report::Band* cab = addBand(report::BandType::PageHeader, report::px(70));
    rotulo(cab, 0, 0, w, title, 12, true)->alignment = Qt::AlignHCenter;
    w_Paciente = rotulo(cab, 0, 24, w * 0.7, QString(), 10, true);
    rotulo(cab, w * 0.7, 24, 80, QStringLiteral("Prontúario:"), 10);
    w_Prontuario = rotulo(cab, w * 0.7 + 80, 24, 100, QString(), 10, true);
    rotulo(cab, 0, 50, 250, QStringLiteral("Ala"), 9, true);
    rotulo(cab, 260, 50, 90, QStringLiteral("Data"), 9, true);
    rotulo(cab, 360, 50, 60, QStringLiteral("Hora"), 9, true);
    rotulo(cab, 430, 50, 250, QStringLiteral("Leito"), 9, true);
    report::Band* det = addBand(report::BandType::Detail, report::px(16));
    w_Ala = rotulo(det, 0, 1, 250, QString(), 9);
    w_Data = rotulo(det, 260, 1, 90, QString(), 9);
    w_Hora = rotulo(det, 360, 1, 60, QString(), 9);
    w_Leito = rotulo(det, 430, 1, 250, QString(), 9);
    det->beforePrint = [this](report::Band&, bool&) {
        db::DataSet& h = *historico_;
        w_Ala->caption = texto(h, "A_NOME");
        w_Data->caption = data(h, "DATA");
        // Looked up with findField so that a history without HORA still prints; a missing or null
        // hour leaves the column blank, while 14:05:30 prints as 14:05.
        const db::Field* hora = h.findField(QStringLiteral("HORA"));
        w_Hora->caption = hora && !hora->isNull() ? hora->asDateTime().time().toString(QStringLiteral("HH:mm")) : QString();
        w_Leito->caption = texto(h, "A_NOME1");
    };
    report::Band* rodape = addBand(report::BandType::PageFooter, report::px(16));
    w_Usuario = rotulo(rodape, 0, 2, w, QString(), 8);
    beforePrint = [this, rodape](report::Report&, bool&) {
        // Has to come before the labels are filled, because the name below is read from the shared
        // Paciente record that this call positions by the attendance's patient code.
        Dados->FixaPaciente(texto(*Dados->CPS1, "CODIGOPAC"));
        w_Paciente->caption = texto(*Dados->Paciente, "A_NOME");
        w_Prontuario->caption = texto(*Dados->CPS1, "CODIGOCPS");
        w_Usuario->caption = texto(*Dados->Vendedor, "A_NOME");
        rodape->color = LeCorDaEmpresa("CORRELATORIO").ou();
    };
}

void TRelSinteseTransf::Prepara(db::DataSet* historico)
{
    // Must be set before render(), since the detail handler dereferences it for each row. The
    // report neither opens, closes nor deletes this dataset; it stays the caller's and has to
    // remain valid throughout the render.
    historico_ = historico;
    setDataSet(historico);
    render();
}
