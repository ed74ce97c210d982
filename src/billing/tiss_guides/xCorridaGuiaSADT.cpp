#include "billing/tiss_guides/xCorridaGuiaSADT.h"

#include <algorithm>

#include "billing/tiss_guides/xFormatoGuia.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Report.h"
#include "platform/util/BrFormat.h"

void PaginaGuiaSADT(report::Report& guia, const report::Margins& margens)
{
    guia.page.setPaper(report::Paper::A4);
    guia.page.orientation = report::Orientation::Landscape;
    guia.page.margins = margens;
    guia.title = QStringLiteral("Relatório do TREVANO");
    guia.printIfEmpty = true;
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
    band.needData = [&corrida](report::SubDetailBand&) { return corrida.proxima(); };
}

void PreencheLinhaGuiaSADT(const LinhaGuiaSADTRotulos& r, const LinhaExecucaoSADT& l)
{
    r.data->caption = l.data;
    r.horaInicial->caption = l.horaInicial;
    r.horaFinal->caption = l.horaFinal;
    r.tabela->caption = l.tabela;
    r.codigo->caption = l.codigo;
    r.descricao->caption = l.descricao;
    r.quantidade->caption = l.quantidade;
    r.via->caption = l.via;
    r.via->enabled = l.mostraVia;
    r.tecnica->caption = l.tecnica;
    r.tecnica->enabled = l.mostraTecnica;
    r.fator->caption = l.fator;
    r.unitario->caption = l.unitario;
    r.valor->caption = l.valorTotal;
}

void PreencheSolicitadasGuiaSADT(const GuiaSADT& guia, int pagina, const CincoRotulos& tabela, const CincoRotulos& codigo,
                                 const CincoRotulos& descricao, const CincoRotulos& quantidade,
                                 const CincoRotulos& autorizada)
{
    const auto& pedidos = guia.solicitadas();
    const size_t inicio = size_t(std::max(0, pagina - 1)) * 5;
    for (size_t i = 0; i < 5; ++i) {
        const size_t n = inicio + i;
        const bool tem = n < pedidos.size();
        tabela[i]->caption = tem ? pedidos[n].tabela : QString();
        codigo[i]->caption = tem ? pedidos[n].codigo : QString();
        descricao[i]->caption = tem ? pedidos[n].descricao : QString();
        quantidade[i]->caption = tem ? pedidos[n].quantidadeSolicitada : QString();
        autorizada[i]->caption = tem ? pedidos[n].quantidadeAutorizada : QString();
    }
}

void PreencheTotaisGuiaSADT(const TotaisGuiaSADTRotulos& r, const GuiaSADT& guia, const CorridaGuiaSADT& corrida,
                            int pagina)
{
    const TotaisSADT& t = guia.totais();
    const CaixasSADT& c = guia.caixas();
    r.honorarios->caption = ReaisDaGuia(c.filmeMediservice ? t.honorarios - t.filme : t.honorarios);
    r.taxas->caption = ReaisDaGuia(t.taxas);
    r.materiais->caption = ReaisDaGuia(c.filmeMediservice ? t.materiais + t.filme : t.materiais);
    if (r.opme)
        r.opme->caption = ReaisDaGuia(t.opme);
    r.medicamentos->caption = ReaisDaGuia(t.medicamentos);
    if (r.diarias)
        r.diarias->caption = ReaisDaGuia(t.diarias);
    r.gases->caption = ReaisDaGuia(t.gases);
    r.geral->caption = ReaisDaGuia(t.geral());
    if (!c.totalPorPagina)
        return;
    const util::Currency daPagina = corrida.totalDaPagina(pagina);
    r.honorarios->caption = ReaisDaGuia(daPagina);
    if (pagina == 1) {
        const util::Currency opme = r.opme ? t.opme : util::Currency();
        r.geral->caption = ReaisDaGuia(daPagina + t.taxas + t.materiais + opme + t.medicamentos + t.diarias + t.gases);
        return;
    }
    r.geral->caption = ReaisDaGuia(daPagina);
    for (report::Label* l : {r.taxas, r.materiais, r.medicamentos, r.diarias, r.gases})
        if (l)
            l->caption = QStringLiteral("0,00");
}
