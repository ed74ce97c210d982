/*
 * Prints a fixed text of paediatric ward rules on A4. The constructor places the text once, while
 * Prepara refreshes the header and footer and renders. Both ImprimeRelPediatria overloads end in
 * the one taking a request, which prepares a shared instance before delivering it.
 */
#include "inpatient/admission/xRelPediatria.h"

#include <memory>

#include "inpatient/admission/xFormaGuardada.h"
#include "inpatient/admission/xTextosAvisos.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/RichText.h"
#include "platform/report/Units.h"
#include "registry/profissionais/xCabecalhoImpressos.h"

TRelPediatria::TRelPediatria()
{
    using report::px;
    title = QStringLiteral("ROTINA HOSPITALAR");
    page.setPaper(report::Paper::A4);
    const qreal largura = page.contentWidth();
    report::Band* topo = addBand(report::BandType::PageHeader, px(70));
    cabecalho_ = new CabecalhoEmpresaInternacao(*topo, largura);
    report::Band* corpo = addBand(report::BandType::Title, px(60));
    report::Label* t = corpo->addLabel(QRectF(0, 0, largura, px(20)), title);
    t->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    t->alignment = Qt::AlignHCenter;
    auto* texto = corpo->add<report::RichText>(QRectF(0, px(26), largura, px(30)));
    texto->name = QStringLiteral("Texto");
    texto->setHtml(TextoPediatria());
    texto->font = report::font(QStringLiteral("Arial"), 10);
    texto->autoStretch = true;
    rodape_ = new RodapeInternacao(*this, QStringLiteral("RelPediatria"));
}

TRelPediatria::~TRelPediatria()
{
    delete cabecalho_;
    delete rodape_;
}

const report::Document& TRelPediatria::Prepara()
{
    previewMinimizeButton = false;
    cabecalho_->Preenche();
    rodape_->Preenche();
    // The colour is read again on each run, not in the constructor, because the instance is reused
    // and would otherwise keep the first colour.
    rodape_->Banda->color = CorRelatorioEmpresa();
    return render();
}

void ImprimeRelPediatria(bool direto)
{
    PedidoImpressaoCPS pedido;
    // The flag is turned into a request, so printing and preview follow the same delivery path as
    // the other overload.
    pedido.saida = direto ? PedidoImpressaoCPS::Saida::Impressora : PedidoImpressaoCPS::Saida::Previa;
    ImprimeRelPediatria(pedido);
}

void ImprimeRelPediatria(const PedidoImpressaoCPS& pedido)
{
    TRelPediatria& r = FormaUnica<TRelPediatria>();
    r.Prepara();
    EntregaPedidoInternacao(r, pedido);
}
