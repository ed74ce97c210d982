// The attendance declaration, the sick-leave certificate and the revisit warning, each
// made at its first use and kept for the run, so the values typed last are offered again.
#include "consultation/xLigaDocumentosAtendimento.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

#include "consultation/documents/xAtestado.h"
#include "consultation/documents/xComparecer.h"
#include "consultation/documents/xEscRevisao.h"
#include "consultation/documents/xExames.h"
#include "consultation/xGanchosCPSMed.h"
#include "data/xDados.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

// Each pointer stays null until the hook that needs it makes the form; hooks must test it before
// use.
struct DocumentosDaMesa {
    std::unique_ptr<TComparecer> comparecer;
    std::unique_ptr<TAtestado> atestado;
    std::unique_ptr<TEscRevisao> revisao;
    std::unique_ptr<TExames> exames;
};

// Outputs a request whose fields the caller has already set. When Prepara returns false nothing is
// exported, printed or previewed. The PDF comes in addition to the paper or the preview, not in
// place of them.
void saiExames(TExames& e, bool direto, const QString& pdf)
{
    if (!e.Prepara())
        return;
    if (!pdf.isEmpty()) {
        // The target's folder, with any missing parents, is made before the export writes there.
        QDir().mkpath(QFileInfo(pdf).absolutePath());
        e.exportPdf(pdf);
    }
    if (direto)
        e.print();
    else
        report::previewDocument(e.document(), e.previewMinimizeButton);
}

// Built at the first call, so the hooks need no capture to share the same forms.
DocumentosDaMesa& documentosDaMesa()
{
    static DocumentosDaMesa d;
    return d;
}

}  // namespace WS_UNIDADE
}  // namespace

void LigaDocumentosAtendimento()
{
    namespace d = WS_UNIDADE;
    GanchosCPSMed& g = Ganchos_CPSMed();
    g.DeclaracaoComparecimento = [](TCad_CPSMed&) {
        if (!Dados)
            return;
        // A reference to the shared slot, so the form made below is still there at the next call.
        auto& f = d::documentosDaMesa().comparecer;
        if (!f)
            f = std::make_unique<TComparecer>(*Dados);
        ui::Modal::exec(*f);
    };
    g.AtestadoMedico = [](TCad_CPSMed&) {
        if (!Dados)
            return;
        auto& f = d::documentosDaMesa().atestado;
        if (!f)
            f = std::make_unique<TAtestado>(*Dados);
        ui::Modal::exec(*f);
    };
    // The desk opens the warning while it books an appointment.
    g.AbreRevisao = [](int codigopac, int convenio, const QDate& data) {
        // Without the data module the answer is 0 and no form is made.
        if (!Dados)
            return 0;
        auto& f = d::documentosDaMesa().revisao;
        if (!f)
            f = std::make_unique<TEscRevisao>(*Dados);
        // Set before Abre on every call, as the form is reused.
        f->vemdaonde = QStringLiteral("Marcacao");
        return f->Abre(codigopac, convenio, data, 0);
    };
    // Shows the form AbreRevisao made earlier; until then there is none and the hook does nothing.
    g.MostraRevisao = [] {
        auto& f = d::documentosDaMesa().revisao;
        if (f)
            ui::Modal::exec(*f);
    };
    // The exam orders' request; its reprint prints what the last one held.
    g.ImprimeExames = [](TCad_CPSMed&, const PedidoImpressaoExames& p) {
        if (!Dados)
            return;
        auto& e = d::documentosDaMesa().exames;
        if (!e)
            e = std::make_unique<TExames>(*Dados);
        // All six fields are assigned for each request, so none keeps a value from the previous
        // one, and ReimprimeExames finds them as left here.
        e->NUMCPS = p.NUMCPS;
        e->NotaMed = p.NotaMed;
        e->MedRespon = p.MedRespon;
        e->Tipo = p.Tipo;
        e->ImprimeTudo = p.ImprimeTudo;
        e->Assinatura = p.Assinatura;
        d::saiExames(*e, p.direto, p.arquivoPDF);
    };
    g.ReimprimeExames = [](TCad_CPSMed&) {
        auto& e = d::documentosDaMesa().exames;
        // No field is touched: Prepara runs again on the last request, and the output is a preview
        // without a PDF.
        if (e)
            d::saiExames(*e, false, QString());
    };
}
