/*
 * Prints the service sheet of the attendance that Dados->CPS1 stands on. ImprimeFichaAtendimento
 * checks the record, switches to the company of the plan when one is set, asks
 * EscolheLeiauteAtendimento for the layout and passes it to imprimeLeiaute, which loads the sheet
 * objects and sends them to the outputs held by SaidaFichaAtendimento. The standard layout has no
 * sheet here: its request is filled in and given to the function held by FichaAtendimentoPadrao.
 * Sheet objects live in one shared static holder and are reused from print to print, so whatever a
 * print sets on one stays until it is set again, reset or released.
 */
#include "printing/sheets/xImprimeFichaAtendimento.h"

#include <memory>

#include "core/xPagina.h"
#include "data/xDados.h"
#include "printing/sheets/xDadosFicha.h"
#include "printing/sheets/xFichaATDBRUQ1.h"
#include "printing/sheets/xFichaATDVUNQ.h"
#include "printing/sheets/xFichaAtdDorlemy.h"
#include "printing/sheets/xFicha_CPSDRAZ.h"
#include "printing/sheets/xFicha_CPSMed_TUPAa.h"
#include "printing/sheets/xFicha_CPS_OSPRIL.h"
#include "printing/documents/xSaidaImpresso.h"
#include "printing/sheets/xValoresFichaPosto.h"
#include "printing/xVoltaEmpresa.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/CompositeReport.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Owns the reusable sheets; a slot stays null until its layout is first printed.
struct FichasAtendimento {
    std::unique_ptr<TFichaATDBRUQ1> bruq1;
    std::unique_ptr<TFichaATDBRUQ1Verso> bruq1Verso;
    std::unique_ptr<TFichaAtdDorlemy> dorlemy;
    std::unique_ptr<TFichaAtdDorlemyVerso> dorlemyVerso;
    std::unique_ptr<TFichaATDVUNQ> vunq;
    std::unique_ptr<TFicha_CPSDRAZ> draz;
    std::unique_ptr<TVersoDRAZ> drazVerso;
    std::unique_ptr<TFicha_CPS_OSPRIL> ospril;
    std::unique_ptr<TFicha_CPSMed_TUPAa> tupaa;
};

FichasAtendimento& fichas()
{
    static FichasAtendimento f;
    return f;
}

// Creates the sheet on first use and sets the attendance number at every call, since a reused
// sheet still carries the number of its previous print. Call it before Carrega.
template <class T>
T& ficha(std::unique_ptr<T>& p, int codigocps)
{
    if (!p)
        p = std::make_unique<T>();
    p->codigocps = codigocps;
    return *p;
}

// A sheet whose Carrega returns false is dropped without a message, and the caller isn't told.
void sai(TFichaAtendimentoBase& f, bool direto)
{
    if (f.Carrega())
        SaidaFichaAtendimento().ficha(f, direto);
}

// The two-sided sheet of the health post in use: front and back loaded, in duplex.
bool compoe(report::CompositeReport& c, int codigocps)
{
    FichasAtendimento& f = fichas();
    c.clear();
    c.duplex = true;
    c.title = QStringLiteral("Ficha de Atendimento");
    TFichaAtendimentoBase* frente = nullptr;
    TFichaAtendimentoBase* verso = nullptr;
    // FichaPostoSaude2 is tested first, as in EscolheLeiauteAtendimento, so with both parameters
    // on the dorlemy pair is used. The two functions must keep the same precedence, or a chosen
    // front-and-back layout would print the other pair.
    if (SimFicha("FichaPostoSaude2")) {
        frente = &ficha(f.dorlemy, codigocps);
        verso = &ficha(f.dorlemyVerso, codigocps);
    } else if (SimFicha("FichaPostoSaude")) {
        frente = &ficha(f.bruq1, codigocps);
        verso = &ficha(f.bruq1Verso, codigocps);
    } else {
        return false;
    }
    // Both sides are loaded before either is added, so the composite never ends up with a front
    // alone. The sheets stay owned by fichas().
    if (!frente->Carrega() || !verso->Carrega())
        return false;
    c.add(*frente);
    c.add(*verso);
    return true;
}

// There is no direto here: a composite goes to the composto output whichever way the print was
// asked for.
void imprimeComposto(int codigocps)
{
    report::CompositeReport c;
    if (compoe(c, codigocps))
        SaidaFichaAtendimento().composto(c);
}

PedidoFichaPadrao pedidoPadrao(const DadosFicha& d, bool direto)
{
    PedidoFichaPadrao p;
    p.codigocps = d.codigocps;
    p.direto = direto;
    if (SimFicha("FichaAtendimentoRelProc")) {
        const QList<QVariantMap> itens =
            LinhasFicha(QStringLiteral("SELECT CPS2.CODIGOAMB, SUBSTRING(SERVICOS.A_NOME FROM 1 FOR 70) AS NOMEPROCEDIMENTO, "
                                       "SERVICOS.A_TIPO FROM CPS2 "
                                       "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS2.CODIGOSERV) "
                                       "WHERE CPS2.CODIGOCPS2 = :CODIGOCPS ORDER BY CPS2.INDICE"),
                        {{QStringLiteral("CODIGOCPS"), d.codigocps}});
        // The rows found, before the type filter below, raise the body height from 173 to 198.
        if (!itens.isEmpty()) {
            p.alturaCorpo = 198;
            static const QStringList fora = {QStringLiteral("B"), QStringLiteral("X"), QStringLiteral("D"),
                                             QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("N")};
            // Types are trimmed before the comparison, so "B " counts as "B" and its line is left
            // out. A row without a matching service has an empty type, which isn't in the list, so
            // it stays, as its code followed by a space.
            for (const QVariantMap& i : itens)
                if (!fora.contains(i.value(QStringLiteral("A_TIPO")).toString().trimmed()))
                    p.itens << i.value(QStringLiteral("CODIGOAMB")).toString() + QStringLiteral(" ") +
                                   i.value(QStringLiteral("NOMEPROCEDIMENTO")).toString();
        }
    }
    // The plan is looked up by agreement and code together. With a null PLANO the query is skipped
    // and the caption stays empty.
    if (!d.atendimento.value(QStringLiteral("PLANO")).isNull())
        p.plano = LinhaFicha(QStringLiteral("SELECT DESCRICAO FROM CONVPLANO WHERE CONVENIO = :CONVENIO AND CODIGO = :CODIGO"),
                             {{QStringLiteral("CONVENIO"), d.atendimento.value(QStringLiteral("CONVENIO"))},
                              {QStringLiteral("CODIGO"), d.atendimento.value(QStringLiteral("PLANO"))}})
                      .value(QStringLiteral("DESCRICAO"))
                      .toString();
    return p;
}

void imprimeLeiaute(LeiauteAtendimento leiaute, int codigocps, bool direto)
{
    FichasAtendimento& f = fichas();
    switch (leiaute) {
    case LeiauteAtendimento::ComposicaoQELD:
        imprimeComposto(codigocps);
        return;
    case LeiauteAtendimento::DorlemyFrenteVerso:
        // compoe fetches this same kept instance, so the detail band enabled here is the one that
        // prints. The front is discarded only after the composite has been output, and the next
        // print builds a new one; the back is kept.
        ficha(f.dorlemy, codigocps).QRSubDetail1->enabled = true;
        imprimeComposto(codigocps);
        f.dorlemy.reset();
        return;
    case LeiauteAtendimento::Dorlemy: {
        TFichaAtdDorlemy& d = ficha(f.dorlemy, codigocps);
        // Set at each print because the instance may have been kept from an earlier one.
        d.QRSubDetail1->enabled = false;
        sai(d, direto);
        return;
    }
    case LeiauteAtendimento::BRUQ1FrenteVerso:
        imprimeComposto(codigocps);
        return;
    case LeiauteAtendimento::BRUQ1: {
        TFichaATDBRUQ1& b = ficha(f.bruq1, codigocps);
        // The user is asked only when the note has visible text: a note of three spaces trims to
        // nothing, no question appears and both controls are disabled. It reads the patient that
        // ImprimeFichaAtendimento has already selected.
        const bool comNota = !Dados->Paciente->field(QStringLiteral("OBSERVACAO")).asString().trimmed().isEmpty();
        const bool observacoes =
            comNota && ui::Dialogs::ask(QStringLiteral("Gostaria de imprimir OBSERVAÇÕES do paciente?"));
        b.qrlQueixaPac->enabled = b.QRDBObservacao->enabled = observacoes;
        sai(b, direto);
        // The sheet is not kept, so the next print of this layout starts from a new object.
        f.bruq1.reset();
        return;
    }
    case LeiauteAtendimento::TUPAa:
        sai(ficha(f.tupaa, codigocps), direto);
        return;
    case LeiauteAtendimento::VUNQ:
        sai(ficha(f.vunq, codigocps), direto);
        return;
    case LeiauteAtendimento::DRAZ:
        sai(ficha(f.draz, codigocps), direto);
        // Front and back go out as two separate jobs, and the back is tried even when the front
        // could not be loaded.
        sai(ficha(f.drazVerso, codigocps), direto);
        return;
    case LeiauteAtendimento::OSPRIL: {
        TFicha_CPS_OSPRIL& o = ficha(f.ospril, codigocps);
        // This layout doesn't use sai because it has work on both sides of the load: the page is
        // adjusted before Carrega, and the memo of latest attendances is filled after it, from
        // o.dados().
        AjustaPaginaRelatorio(o, QString());
        if (!o.Carrega())
            return;
        o.QRMemo1->lines = UltimosAtendimentosFicha(o.dados());
        SaidaFichaAtendimento().ficha(o, direto);
        return;
    }
    case LeiauteAtendimento::Padrao: {
        const DadosFicha d = LeDadosFicha(codigocps);
        // Both conditions come before pedidoPadrao, so its queries don't run when the attendance
        // was not found or no function is assigned.
        if (d.existe() && FichaAtendimentoPadrao())
            FichaAtendimentoPadrao()(pedidoPadrao(d, direto));
        return;
    }
    }
}

// The attendance's controls rest while the sheet prints.
class GradeSuspensa {
public:
    // The destructor enables the controls again on every way out of the scope, exceptions
    // included. Copying is deleted because a second object would enable them twice for one
    // disable. The dataset must outlive the object.
    explicit GradeSuspensa(db::DataSet& d) : d_(d) { d_.disableControls(); }
    ~GradeSuspensa() { d_.enableControls(); }
    GradeSuspensa(const GradeSuspensa&) = delete;
    GradeSuspensa& operator=(const GradeSuspensa&) = delete;

private:
    db::DataSet& d_;
};

}  // namespace WS_UNIDADE
}  // namespace

// Returns a reference so that the installer can assign to it. Being a local static, it is built at
// the first call, whichever code makes it.
std::function<void(const PedidoFichaPadrao&)>& FichaAtendimentoPadrao()
{
    static std::function<void(const PedidoFichaPadrao&)> f;
    return f;
}

// The defaults can be replaced through the returned reference, which redirects the output of
// everything printed through here.
SaidasFichaAtendimento& SaidaFichaAtendimento()
{
    static SaidasFichaAtendimento s{[](report::Report& r, bool direto) { SaidaImpresso()(r, direto); },
                                    [](report::CompositeReport& c) { c.preview(); }};
    return s;
}

// The first rule that matches wins, so the order matters. With only FichaPostoSaude on, type 1
// gives BRUQ1 and type 2 gives TUPAa; FichaMedII is reached only when none of the health-post or
// DRAZ rules matched.
LeiauteAtendimento EscolheLeiauteAtendimento(int codigopla)
{
    const bool postoSaude = SimFicha("FichaPostoSaude");
    const bool postoSaude2 = SimFicha("FichaPostoSaude2");
    const bool frenteVerso = SimFicha("FichaPostoSaude2FV");
    // The composite of an installation without a health-post layout would have no page:
    // the next rule decides.
    if (SimFicha("FichaQELD") && (postoSaude2 || postoSaude))
        return LeiauteAtendimento::ComposicaoQELD;
    if (postoSaude2)
        return frenteVerso ? LeiauteAtendimento::DorlemyFrenteVerso : LeiauteAtendimento::Dorlemy;
    if (postoSaude) {
        if (frenteVerso)
            return LeiauteAtendimento::BRUQ1FrenteVerso;
        return codigopla == 1 ? LeiauteAtendimento::BRUQ1 : LeiauteAtendimento::TUPAa;
    }
    if (SimFicha("FichaPostoSaude3"))
        return LeiauteAtendimento::VUNQ;
    if (SimFicha("FichaDRAZ"))
        return LeiauteAtendimento::DRAZ;
    if (SimFicha("FichaMedII") && codigopla == 2)
        return LeiauteAtendimento::OSPRIL;
    return LeiauteAtendimento::Padrao;
}

void ImprimeFichaAtendimento(bool direto)
{
    namespace x = WS_UNIDADE;
    if (!Dados || !Dados->CPS1 || !Dados->CPS1->active() || Dados->CPS1->isEmpty())
        return;
    db::DataSet& cps1 = *Dados->CPS1;
    const int codigocps = cps1.field(QStringLiteral("CODIGOCPS")).asInteger();
    // The patient must be selected before the postal code is read below, and the BRUQ1 layout
    // reads the same dataset later.
    Dados->FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    // Only this exact postal code stops the print; with the patient dataset closed or empty the
    // check is skipped.
    if (Dados->Paciente->active() && !Dados->Paciente->isEmpty() &&
        Dados->Paciente->field(QStringLiteral("CEP")).asString().trimmed() == QLatin1String("48000000")) {
        ui::Dialogs::information(QStringLiteral("CEP Invalido. Favor entrar na ficha do paciente e substituir o CEP"));
        return;
    }
    if (cps1.field(QStringLiteral("ESPECIALIDADE")).asString().trimmed().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Não é possivel a Impressão sem a Especialidade\rFavor Preencher o Campo Especialidade"));
        return;
    }
    // Constructed before MudaEmpresa and destroyed when the function returns, after the sheet and
    // the stamp.
    const impresso::VoltaEmpresa volta(*Dados);
    const int empresa = LinhaFicha(QStringLiteral("SELECT EMPRESA FROM CONVENIO WHERE CONVENIO = :CONVENIO"),
                                   {{QStringLiteral("CONVENIO"), cps1.field(QStringLiteral("CONVENIO")).value()}})
                            .value(QStringLiteral("EMPRESA"))
                            .toInt();
    // No row or a null company converts to 0, and the current company then stays in use.
    if (empresa > 0)
        Dados->MudaEmpresa(empresa);
    // Read before printing, while the record is at hand. The UPDATE repeats the 'N' condition in
    // the database, so a user who stamped the attendance in the meantime is not overwritten.
    const bool carimbar = cps1.field(QStringLiteral("IMPRESSO")).asString().trimmed() == QLatin1String("N");
    {
        // The inner block ends the suspension before the stamp is written.
        const x::GradeSuspensa grade(cps1);
        x::imprimeLeiaute(EscolheLeiauteAtendimento(cps1.field(QStringLiteral("CODIGOPLA")).asInteger()), codigocps, direto);
    }
    // The first user who printed the sheet, written once the sheet was produced.
    if (carimbar)
        Dados->ExecutaSQL(QStringLiteral("UPDATE CPS1 SET IMPRESSO = :USUARIO WHERE CODIGOCPS = :CODIGOCPS AND IMPRESSO = 'N'"),
                          {{QStringLiteral("USUARIO"), QString::number(Dados->UsuarioLogado())},
                           {QStringLiteral("CODIGOCPS"), codigocps}});
}

void ImprimeFichaPostoSaude(int codigocps)
{
    namespace x = WS_UNIDADE;
    // Uses the same kept sheet as the TUPAa layout, but without the checks, the change of company
    // or the stamp of ImprimeFichaAtendimento.
    x::sai(x::ficha(x::fichas().tupaa, codigocps), false);
}

void LiberaFichasAtendimento()
{
    // Assigning an empty holder destroys the kept sheets, so references obtained from ficha()
    // become invalid. Later prints create them again.
    WS_UNIDADE::fichas() = WS_UNIDADE::FichasAtendimento{};
}
