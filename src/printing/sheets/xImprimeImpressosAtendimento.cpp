/*
 * Prints the other forms of the current attendance, one function per menu command. Most take a
 * kept sheet from guardado, which sets it on the attendance Dados->CPS1 stands on, set its
 * options, and pass it to sai for a single sheet or to saiComposto for a two-sided job. Output
 * goes through SaidaFichaAtendimento, shared with the attendance sheet. The Adiciona functions
 * load the same kept sheets into a composite supplied by the caller and leave the output to it.
 * Options must be set before the sheet is passed on, because loading happens there.
 */
#include "printing/sheets/xImprimeImpressosAtendimento.h"

#include <map>
#include <memory>
#include <typeindex>

#include "data/xDados.h"
#include "printing/sheets/xFicha_AtestadoComparecimento.h"
#include "printing/sheets/xFicha_BoletimAIH.h"
#include "printing/sheets/xFicha_CPS5.h"
#include "printing/sheets/xFichasEvolucaoAtendimento.h"
#include "printing/sheets/xFichasOutrosAtendimento.h"
#include "printing/sheets/xImpressosEmBranco.h"
#include "printing/requests/xRequisicoesSUS.h"
#include "printing/requests/xFicha_Transfusao.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/CompositeReport.h"

namespace {
namespace WS_UNIDADE {

// One sheet per class, keyed by its type and owned by the map until LiberaImpressosAtendimento.
std::map<std::type_index, std::unique_ptr<TFichaAtendimentoBase>>& guardados()
{
    static std::map<std::type_index, std::unique_ptr<TFichaAtendimentoBase>> g;
    return g;
}

// Returns 0 when the data module or dataset is missing, closed or empty; callers take zero or less
// as no attendance.
int atendimentoAtual()
{
    if (!Dados || !Dados->CPS1 || !Dados->CPS1->active() || Dados->CPS1->isEmpty())
        return 0;
    return Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger();
}

// The kept instance of a print, set on the current attendance; null without one.
template <class T>
T* guardado()
{
    const int cps = atendimentoAtual();
    if (cps <= 0)
        return nullptr;
    // The first lookup inserts a null entry for the class, which is filled just below.
    auto& p = guardados()[std::type_index(typeid(T))];
    if (!p)
        p = std::make_unique<T>();
    // The cast holds because the entry is keyed by T itself and was created as a T.
    auto* f = static_cast<T*>(p.get());
    // Renewed at every call, since the kept sheet still has the number of the last attendance
    // printed.
    f->codigocps = cps;
    return f;
}

// Accepts null so that the result of guardado can be passed straight in: without a current
// attendance nothing is printed and no message is shown.
void sai(TFichaAtendimentoBase* f, bool direto = false)
{
    if (f && f->Carrega())
        SaidaFichaAtendimento().ficha(*f, direto);
}

// The pages in order, each loaded before it is added; false at the first that cannot be
// (those before it stay added).
bool adiciona(report::CompositeReport& c, std::initializer_list<TFichaAtendimentoBase*> paginas)
{
    for (TFichaAtendimentoBase* p : paginas) {
        if (!p || !p->Carrega())
            return false;
        c.add(*p);
    }
    return true;
}

// Front and back as one two-sided job; its preview at `tamanho` when one is given.
void saiComposto(const QString& titulo, std::initializer_list<TFichaAtendimentoBase*> paginas, const QSize& tamanho = {})
{
    report::CompositeReport c;
    c.title = titulo;
    c.duplex = true;
    c.previewSize = tamanho;
    // The composite is local, so when one page fails the pages already added are discarded with it
    // and no half job is shown. A default tamanho is an invalid QSize, which stands for no size
    // given.
    if (adiciona(c, paginas))
        SaidaFichaAtendimento().composto(c);
}

}  // namespace WS_UNIDADE
}  // namespace

void ImprimeAtestadoComparecimento()
{
    WS_UNIDADE::sai(WS_UNIDADE::guardado<TFicha_AtestadoComparecimento>());
}

void ImprimeFichaSutura()
{
    // Made for each print and freed once shown.
    const int cps = WS_UNIDADE::atendimentoAtual();
    if (cps <= 0)
        return;
    // The sheet is destroyed when this function returns, so an output function must finish with it
    // during the call and not keep a pointer to it.
    TFicha_Sutura ficha;
    ficha.codigocps = cps;
    WS_UNIDADE::sai(&ficha);
}

void ImprimeBoletimAIH()
{
    WS_UNIDADE::sai(WS_UNIDADE::guardado<TFicha_BoletimAIH>());
}

void ImprimePreAtendimento()
{
    WS_UNIDADE::sai(WS_UNIDADE::guardado<TFicha_preatendimento>());
}

void ImprimeFichaAtendPe(bool branco, bool direto)
{
    if (auto* f = WS_UNIDADE::guardado<TFichaAtendPe>()) {
        // Written at every call, or the kept sheet would repeat the choice of the previous print.
        f->branco = branco;
        WS_UNIDADE::sai(f, direto);
    }
}

void ImprimeSolicitacaoExameProced()
{
    WS_UNIDADE::sai(WS_UNIDADE::guardado<TRel_SolicicExameProced>());
}

void ImprimeContaAtendimentoCPS5(bool direto)
{
    WS_UNIDADE::sai(WS_UNIDADE::guardado<TFicha_CPS5>(), direto);
}

void ImprimeFichaEmergencia()
{
    namespace x = WS_UNIDADE;
    // Both pages are fetched before either is loaded; if one fails to load, neither is output.
    x::saiComposto(QStringLiteral("Ficha de Emergência"), {x::guardado<TFicha_EmergZUNTA>(), x::guardado<TFicha_EmergZUNTA2>()});
}

void ImprimeEvolucaoMedica(const QString& tipo)
{
    report::CompositeReport c;
    c.title = QStringLiteral("Ficha de Evolução");
    c.duplex = true;
    // The composite is built here and not by saiComposto because AdicionaEvolucao must first set
    // the type on both pages. A false result shows nothing.
    if (AdicionaEvolucao(c, tipo))
        SaidaFichaAtendimento().composto(c);
}

void ImprimeEvolucaoEnfermagem()
{
    namespace x = WS_UNIDADE;
    // One page only, still sent as a duplex composite, with the preview size taken from the
    // sheet's class.
    x::saiComposto(QStringLiteral("Ficha de Evolução de Enfermagem"), {x::guardado<TFicha_CPSDRAZ1>()},
                   TFicha_CPSDRAZ1::TamanhoPrevia());
}

void ImprimeRelUrgEmerg(bool direto)
{
    WS_UNIDADE::sai(WS_UNIDADE::guardado<TRelUrgEmerg>(), direto);
}

void ImprimeFichaObstetrica()
{
    // Two windows of their own, previewed one after the other.
    WS_UNIDADE::sai(WS_UNIDADE::guardado<TFichaObstetrica1>());
    // Independent of the first: it is tried even when the first sheet could not be loaded.
    WS_UNIDADE::sai(WS_UNIDADE::guardado<TFichaObstetrica2>());
}

void ImprimeFichaAnestesiaPE()
{
    WS_UNIDADE::sai(WS_UNIDADE::guardado<TFichaAnestesiaPE>());
}

void ImprimeRPME(bool branco, const QString& ala, const QString& leito, bool direto)
{
    // The ward and bed come from the caller and not from the attendance. They stay on the kept
    // sheet, so the three values are replaced at each call, before sai loads it.
    if (auto* f = WS_UNIDADE::guardado<TRPME>()) {
        f->branco = branco;
        f->w_Ala = ala;
        f->w_Leito = leito;
        WS_UNIDADE::sai(f, direto);
    }
}

void ImprimeAudiometria(bool branco, bool direto)
{
    if (auto* f = WS_UNIDADE::guardado<TFormAudiometria>()) {
        f->branco = branco;
        WS_UNIDADE::sai(f, direto);
    }
}

void ImprimeRequisicaoSUS(RequisicaoSUS tipo, bool branco)
{
    namespace x = WS_UNIDADE;
    // Sends front and back as two separate jobs, unlike saiComposto, so a front that fails to load
    // doesn't hold back the other side. A null front means there is no current attendance and ends
    // the request; a null back means the form has one side. The blank option is set on the front
    // only.
    const auto frenteVerso = [branco](TImpressoAtendimento* frente, TFichaAtendimentoBase* verso) {
        if (!frente)
            return;
        frente->branco = branco;
        x::sai(frente);
        if (verso)
            x::sai(verso);
    };
    switch (tipo) {
    case RequisicaoSUS::Citopatologico:
        frenteVerso(x::guardado<TFicha_ExameCitopatologico>(), x::guardado<TFicha_ExameCitopatologicoVerso>());
        break;
    case RequisicaoSUS::Histopatologico:
        frenteVerso(x::guardado<TFicha_ExameHistopatologico>(), x::guardado<TFicha_ExameHistopatologicoVerso>());
        break;
    case RequisicaoSUS::Mamografia:
        frenteVerso(x::guardado<TFicha_ReqMamografia>(), x::guardado<TFicha_ReqMamografia_Verso>());
        break;
    // This form has no back, hence the null second argument.
    case RequisicaoSUS::ResultadoMamografia: frenteVerso(x::guardado<TFicha_ResultadoMamo>(), nullptr); break;
    }
}

void ImprimeCitopatologicoPrograma()
{
    namespace x = WS_UNIDADE;
    x::saiComposto(QStringLiteral("Relatório Citopatologico"),
                   {x::guardado<TRequiscaoexameCitopatologico>(), x::guardado<TRequiscaoexameCitopatologico2>()});
}

void ImprimeTransfusao()
{
    namespace x = WS_UNIDADE;
    x::saiComposto(QStringLiteral("Solicitação de Transfusão de Sangue"),
                   {x::guardado<TFicha_Transfusao>(), x::guardado<TFicha_TransfusaoVerso>()});
}

bool AdicionaCitopatologicoPrograma(report::CompositeReport& composto)
{
    namespace x = WS_UNIDADE;
    // Title and duplex are left to the caller's composite. On false the front may already have
    // been added, so the caller must not take false to mean that its composite is unchanged. The
    // transfusion and emergency functions below work the same way.
    return x::adiciona(composto, {x::guardado<TRequiscaoexameCitopatologico>(), x::guardado<TRequiscaoexameCitopatologico2>()});
}

bool AdicionaTransfusao(report::CompositeReport& composto)
{
    namespace x = WS_UNIDADE;
    return x::adiciona(composto, {x::guardado<TFicha_Transfusao>(), x::guardado<TFicha_TransfusaoVerso>()});
}

bool AdicionaFichaEmergencia(report::CompositeReport& composto)
{
    namespace x = WS_UNIDADE;
    return x::adiciona(composto, {x::guardado<TFicha_EmergZUNTA>(), x::guardado<TFicha_EmergZUNTA2>()});
}

bool AdicionaEvolucao(report::CompositeReport& composto, const QString& tipo)
{
    namespace x = WS_UNIDADE;
    auto* frente = x::guardado<TFicha_CPSDRAZ3>();
    auto* verso = x::guardado<TFicha_CPSDRAZ4>();
    // Both pointers are checked before the type is written through them.
    if (!frente || !verso)
        return false;
    // The type has to be on both pages before adiciona loads them, and it is replaced at each call
    // because the sheets are kept.
    frente->Tipo = verso->Tipo = tipo;
    return x::adiciona(composto, {frente, verso});
}

void LiberaImpressosAtendimento()
{
    // Destroys the kept sheets, so pointers obtained from guardado become invalid; the next print
    // creates what it needs again.
    WS_UNIDADE::guardados().clear();
}
