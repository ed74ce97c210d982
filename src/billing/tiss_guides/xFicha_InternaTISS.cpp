/*
 * Builds the inpatient summary guide in code, driven by a layout table, so one set of labels and
 * handlers serves each layout. The constructor creates the datasets, then monta() lays out the
 * header with the items heading, the item line bound to Inter3, and the team footer with totals
 * and dates. Building only places controls and hooks handlers; the values are written into the
 * labels while printing. Labels a layout lacks still exist, disabled, so handlers can write
 * through the pointers without testing them. CriaResumoInternacao at the end picks the class for a
 * layout.
 */
#include "billing/tiss_guides/xFicha_InternaTISS.h"

#include "billing/tiss_guides/xFichaTissResumoInternacao_3_00_01.h"
#include "billing/tiss_guides/xFicha_InternaTISS4_01_00.h"
#include "billing/tiss_guides/xGuiaImpressa.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/DataPicture.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"

using report::px;

namespace {
namespace WS_UNIDADE {

// Positions and sizes are design pixels, converted here by px(); callers must not convert them
// first. The band keeps the label, and the pointer returned is only for further settings.
report::Label* texto(report::Band& b, int x, int y, int w, int h, const QString& t, qreal pontos = 6, int estilo = report::Regular)
{
    auto* l = b.addLabel(QRectF(px(x), px(y), px(w), px(h)), t);
    l->font = report::font(QStringLiteral("Arial"), pontos, estilo);
    return l;
}

// A box with its caption on top: the value label returned.
report::Label* caixa(report::Band& b, int x, int y, int w, const QString& legenda, int altura = 26)
{
    // The two labels share one outline: the caption draws the top and sides, the value the sides
    // and bottom. The caption takes 10 of the height, so the default 26 leaves 16 for the value.
    auto* cap = texto(b, x, y, w, 10, legenda, 5.5);
    cap->frame.left = cap->frame.top = cap->frame.right = true;
    auto* v = texto(b, x, y + 10, w, altura - 10, {}, 8);
    v->frame.left = v->frame.bottom = v->frame.right = true;
    return v;
}

// The columns of an item line: left, width, alignment (design pixels of the band).
struct ColunaItem {
    int x, w;
    Qt::Alignment alinha;
};
// The order is shared with the headings in layout_.colunasItens and with the label list in
// montaItens: entry i of all three is the same column, so a change of order must be made in each.
const ColunaItem kColunas[12] = {
    {3, 61, Qt::AlignLeft},    {64, 53, Qt::AlignHCenter},  {116, 49, Qt::AlignHCenter}, {167, 37, Qt::AlignHCenter},
    {230, 76, Qt::AlignRight}, {314, 354, Qt::AlignLeft},   {669, 32, Qt::AlignRight},   {708, 29, Qt::AlignLeft},
    {743, 37, Qt::AlignHCenter}, {781, 70, Qt::AlignRight}, {851, 67, Qt::AlignRight},   {920, 88, Qt::AlignRight},
};

// Team columns: left and width.
const int kEquipeX[8] = {0, 52, 104, 256, 558, 650, 762, 804};
// Widths pair by index with kEquipeX, and both follow the order of layout_.colunasEquipe and of
// the labels in LinhaEquipe.
const int kEquipeW[8] = {50, 50, 150, 300, 90, 110, 40, 150};
// One top per team line, so a layout's linhasEquipe may be at most 8.
const int kTopoLinhaEquipe[8] = {29, 44, 59, 74, 89, 103, 117, 132};

}  // namespace WS_UNIDADE
}  // namespace

// The public constructor stands for the older layout; derived forms reach the protected one with
// their own layout.
TFicha_InternaTISS::TFicha_InternaTISS(TDados& d, const EscolhasResumoInternacao& escolhas)
    : TFicha_InternaTISS(d, escolhas, LayoutResumo::Antigo)
{
}

// layout_ is a reference to the table and ligadas_ later keeps pointers into it, so the table has
// to outlive the form.
TFicha_InternaTISS::TFicha_InternaTISS(TDados& d, const EscolhasResumoInternacao& escolhas, LayoutResumo layout)
    : d_(d), escolhas_(escolhas), layout_(DadosLayoutResumo(layout))
{
    PaginaGuiaTiss(*this, {px(layout_.bandaEsquerda), 8, 6, 6});
    headerOnFirstPage = true;
    footerOnLastPage = true;
    twoPass = true;
    previewMinimizeButton = false;
    auto* banco = d.conexoes().Fatura;
    auto* trans = d.conexoes().TransFatura;
    for (auto* ds : {&Inter2, &Inter3, &Inter32, &Inter32OPM, &CPSMedicos})
        *ds = std::make_unique<db::DataSet>(banco, trans);
    // The two calculated fields are not in the query; Inter3CalcFields supplies them for each row.
    // They are added here, together with their handler, before the dataset is handed to the item
    // band.
    Inter3->addField(QStringLiteral("Unitario"), db::FieldType::Float, 0, db::FieldKind::Calculated);
    Inter3->addField(QStringLiteral("MOSTRAHORAFIM"), db::FieldType::String, 10, db::FieldKind::Calculated);
    Inter3->onCalcFields = [this](db::DataSet& ds) { Inter3CalcFields(ds); };
    // The datasets must exist by now, because montaItens binds the item band to Inter3.
    monta();
    beforePrint = [this](report::Report&, bool&) { QuickRepBeforePrint(); };
    afterPrint = [this](report::Report&) { QuickRepAfterPrint(); };
    morePages = [this](report::Report&) { return MaisPaginasEquipe(); };
}

TFicha_InternaTISS::~TFicha_InternaTISS()
{
    // Also after a print that stopped early.
    devolvePlano();
}

// Finds a header label by the name the layout table gave it. A missing name gets a disabled 1x1
// label that is also registered, so asking again returns the same one. Band_Titulo must already
// exist, since the substitute is placed on it.
report::Label* TFicha_InternaTISS::rotulo(const char* nome)
{
    const QString n = QString::fromLatin1(nome);
    if (auto* l = rotulos_.value(n))
        return l;
    // Not in this layout: kept, never printed.
    auto* l = Band_Titulo->addLabel(QRectF(0, 0, 1, 1), {});
    l->enabled = false;
    l->name = n;
    rotulos_.insert(n, l);
    return l;
}

void TFicha_InternaTISS::monta()
{
    // The detail band has no height of its own; the printed lines come from the sub-detail band
    // added in montaItens.
    addBand(report::BandType::Detail, 0);
    montaCabecalho();
    montaItens();
    montaEquipe();
}

void TFicha_InternaTISS::montaCabecalho()
{
    using namespace WS_UNIDADE;
    Band_Titulo = addBand(report::BandType::PageHeader, px(layout_.alturaTitulo));
    Band_Titulo->name = QStringLiteral("Band_Titulo");
    // The height is set by Band_TituloBeforePrint, which takes it to zero after page 1, so the
    // band must not grow with its contents.
    Band_Titulo->stretch = false;
    auto& b = *Band_Titulo;
    auto* logoPlano = b.add<report::DataPicture>(QRectF(0, 0, px(150), px(50)), d_.Convenio, QStringLiteral("LOGOMARCA"));
    logoPlano->name = QStringLiteral("QRDBImage1");
    auto* logo = b.add<report::DataPicture>(QRectF(px(860), 0, px(150), px(50)), d_.Empresas, QStringLiteral("LOGO"));
    // Band_TituloBeforePrint finds this logo by name to hide it, so the name has to stay the same
    // in both places.
    logo->name = QStringLiteral("QRDBImage2");
    auto* titulo = texto(b, 280, 0, 400, 20, TituloResumoInternacao(), 12, report::Bold);
    titulo->alignment = Qt::AlignHCenter;
    if (layout_.tipo == LayoutResumo::V4_01_00)
        texto(b, 960, 52, 57, 10, QStringLiteral("4_01_00"), 5);
    // The attendance under the hospital logo.
    auto* cps = texto(b, 860, 52, 100, 12, {}, 7);
    cps->name = QStringLiteral("w_CPSLogo");
    // Registered by hand because it is not in the layout's box table, and preencheCaixasLigadas
    // takes it from rotulos_ without testing for null.
    rotulos_.insert(cps->name, cps);
    for (const TituloSecao& s : layout_.secoes)
        texto(b, 0, s.y, 600, 12, QString::fromUtf8(s.texto), 7, report::Bold);
    for (const CaixaCabecalho& c : layout_.caixas) {
        report::Label* v = caixa(b, c.x, c.y, c.largura, c.legenda ? QString::fromUtf8(c.legenda) : QString());
        // The note sits in the lower right of the box: it starts at y + 18 and is 8 high, ending
        // at y + 26, the foot of a box of default height.
        if (c.nota) {
            auto* n = texto(b, c.x + 2, c.y + 18, c.largura - 4, 8, QString::fromUtf8(c.nota), 4.5);
            n->alignment = Qt::AlignRight;
        }
        // The meaning of campo depends on the source: for Rotulo it is the name handlers use for
        // the label, for Fixo the text itself, and otherwise a field read at print time. A Vazio
        // box stays blank and is not listed for filling.
        if (c.fonte == FonteCaixa::Rotulo) {
            v->name = QString::fromLatin1(c.campo);
            rotulos_.insert(v->name, v);
        } else if (c.fonte == FonteCaixa::Fixo) {
            v->caption = QString::fromUtf8(c.campo);
        } else if (c.fonte != FonteCaixa::Vazio) {
            // Keeps the address of the table entry, which is why the loop takes c by reference; a
            // copy would leave a dangling pointer.
            ligadas_.push_back({v, &c});
        }
    }
    // These lookups must follow the loop over the boxes. Made earlier, they would return hidden
    // substitutes, and the real labels inserted afterwards would never receive the values.
    w_Guia = rotulo("w_Guia");
    w_Guia2 = rotulo("w_Guia2");
    w_CNPJ = rotulo("w_CNPJ");
    w_MotivoSaida = rotulo("w_MotivoSaida");
    w_CidObto = rotulo("w_CidObto");
    w_Datax1 = rotulo("w_Datax1");
    w_Datax2 = rotulo("w_Datax2");
    w_horaMax2 = rotulo("w_horaMax2");
    QRLabel106 = rotulo("QRLabel106");
    w_Plano = rotulo("w_Plano");
    w_CaraterInterna = rotulo("w_CaraterInterna");
    w_TipoLeito = rotulo("w_TipoLeito");
    w_TipoAtend1 = rotulo("w_TipoAtend1");
    W_RN = rotulo("W_RN");
    QRDBText17 = rotulo("QRDBText17");
    QRDBText12 = rotulo("QRDBText12");
    // Box 30's cross, moved to the option it marks.
    w_Mulher = texto(b, 0, 265, 12, 10, {}, 8, report::Bold);
    w_Mulher->name = QStringLiteral("w_Mulher");
    // In layouts without the cross the label exists but stays disabled.
    w_Mulher->enabled = layout_.cruzObstetrica;

    // The items header, on every page.
    ChildBand1 = Band_Titulo->addChild(px(30));
    ChildBand1->name = QStringLiteral("ChildBand1");
    ChildBand1->beforePrint = [this](report::Band&, bool&) { ChildBand1BeforePrint(); };
    texto(*ChildBand1, 0, 2, 400, 12, QStringLiteral("Procedimentos e Exames Realizados"), 7, report::Bold);
    for (int i = 0; i < 12; ++i) {
        auto* c = texto(*ChildBand1, kColunas[i].x, 16, kColunas[i].w, 12, layout_.colunasItens.at(i), 5);
        c->alignment = kColunas[i].alinha;
    }
    w_CPSTopoProcedimento = texto(*ChildBand1, 900, 2, 117, 12, {}, 7);
    w_CPSTopoProcedimento->name = QStringLiteral("w_CPSTopoProcedimento");
    w_CPSTopoProcedimento->alignment = Qt::AlignRight;
    w_CPSTopoProcedimento->enabled = false;
    Band_Titulo->beforePrint = [this](report::Band&, bool&) { Band_TituloBeforePrint(); };
}

void TFicha_InternaTISS::montaItens()
{
    using namespace WS_UNIDADE;
    SubDetServ = addSubDetail(px(15));
    SubDetServ->name = QStringLiteral("SubDetServ");
    auto* sub = static_cast<report::SubDetailBand*>(SubDetServ);
    sub->setDataSet(Inter3.get());
    // A stay without items prints no blank item line.
    sub->printIfEmpty = false;
    // Holds the addresses of the members so that one loop can create them all. Position matches
    // kColunas: index 5, for example, is w_Nome with the 354-wide column.
    report::Label** linha[12] = {&QRDBText27, &QRDBText11, &QRDBText13, &w_Tabela, &w_CodigoAmb, &w_Nome,
                                 &w_QuantidadeProc, &w_Via, &QRDBText16, &w_acrescimo, &w_Unitario1, &rr_ValorItem};
    for (int i = 0; i < 12; ++i) {
        auto* l = SubDetServ->addLabel(QRectF(px(kColunas[i].x), px(1), px(kColunas[i].w), px(13)), {});
        l->font = report::font(QStringLiteral("Verdana"), 7);
        l->alignment = kColunas[i].alinha;
        *linha[i] = l;
    }
    // The description is the one column set to wrap and stretch, so a long name can take more
    // lines instead of being cut at its width.
    w_Nome->wordWrap = true;
    w_Nome->autoStretch = true;
    SubDetServ->beforePrint = [this](report::Band& b, bool&) { SubDetServBeforePrint(b); };
    PulaPagina = SubDetServ->addChild(px(1));
    PulaPagina->name = QStringLiteral("PulaPagina");
    // Created disabled, so this one-pixel child takes no part in the print until it is enabled.
    PulaPagina->enabled = false;
    PulaPagina->afterPrint = [this](report::Band&, bool) { PulaPaginaAfterPrint(); };
}

// Lays the footer from top to bottom: heading, team lines, row of totals, row of dates, then page
// number, print time and user. The positions below the team lines depend on how many lines the
// layout has room for.
void TFicha_InternaTISS::montaEquipe()
{
    using namespace WS_UNIDADE;
    BandaEquipe = addBand(report::BandType::PageFooter, px(layout_.alturaEquipe));
    BandaEquipe->name = QStringLiteral("BandaEquipe");
    BandaEquipe->keepsEntryHeight = true;
    BandaEquipe->stretch = false;
    auto& b = *BandaEquipe;
    texto(b, 0, 0, 400, 12, QStringLiteral("Identificação da Equipe"), 7, report::Bold);
    for (int i = 0; i < 8; ++i)
        texto(b, kEquipeX[i], 14, kEquipeW[i], 12, layout_.colunasEquipe.at(i), 5);
    // Each LinhaEquipe holds only pointers; the labels belong to the band. The entries go in from
    // top to bottom, so the index in linhasEquipe is the line's position on the page.
    for (int n = 0; n < layout_.linhasEquipe; ++n) {
        LinhaEquipe linha;
        report::Label** caixas[8] = {&linha.seq, &linha.grau, &linha.operadora, &linha.nome,
                                     &linha.conselho, &linha.crm, &linha.uf, &linha.cpf};
        for (int i = 0; i < 8; ++i) {
            *caixas[i] = texto(b, kEquipeX[i], kTopoLinhaEquipe[n], kEquipeW[i], 14, {}, 7);
            (*caixas[i])->frame.bottom = true;
        }
        linhasEquipe.push_back(linha);
    }
    const bool v3 = layout_.tipo == LayoutResumo::V3_00_01;
    // The totals start just under the last team line. Eight lines end at 132 + 14 = 146, hence
    // 148; with 107 there is room for five, the fifth ending at 89 + 14 = 103. The dates follow 30
    // lower, clear of the 26-high totals boxes.
    const int topoTotais = v3 ? 148 : 107;
    const int topoDatas = v3 ? 178 : 137;
    int x = 0;
    // Always created, so it can be written to in any layout; it becomes visible only when the
    // layout has the billing type box.
    w_TipoFatura = texto(b, 0, 0, 1, 1, {});
    w_TipoFatura->enabled = false;
    if (layout_.tipoFaturamento) {
        caixa(b, 0, topoTotais, 110, layout_.legendaTipoFaturamento);
        texto(b, 25, topoTotais + 12, 30, 12, QStringLiteral("Total"), 6);
        texto(b, 73, topoTotais + 12, 35, 12, QStringLiteral("Parcial"), 6);
        w_TipoFatura->enabled = true;
        w_TipoFatura->geometry = QRectF(px(15), px(topoTotais + 12), px(10), px(12));
        w_TipoFatura->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
        // The totals start after the 110-wide box and a gap of 2.
        x = 112;
    }
    // Shares the remaining width equally, with a gap of 2 after each box. With a band of 1000, x
    // at 0 and 8 totals, each step is 125 and each box 123. The list must not be empty, as its
    // size is the divisor.
    const int largura = (layout_.bandaLargura - x) / layout_.legendasTotais.size() - 2;
    QHash<QString, report::Label*> totais;
    for (const QString& t : layout_.legendasTotais) {
        // Each entry is "caption|name": the first part is printed and the second is the key by
        // which total() finds the label. The bar is required, since both parts are read without a
        // check.
        const QStringList p = t.split(QLatin1Char('|'));
        report::Label* v = caixa(b, x, topoTotais, largura, p.at(0));
        v->alignment = Qt::AlignRight;
        totais.insert(p.at(1), v);
        x += largura + 2;
    }
    // Like rotulo(), gives a disabled label for a total the layout lacks, but does not remember
    // it, so it should be asked once per name.
    auto total = [&](const char* nome) {
        if (auto* l = totais.value(QString::fromLatin1(nome)))
            return l;
        auto* l = texto(b, 0, 0, 1, 1, {});
        l->enabled = false;
        return l;
    };
    w_H = total("w_H");
    w_D = total("w_D");
    w_T = total("w_T");
    w_Mat = total("w_Mat");
    w_Med = total("w_Med");
    w_G = total("w_G");
    w_OPME = total("w_OPME");
    w_TotalGeral = total("w_TotalGeral");
    x = 0;
    const int larguraData = 300;
    QRLabel107 = nullptr;
    QRLabel50 = nullptr;
    for (const QString& t : layout_.legendasDatas) {
        const QStringList p = t.split(QLatin1Char('|'));
        report::Label* v = caixa(b, x, topoDatas, larguraData - 2, p.at(0));
        if (p.at(1) == QStringLiteral("QRLabel107"))
            QRLabel107 = v;
        else if (p.at(1) == QStringLiteral("QRLabel50"))
            QRLabel50 = v;
        x += larguraData;
        if (x + larguraData > layout_.bandaLargura)
            x = 0;
    }
    // A date box absent from the dates row may have been listed among the totals; failing that it
    // becomes a disabled label. Either way both pointers are set before any handler runs.
    if (!QRLabel107)
        QRLabel107 = total("QRLabel107");
    if (!QRLabel50)
        QRLabel50 = total("QRLabel50");
    // The date boxes are 26 high, so this leaves a gap of 2 under them: 165 with five team lines,
    // 206 with eight.
    const int rodape = topoDatas + 28;
    auto* pagina = b.add<report::SystemData>(QRectF(px(960), px(rodape), px(57), px(10)), report::SystemKind::PageNumber);
    pagina->name = QStringLiteral("QRSysData1");
    pagina->font = report::font(QStringLiteral("Arial"), 6);
    pagina->alignment = Qt::AlignRight;
    auto* quando = b.add<report::SystemData>(QRectF(px(800), px(rodape), px(150), px(10)), report::SystemKind::DateTime);
    quando->name = QStringLiteral("QRSysData2");
    quando->font = report::font(QStringLiteral("Arial"), 6);
    QRSysData2 = quando;
    // Occupies the same rectangle as QRSysData2, so just one of the two should be visible in a
    // print.
    qrlDataHoraMaxTrat = texto(b, 800, rodape, 150, 10, {});
    qrlDataHoraMaxTrat->name = QStringLiteral("qrlDataHoraMaxTrat");
    w_NomeUsuario = texto(b, 600, rodape, 190, 10, {});
    w_NomeUsuario->name = QStringLiteral("w_NomeUsuario");
    w_NomeUsuario->alignment = Qt::AlignRight;
    w_TotalGeralOPM = texto(b, 0, 0, 1, 1, {});
    w_TotalGeralOPM->enabled = false;
    // Collects what lies from the totals row down, leaving out the team lines and the disabled
    // substitutes. The 0.01 absorbs rounding in px(). It has to run after all footer controls are
    // placed, because one added later would not be in the list.
    for (const auto& c : b.controls())
        if (c->enabled && c->geometry.top() >= px(topoTotais) - 0.01)
            abaixoDaEquipe_.push_back(c.get());
    BandaEquipe->beforePrint = [this](report::Band&, bool&) { BandaEquipeBeforePrint(); };
    BandaEquipe->afterPrint = [this](report::Band&, bool) { BandaEquipeAfterPrint(); };
    // This height also decides whether BandaOPM exists; it stays null otherwise, and code that
    // uses it must test for that. It starts at height 0, and Band_TituloBeforePrint gives it the
    // layout's height from page 2.
    if (layout_.alturaOPMDepois > 0) {
        // The special materials under the team.
        BandaOPM = BandaEquipe->addChild(0);
        BandaOPM->name = QStringLiteral("BandaOPM");
        BandaOPM->stretch = false;
        montaOPM();
    }
}

std::unique_ptr<TFicha_InternaTISS> CriaResumoInternacao(LayoutResumo layout, TDados& d,
                                                         const EscolhasResumoInternacao& escolhas)
{
    // Any value without its own case, Antigo included, gets the older layout, so the caller never
    // receives null.
    switch (layout) {
    case LayoutResumo::V3_00_01:
        return std::make_unique<TFichaTissResumoInternacao_3_00_01>(d, escolhas);
    case LayoutResumo::V4_01_00:
        return std::make_unique<TFicha_InternaTISS4>(d, escolhas);
    default:
        return std::make_unique<TFicha_InternaTISS>(d, escolhas);
    }
}
