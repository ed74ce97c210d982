// The attendance sheets printed from the desk: the sheet of the installation's layout,
// the emergency unit's pairs, the obstetric sheet, the whole history and the anamnesis
// and evolution notes. Each sheet is made on first use and kept for the run.
#include <memory>

#include "consultation/fichas/xFicha_CPS.h"
#include "consultation/fichas/xFicha_CPSMed2.h"
#include "consultation/fichas/xFicha_CPSMed3.h"
#include "consultation/fichas/xFicha_CPSMed_UPA.h"
#include "consultation/fichas/xImpTermoOdonto.h"
#include "consultation/fichas/xListaAtendimento2.h"
#include "consultation/fichas/xRel_SolicicExameProced_SUS.h"
#include "consultation/fichas/xReceitaOculos.h"
#include "consultation/desk/xCad_CPSMed_p.h"
#include "consultation/xGanchosCPSMed.h"
#include "consultation/xGanchosReceitas.h"
#include "consultation/xLeituraOftalmo.h"
#include "consultation/xPainelOncologia.h"
#include "consultation/xLigaFichasAtendimento.h"
#include "core/xPagina.h"
#include "data/xDados.h"
#include "printing/sheets/xFicha_CPSMed_TUPAa.h"
#include "printing/sheets/xFicha_DRAZ_UPA_V11.h"
#include "printing/documents/xFicha_Memo2.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"
#include "platform/db/DataSet.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"

namespace {
namespace WS_UNIDADE {

// Connects the desk's print and oncology hooks to the code that carries them out.
// LigaFichasAtendimento stores lambdas in the hook tables; when one is called it takes the current
// attendance from the desk or its arguments, fills in a sheet and shows, prints or exports it. The
// sheets held in this struct are null until first needed and then shared by later calls, so a hook
// has to set again each field that varies, or the values of the previous print remain. The hooks
// work only after LigaFichasAtendimento has run.
struct FichasDaMesa {
    std::unique_ptr<TFicha_CPS> padrao;
    std::unique_ptr<TFicha_CPSMed_TUPAa> tupaa;
    std::unique_ptr<TFicha_CPSMed2> ficha;
    std::unique_ptr<TFicha_CPSMedOftalmo> oftalmo;
    std::unique_ptr<TReceitaOculos> oculos;
    std::unique_ptr<TImpTermoOdonto> termo;
    std::unique_ptr<TListaAtendimento2> lista;
    std::unique_ptr<TFichasUPA> upa;
    std::unique_ptr<TFicha_CPSJq> obstetrica;
    std::unique_ptr<TFicha_CPSMed3> todos;
    std::unique_ptr<TFicha_CPSMed4> evolucao;
};

// The local static is built on the first call and lasts until the program ends, so references to
// its sheets can be used freely between calls.
FichasDaMesa& fichasDaMesa()
{
    static FichasDaMesa f;
    return f;
}

// Takes the pointer by reference, so the new sheet is stored in its slot. Nothing here resets a
// slot, which keeps the returned reference valid.
template <class T>
T& fichaDaMesa(std::unique_ptr<T>& p)
{
    if (!p)
        p = std::make_unique<T>();
    return *p;
}

// Gives 0 when no attendance is open. ImprimeFichaAtendimento tests for that before it chooses a
// sheet.
int atendimentoDaMesa(TCad_CPSMed& m)
{
    db::DataSet* cps1 = m.dados().CPS1;
    return cps1 && cps1->active() && !cps1->isEmpty() ? cps1->field(QStringLiteral("CODIGOCPS")).asInteger() : 0;
}

// INDICE of the row the oncology panel stands on, or 0 when the desk has no panel or its dataset
// is closed or empty.
int consultaOncologica(TCad_CPSMed& m)
{
    db::DataSet* onco = m.PainelOnco() ? m.PainelOnco()->CPSONCO : nullptr;
    return onco && onco->active() && !onco->isEmpty() ? onco->field(QStringLiteral("INDICE")).asInteger() : 0;
}

// The PDF comes in addition to the normal output: with a path given, the file is written first and
// the sheet is then printed or previewed too. A failed export stops both. An empty path means no
// file.
void saiFicha(TFichaAtendimentoBase& f, bool direto, const QString& pdf)
{
    if (!pdf.isEmpty() && !f.ExportaPdf(pdf))
        return;
    if (direto)
        f.Imprime();
    else
        f.Visualiza();
}

}  // namespace WS_UNIDADE
}  // namespace

// Only assigns the hooks; no sheet is created here. Running it again just replaces them with the
// same functions.
void LigaFichasAtendimento()
{
    namespace d = WS_UNIDADE;
    GanchosCPSMed& g = Ganchos_CPSMed();
    // Chooses the sheet by layout. The kept sheet receives the attendance and the options of this
    // request before the output, since it may still hold those of an earlier one.
    g.ImprimeFichaAtendimento = [](TCad_CPSMed& m, const PedidoFichaAtendimento& pedido) {
        const int cps = d::atendimentoDaMesa(m);
        if (cps <= 0)
            return;
        d::FichasDaMesa& f = d::fichasDaMesa();
        switch (pedido.leiaute) {
        case LeiauteFicha::UPA:
        case LeiauteFicha::UPAaPareada:
            // Both UPA layouts share one object, and the second argument tells whether the paired
            // version is wanted. Output mode and PDF path are passed along, so saiFicha is not
            // involved.
            d::fichaDaMesa(f.upa).Imprime(cps, pedido.leiaute == LeiauteFicha::UPAaPareada, pedido.direto,
                                          pedido.arquivoPDF);
            return;
        case LeiauteFicha::TUPAa: {
            TFicha_CPSMed_TUPAa& ficha = d::fichaDaMesa(f.tupaa);
            ficha.codigocps = cps;
            d::saiFicha(ficha, pedido.direto, pedido.arquivoPDF);
            return;
        }
        case LeiauteFicha::Oftalmo: {
            TFicha_CPSMedOftalmo& ficha = d::fichaDaMesa(f.oftalmo);
            ficha.codigocps = cps;
            ficha.assinaturaMedico = pedido.assinaturaMedico;
            // Called with either value, not only when headings are wanted, because the sheet keeps
            // the setting of the previous print.
            ficha.Cabecalhos(pedido.comCabecalhos);
            d::saiFicha(ficha, pedido.direto, pedido.arquivoPDF);
            return;
        }
        // Any layout without a case of its own ends here, so a new value of the enumeration prints
        // the standard sheet until it gets one.
        default: {
            // The standard sheet (also for the print forms' own sheet of the clinical
            // print subsystem, not built here).
            TFicha_CPSMed2& ficha = d::fichaDaMesa(f.ficha);
            ficha.codigocps = cps;
            ficha.assinaturaMedico = pedido.assinaturaMedico;
            ficha.Cabecalhos(pedido.comCabecalhos);
            d::saiFicha(ficha, pedido.direto, pedido.arquivoPDF);
            return;
        }
        }
    };
    // The attendance record's standard sheet.
    FichaAtendimentoPadrao() = [](const PedidoFichaPadrao& p) {
        // The attendance comes from the request and not from the desk, so this sheet can be made
        // for one that is not open there.
        TFicha_CPS& ficha = d::fichaDaMesa(d::fichasDaMesa().padrao);
        ficha.codigocps = p.codigocps;
        ficha.acompanhamento = false;
        ficha.alturaCorpo = p.alturaCorpo;
        ficha.itens = p.itens;
        ficha.plano = p.plano;
        // The page is adjusted before the data is loaded, and the output happens only if Carrega
        // succeeds.
        AjustaPaginaRelatorio(ficha, QString());
        if (ficha.Carrega())
            SaidaFichaAtendimento().ficha(ficha, p.direto);
    };
    // The desk's personalised sheets: the layout is the chosen row's own.
    g.ImprimeModelo = [](const QString& titulo, int indice, bool) { ImprimeMemorando(titulo, indice, false); };
    // The widget passed by the caller is not used.
    g.ImprimeFichaUPA = [](QWidget*) { ImprimeFichaProntoAtendimento(false); };
    // The history text reads the chosen attendance's examination by itself: the desk's
    // own ophthalmology dataset stays on the current attendance.
    g.leituraoftalmo = [](TCad_CPSMed&, int codigocps) { return LeituraOftalmoDoAtendimento(codigocps); };
    // This hook receives no desk, so it reads the attendance from the global Dados and checks each
    // step before using it. Without an open attendance nothing is shown.
    Ganchos_Receitas().ImprimeReceitaOculos = [](const ValoresReceitaOculos& v) {
        if (!Dados || !Dados->CPS1 || !Dados->CPS1->active() || Dados->CPS1->isEmpty())
            return;
        TReceitaOculos& receita = d::fichaDaMesa(d::fichasDaMesa().oculos);
        receita.codigocps = Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger();
        // Pairs each label's name on the sheet with its value. All ten are written on every call,
        // so no figure of an earlier prescription stays.
        const std::pair<const char*, QString> valores[] = {
            {"w_Esferico", v.w_Esferico}, {"w_Esferico1", v.w_Esferico1}, {"w_Cilindrico", v.w_Cilindrico},
            {"w_Cilindrico1", v.w_Cilindrico1}, {"w_Eixo", v.w_Eixo}, {"w_Eixo1", v.w_Eixo1}, {"w_DNP", v.w_DNP},
            {"w_DNP1", v.w_DNP1}, {"w_AdicaoPerto", v.w_AdicaoPerto}, {"W_obS", v.W_obS}};
        // The result of the lookup is used directly, so every name in the table has to exist in
        // receita.valores; renaming a label means changing both.
        for (const auto& [nome, valor] : valores)
            receita.valores.value(QString::fromLatin1(nome))->caption = valor;
        receita.Visualiza();
    };
    // The oncology sheet of the consultation the tab shows, made and freed for each print.
    g.ImprimeFichaOncologia = [](TCad_CPSMed& m) {
        TFicha_CPSOnco ficha;
        ficha.codigocps = d::atendimentoDaMesa(m);
        ficha.indiceOnco = d::consultaOncologica(m);
        ficha.Visualiza();
    };
    // Lets the desk ask for the same index that the oncology sheet prints, with 0 for none.
    g.RegistroOncologicoAtual = [](TCad_CPSMed& m) { return d::consultaOncologica(m); };
    // Adds one row to the panel's items from a map of field name to value. Without a panel it does
    // nothing, and an error in the post reaches the caller.
    g.IncluiItemOncologico = [](TCad_CPSMed& m, const QVariantMap& item) {
        if (!m.PainelOnco())
            return;
        db::DataSet& itens = *m.PainelOnco()->CPSOncoItens;
        if (!itens.active())
            itens.open();
        itens.append();
        // Names that match no field are passed over, so the map may carry more than the table
        // stores.
        for (auto it = item.cbegin(); it != item.cend(); ++it)
            if (db::Field* f = itens.findField(it.key()))
                f->setValue(it.value());
        itens.post();
    };
    // Copies the panel's rows into plain records, in the dataset's order. A missing panel or a
    // closed or empty dataset gives an empty list.
    g.RegistrosOncologia = [](TCad_CPSMed& m) {
        QList<GanchosCPSMed::RegistroOncologia> r;
        db::DataSet* onco = m.PainelOnco() ? m.PainelOnco()->CPSONCO : nullptr;
        if (!onco || !onco->active() || onco->isEmpty())
            return r;
        // The loop ends past the last row, and the dataset is the one the panel uses. The position
        // is saved here and restored afterwards, so the user's current consultation does not
        // change.
        const int volta = onco->recNo();
        for (onco->first(); !onco->eof(); onco->next()) {
            GanchosCPSMed::RegistroOncologia o;
            o.DATA1 = onco->field(QStringLiteral("DATA1")).asDateTime();
            o.CODIGOCPS = onco->field(QStringLiteral("CODIGOCPS")).asInteger();
            o.QUEIXAP = onco->field(QStringLiteral("QUEIXAP")).asString();
            o.HMA = onco->field(QStringLiteral("HMA")).asString();
            o.EXAMEFISICO = onco->field(QStringLiteral("EXAMEFISICO")).asString();
            o.DIAGNOSTICO = onco->field(QStringLiteral("DIAGNOSTICO")).asString();
            o.CONDUTA = onco->field(QStringLiteral("CONDUTA")).asString();
            r.append(o);
        }
        onco->setRecNo(volta);
        return r;
    };
    // The term is identified by its own index and the patient code, both given by the caller, so
    // no open attendance is needed.
    Ganchos_Receitas().ImprimeTermoOdonto = [](int indice, int codigopac, bool direto) {
        TImpTermoOdonto& termo = d::fichaDaMesa(d::fichasDaMesa().termo);
        termo.indice = indice;
        termo.codigopac = codigopac;
        if (direto)
            termo.Imprime();
        else
            termo.Visualiza();
    };
    // Selects by doctor and date rather than by attendance; both are set on every call because the
    // list object is kept.
    g.ImprimeListaAtendimentos = [](int medico, const QDate& data, bool direto) {
        TListaAtendimento2& lista = d::fichaDaMesa(d::fichasDaMesa().lista);
        lista.medico = medico;
        lista.data = data;
        if (direto)
            lista.Imprime();
        else
            lista.Visualiza();
    };
    g.ImprimeFichaObstetrica = [](TCad_CPSMed& m) {
        TFicha_CPSJq& ficha = d::fichaDaMesa(d::fichasDaMesa().obstetrica);
        ficha.codigocps = d::atendimentoDaMesa(m);
        ficha.Visualiza();
    };
    g.ImprimeFichaTodos = [](TCad_CPSMed& m, const QString& historico) {
        TFicha_CPSMed3& ficha = d::fichaDaMesa(d::fichasDaMesa().todos);
        ficha.codigocps = d::atendimentoDaMesa(m);
        // Replaces the whole content with a single entry holding the history text, so nothing of
        // the previous patient's history is left on the kept sheet.
        ficha.qrmExCompl->lines = QStringList{historico};
        ficha.Visualiza();
    };
    g.SolicitacaoExamesSUS = [](TCad_CPSMed&, int codigocps) {
        // This report comes from its own accessor and not from FichasDaMesa, so other code can use
        // the same object.
        TRel_SolicicExameProced_SUS& rel = Rel_SolicicExameProced_SUS();
        rel.codigocps = codigocps;
        // Emptied because the shared report may still hold the value of an earlier use.
        rel.w_Procedimento.clear();
        rel.Visualiza();
    };
    // Prints the note that CPSAMEV stands on, so the row selected at the desk decides which one
    // comes out.
    g.ImprimeEvolucaoMedica = [](TCad_CPSMed& m, bool direto) {
        TFicha_CPSMed4& ficha = d::fichaDaMesa(d::fichasDaMesa().evolucao);
        ficha.codigocps = d::atendimentoDaMesa(m);
        db::DataSet* nota = m.CPSAMEV();
        // 0 tells the sheet that there is no current note: the dataset is missing, closed or
        // empty.
        ficha.numeroNota = nota && nota->active() && !nota->isEmpty() ? nota->field(QStringLiteral("NUMERO")).asInteger() : 0;
        // The desk supplies the path; when it is empty, saiFicha skips the export and only prints
        // or previews.
        d::saiFicha(ficha, direto, m.ArquivoPDFEvolucao());
    };
}
