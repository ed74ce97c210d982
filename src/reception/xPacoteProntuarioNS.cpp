/*
 * Gathers the documents of the attendance on the current row of the shared CPS1 dataset into one
 * package. The forms are first collected in a combined report that belongs to the attendance
 * record, and the reports it holds are then listed in the caller's package. The package therefore
 * relies on forms the record keeps, and it must be emptied before they are replaced. The kind of
 * attendance decides which document comes first; the others follow in a fixed order.
 */
#include "reception/xPacoteProntuarioNS.h"

#include <QAction>
#include <QMdiSubWindow>

#include "consultation/fichas/xFicha_CPSMed2.h"
#include "consultation/questionnaires/xFrProntuarioRisco.h"
#include "data/xDados.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "inpatient/admission/xPaginasProntuarioNS.h"
#include "inpatient/nursing/prints/xFicha_SinaisVitaes.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/CompositeReport.h"
#include "printing/sheets/xEvolucoesPorProfissao.h"
#include "printing/sheets/xFicha_CPSMed_TUPAa.h"
#include "printing/prescriptions/xFicha_Prescricao.h"
#include "reception/record/xRegistroAtendimento.h"
#include "reception/xDocumentosProntuario.h"

namespace {
namespace WS_UNIDADE {

// The package's forms, owned by the record and replaced at each preparation (the package
// has forgotten the previous ones by then).
class DocumentosPacoteNS : public QObject {
public:
    // The record is the QObject parent, so this holder and the forms in it are deleted together
    // with the record.
    explicit DocumentosPacoteNS(QObject* dono) : QObject(dono) { setObjectName(QStringLiteral("DocumentosPacoteNS")); }
    static DocumentosPacoteNS& Do(RegistroAtendimento& cadastro)
    {
        // The class has no Q_OBJECT of its own, so the object name is what identifies the holder.
        // Keep it equal to the name set in the constructor and unique among the record's direct
        // children.
        if (auto* d = cadastro.findChild<DocumentosPacoteNS*>(QStringLiteral("DocumentosPacoteNS"), Qt::FindDirectChildrenOnly))
            return *d;
        return *new DocumentosPacoteNS(&cadastro);
    }
    std::unique_ptr<RelatorioCombinadoProntuario> combinado;
};

// The key must be set before Carrega, which decides whether the form joins the package; a form
// that returns false is destroyed here.
template <class Ficha>
void adicionaFicha(RelatorioCombinadoProntuario& c, int codigocps)
{
    auto f = std::make_unique<Ficha>();
    f->codigocps = codigocps;
    if (f->Carrega())
        c.Adiciona(std::move(f));
}

// 1. The attendance's own document.
void documentoDoAtendimento(RegistroAtendimento& cadastro, RelatorioCombinadoProntuario& c, int codigocps)
{
    // The plan code comes from the current CPS1 row, while the pages are chosen by codigocps, so
    // both must refer to the same attendance. Code 3 goes to the admission pages; code 2 goes on
    // to the tests below.
    if (Dados->CPS1->field(QStringLiteral("CODIGOPLA")).asInteger() >= 3) {
        AdicionaPaginasAdmissaoNS(c, codigocps);
        return;
    }
    if (cadastro.UsaFichaPostoSaude()) {
        adicionaFicha<TFicha_CPSMed_TUPAaNS>(c, codigocps);
        return;
    }
    // The guides of the account show once, while the user pages through the package, not
    // again when it is written to its file.
    if (Dados->ProntuarioDigitalNS && cadastro.AGuiaProcedimentoSADTFrenteTISS1 &&
        cadastro.AGuiaProcedimentoSADTFrenteTISS1->isEnabled())
        cadastro.AGuiaProcedimentoSADTFrenteTISS1->trigger();
    adicionaFicha<TFicha_CPSMed2>(c, codigocps);
}

// Adds nothing when no form maker is registered in the hook or when the attendance has no
// classification.
void classificacaoDeRisco(RelatorioCombinadoProntuario& c, int codigocps)
{
    const auto& ficha = Ganchos_RiscoFrame().FichaDoPacote;
    const auto classificacao = ClassificacaoDoProntuario(codigocps);
    if (!ficha || !classificacao)
        return;
    PedidoFichaRiscoFrame pedido;
    pedido.Cps = codigocps;
    pedido.GrupoPai = classificacao->grupoPai;
    pedido.wData = classificacao->data.toString(QStringLiteral("dd/MM/yyyy"));
    pedido.wHora = classificacao->data.toString(QStringLiteral("hh:mm"));
    pedido.wEnfermeiro = classificacao->enfermeiro;
    c.Adiciona(ficha(pedido));
}

}  // namespace WS_UNIDADE
}  // namespace

void AdicionaDocumentosProntuarioNS(RegistroAtendimento& cadastro, report::CompositeReport& pacote)
{
    namespace u = WS_UNIDADE;
    // Must come before the combined report is replaced, because the package may still list forms
    // that the replacement destroys.
    pacote.clear();
    u::DocumentosPacoteNS& guarda = u::DocumentosPacoteNS::Do(cadastro);
    // Replaced even when the dataset test below returns early, so a closed or empty CPS1 leaves an
    // empty package and no forms from the previous attendance.
    guarda.combinado = std::make_unique<RelatorioCombinadoProntuario>();
    RelatorioCombinadoProntuario& c = *guarda.combinado;
    db::DataSet& cps = *Dados->CPS1;
    if (!cps.active() || cps.isEmpty())
        return;
    const int n = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    u::documentoDoAtendimento(cadastro, c, n);
    if (QMdiSubWindow* j = cadastro.janela())
        j->showMaximized();
    u::classificacaoDeRisco(c, n);
    for (int notamed : PrescricoesImpressasDoProntuario(n))
        c.Adiciona(PrescricaoDoProntuario(notamed));
    AdicionaEvolucoesAoPacote(n, c.composto);
    for (int i = 0, tipos = int(TiposComSinaisVitais(n).size()); i < tipos; ++i)
        c.Adiciona(SinaisVitaisDoProntuario(InicioSinaisVitaisProntuario(), FimSinaisVitaisProntuario()));
    AdicionaPaginaAltaNS(c, n);
    // The evolutions were added straight to composto, so the package is filled from there at the
    // end, which keeps them in their place among the other documents.
    for (report::Report* r : c.composto.reports())
        pacote.add(*r);
}
