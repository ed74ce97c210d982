/*
 * Keeps one instance of each surgery list and connects them to the print hooks of the agenda panel
 * and of the surgery schedule. Both ways meet in imprime; a request from the schedule is first
 * converted by daMarcacao. As the instances live on between prints, the condition and the period
 * are set again for each one.
 */
#include "reception/reports/xLigaListasCirurgia.h"

#include <memory>

#include "core/xSaidaImpresso.h"
#include "inpatient/surgery/xGanchosMarcacaoCirurgica.h"
#include "platform/report/Label.h"
#include "reception/marcacaocirurgica.h"
#include "reception/reports/xListaCirurgiaSalas.h"
#include "reception/reports/xListaCirurgiaSalasPaisagem.h"
#include "reception/reports/xRelMarcacaoCir3.h"

namespace {
namespace WS_UNIDADE {

// The static lives inside a template, so each report type has its own slot.
template <class R>
std::unique_ptr<R>& guardado()
{
    static std::unique_ptr<R> r;
    return r;
}

// Builds the report when its slot is empty: at first use, or again after DestroiListasCirurgia.
template <class R>
R& relatorio()
{
    if (!guardado<R>())
        guardado<R>() = std::make_unique<R>();
    return *guardado<R>();
}

// The caller's condition, the period in the heading, then the preview or the printer.
template <class R>
void imprime(const ImpressaoCirurgias& p, bool direto)
{
    R& r = relatorio<R>();
    // The condition has to be in place before the output starts, since the room lists reopen their
    // query with it in beforePrint.
    r.DefineCondicao(p);
    r.w_DataInicial->caption = p.data1.toString(QStringLiteral("dd/MM/yyyy"));
    r.w_DataFinal->caption = p.data2.toString(QStringLiteral("dd/MM/yyyy"));
    ImprimeOuMostra(r, direto);
}

ImpressaoCirurgias daMarcacao(const ListaCirurgiasSalas& l)
{
    // Fields not copied here keep the defaults of ImpressaoCirurgias.
    ImpressaoCirurgias p;
    p.data1 = l.data1;
    p.data2 = l.data2;
    p.medico1 = l.medico1;
    p.medico2 = l.medico2;
    p.tipoCirurgia = l.tipoCirurgia;
    p.titulo = l.titulo;
    p.porSala = true;
    return p;
}

}  // namespace WS_UNIDADE
}  // namespace

TListaCirurgiaSalas& ListaCirurgiaSalas() { return WS_UNIDADE::relatorio<TListaCirurgiaSalas>(); }
TListaCirurgiaSalasPaisagem& ListaCirurgiaSalasPaisagem() { return WS_UNIDADE::relatorio<TListaCirurgiaSalasPaisagem>(); }
TRelMarcacaoCir3& RelMarcacaoCir3() { return WS_UNIDADE::relatorio<TRelMarcacaoCir3>(); }

void LigaListasCirurgia()
{
    namespace u = WS_UNIDADE;
    GanchosAgendaCirurgica& a = Ganchos_AgendaCirurgica();
    // The agenda's three hooks pass false and so show the preview; the schedule's two hooks take
    // the choice from the request's `direto`.
    a.ImprimeSalaPaisagem = [](QWidget*, const ImpressaoCirurgias& p) { u::imprime<TListaCirurgiaSalasPaisagem>(p, false); };
    a.ImprimeSalaRetrato = [](QWidget*, const ImpressaoCirurgias& p) { u::imprime<TListaCirurgiaSalas>(p, false); };
    a.ImprimeSalaProcedimentos = [](QWidget*, const ImpressaoCirurgias& p) { u::imprime<TRelMarcacaoCir3>(p, false); };
    GanchosMarcacaoCirurgica& m = Ganchos_MarcacaoCirurgica();
    m.ListaCirurgiaSalas = [](QWidget*, const ListaCirurgiasSalas& l) {
        u::imprime<TListaCirurgiaSalas>(u::daMarcacao(l), l.direto);
    };
    m.ListaCirurgiaSalasPaisagem = [](QWidget*, const ListaCirurgiasSalas& l) {
        u::imprime<TListaCirurgiaSalasPaisagem>(u::daMarcacao(l), l.direto);
    };
}

void DestroiListasCirurgia()
{
    namespace u = WS_UNIDADE;
    u::guardado<TListaCirurgiaSalas>().reset();
    u::guardado<TListaCirurgiaSalasPaisagem>().reset();
    u::guardado<TRelMarcacaoCir3>().reset();
}
