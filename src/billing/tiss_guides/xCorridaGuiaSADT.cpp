/*
 * Fills the boxes of an SP/SADT guide page by page. CorridaGuiaSADT walks the execution lines: the
 * line band calls proxima() until it returns false, impressa() books the line just printed in the
 * series dates and in its page's total, and PreencheTotaisGuiaSADT reads that total back for the
 * footer. reinicia() must come before each new pass, and a page's footer must be filled after its
 * lines have been booked.
 */
#include "billing/tiss_guides/xCorridaGuiaSADT.h"

#include <algorithm>

#include "billing/tiss_guides/xFormatoGuia.h"
#include "billing/tiss_guides/xGuiaImpressa.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Report.h"
#include "platform/util/BrFormat.h"

void PaginaGuiaSADT(report::Report& guia, const report::Margins& margens)
{
    PaginaGuiaTiss(guia, margens);
    guia.headerOnFirstPage = true;
    guia.footerOnLastPage = true;
    guia.previewMinimizeButton = false;
}

QString DataGuiaSADT(db::DataSet& ds, const char* campo)
{
    db::Field* f = ds.active() && !ds.isEmpty() ? ds.findField(QString::fromLatin1(campo)) : nullptr;
    return f && !f->isNull() ? f->asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString SerieVaziaGuiaSADT(int n)
{
    return QString::number(n) + QStringLiteral(" -        /         /          _____________");
}

void CorridaGuiaSADT::reinicia()
{
    proxima_ = 0;
    atual_ = -1;
    serie_ = 0;
    totalPagina_.clear();
}

bool CorridaGuiaSADT::proxima()
{
    if (proxima_ >= int(guia_.linhas().size())) {
        atual_ = -1;
        return false;
    }
    atual_ = proxima_++;
    return true;
}

// Books the line that proxima() last made current, so it must be called once for each line
// printed; with none current it does nothing. A physiotherapy line beyond the tenth still counts
// in serie_ but has no box to go into.
void CorridaGuiaSADT::impressa(int pagina, const std::array<report::Label*, 10>& serie)
{
    if (atual_ < 0)
        return;
    const LinhaExecucaoSADT& l = guia_.linhas()[size_t(atual_)];
    // The series dates of the lines printed so far, on this page's footer and the later ones.
    if (l.fisioterapia && ++serie_ <= int(serie.size()))
        serie[size_t(serie_ - 1)]->caption = QString::number(serie_) + QStringLiteral(" - ")
                                             + l.dataItem.toString(QStringLiteral("dd/MM/yyyy"))
                                             + QStringLiteral("      _____________");
    if (guia_.caixas().totalPorPagina) {
        // The page number itself is the index, so slot 0 stays unused when pages count from 1; a
        // first line on page 3 makes the vector 4 long.
        const size_t p = size_t(pagina);
        if (totalPagina_.size() <= p)
            totalPagina_.resize(p + 1);
        totalPagina_[p] += l.valor;
    }
}

util::Currency CorridaGuiaSADT::totalDaPagina(int pagina) const
{
    const size_t p = size_t(pagina);
    return p < totalPagina_.size() ? totalPagina_[p] : util::Currency();
}

void LigaCorridaGuiaSADT(report::SubDetailBand& band, CorridaGuiaSADT& corrida)
{
    // The band keeps a reference to `corrida`, which must therefore live as long as the band can
    // ask for lines.
    band.needData = [&corrida](report::SubDetailBand&) { return corrida.proxima(); };
}

void PreencheLinhaGuiaSADT(const std::array<report::Label*, 13>& linha, const LinhaExecucaoSADT& l)
{
    linha[0]->caption = l.data;
    linha[1]->caption = l.horaInicial;
    linha[3]->caption = l.horaFinal;
    linha[4]->caption = l.tabela;
    linha[5]->caption = l.codigo;
    linha[6]->caption = l.descricao;
    linha[7]->caption = l.quantidade;
    linha[8]->caption = l.via;
    // Set for each line, true or false, because the labels are reused and one hidden for the last
    // line would stay hidden.
    linha[8]->enabled = l.mostraVia;
    linha[9]->caption = l.tecnica;
    linha[9]->enabled = l.mostraTecnica;
    linha[10]->caption = l.fator;
    linha[11]->caption = l.unitario;
    linha[12]->caption = l.valorTotal;
}

void PreencheSolicitadasGuiaSADT(const RotulosGuiaSADT& r, const GuiaSADT& guia, int pagina)
{
    const auto& pedidos = guia.solicitadas();
    // Page 1 starts at request 0 and page 2 at 5. With 7 requests, page 2 fills two rows and
    // blanks the other three, which would otherwise keep page 1's text.
    const size_t inicio = size_t(std::max(0, pagina - 1)) * 5;
    for (size_t i = 0; i < 5; ++i) {
        const size_t n = inicio + i;
        const bool tem = n < pedidos.size();
        r.w_tabela[i]->caption = tem ? pedidos[n].tabela : QString();
        r.cod[i]->caption = tem ? pedidos[n].codigo : QString();
        r.proc[i]->caption = tem ? pedidos[n].descricao : QString();
        r.qtde[i]->caption = tem ? pedidos[n].quantidadeSolicitada : QString();
        r.aut[i]->caption = tem ? pedidos[n].quantidadeAutorizada : QString();
    }
}

void PreencheTotaisGuiaSADT(const RotulosGuiaSADT& r, const GuiaSADT& guia, const CorridaGuiaSADT& corrida, int pagina)
{
    const TotaisSADT& t = guia.totais();
    const CaixasSADT& c = guia.caixas();
    // With filmeMediservice the film value moves from the fees to the materials: fees 100, film 30
    // and materials 50 print as 70 and 80, their sum unchanged.
    r.w_Hon->caption = ReaisDaGuia(c.filmeMediservice ? t.honorarios - t.filme : t.honorarios);
    r.w_Tax->caption = ReaisDaGuia(t.taxas);
    r.w_Mat->caption = ReaisDaGuia(c.filmeMediservice ? t.materiais + t.filme : t.materiais);
    if (r.w_OPME)
        r.w_OPME->caption = ReaisDaGuia(t.opme);
    r.w_Med->caption = ReaisDaGuia(t.medicamentos);
    if (r.w_Diarias)
        r.w_Diarias->caption = ReaisDaGuia(t.diarias);
    r.w_Gases->caption = ReaisDaGuia(t.gases);
    r.w_TotalGeral->caption = ReaisDaGuia(t.geral());
    if (!c.totalPorPagina)
        return;
    const util::Currency daPagina = corrida.totalDaPagina(pagina);
    r.w_Hon->caption = ReaisDaGuia(daPagina);
    // Fees of 200 on page 1 with 150 of the other kinds give a total of 350; page 2 with fees of
    // 80 gives 80. OPME enters page 1's total only when the layout has a box for it.
    if (pagina == 1) {
        const util::Currency opme = r.w_OPME ? t.opme : util::Currency();
        r.w_TotalGeral->caption = ReaisDaGuia(daPagina + t.taxas + t.materiais + opme + t.medicamentos + t.diarias + t.gases);
        return;
    }
    r.w_TotalGeral->caption = ReaisDaGuia(daPagina);
    for (report::Label* l : {r.w_Tax, r.w_Mat, r.w_Med, r.w_Diarias, r.w_Gases})
        if (l)
            l->caption = QStringLiteral("0,00");
}
