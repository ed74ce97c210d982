/*
 * Builds and fills the SP/SADT guide from a layout table, so one class serves both layouts. The
 * constructor creates the data sets, the bands and their labels, and installs the print hooks that
 * do the filling later. At the start of each run QuickRepBeforePrint resets the line cursor
 * corrida_, has guia_ compute the guide and writes the captions that hold for the whole print. The
 * band hooks then take what belongs to the current page from guia_ and corrida_ by page number. A
 * box that one layout may lack is tested through its pointer or a layout flag before it is used.
 */
#include "billing/tiss_guides/xFichaGuiaSADT.h"

#include <QImage>

#include <algorithm>

#include "billing/tiss_guides/xCabecalhoGuiaSADT.h"
#include "billing/tiss_guides/xCaixaGuiaSADT.h"
#include "billing/tiss_guides/xLeituraGuia.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/SystemData.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// Height of the band for one execution line; five lines to a page need 5 x 4.23 = 21.15 between
// the blocks above and the footer.
constexpr qreal kLinha = 4.23;
// The requested rows' top, step and height.
constexpr qreal kSolicitadaY = 0.6, kSolicitadaPasso = 3.8, kSolicitadaAltura = 3.6;

// The two flags work together: the image is scaled to its box with its proportions kept, so one of
// another shape leaves part of the box blank.
report::Picture* imagem(report::Band& b, const QRectF& caixa)
{
    auto* p = b.add<report::Picture>(caixa);
    p->stretch = p->keepRatio = true;
    return p;
}

}  // namespace WS_UNIDADE
}  // namespace

// corrida_ is constructed from guia_, so guia_ must stay declared before it in the class. The
// labels are created here once; the hooks change just their captions, images and state.
TFichaGuiaSADT::TFichaGuiaSADT(TDados& d, LayoutSADT layout)
    : d_(d), layout_(DadosLayoutGuiaSADT(layout)), guia_(d, layout)
{
    using namespace WS_UNIDADE;
    PaginaGuiaSADT(*this, layout_.margens);
    // dados_ owns the data sets, and CPS2, CPS3 and IdentificaProf are plain pointers into it.
    // They stay valid when the vector grows, because the objects sit on the heap, but the indexes
    // 0, 1 and 2 depend on this order of insertion.
    dados_.push_back(ItensGuiaSADT(d, layout));
    dados_.push_back(MateriaisGuiaSADT(d));
    CPS2 = dados_[0].get();
    CPS3 = dados_[1].get();
    if (layout_.equipe) {
        dados_.push_back(EquipeGuiaSADT(d));
        IdentificaProf = dados_[2].get();
    }

    auto* QRBand3 = addBand(report::BandType::PageHeader, layout_.alturaCabecalho);
    constroiTitulo(*QRBand3);
    constroi(*QRBand3, BandaSADT::Cabecalho);
    auto* QRBand1 = addBand(report::BandType::ColumnHeader, layout_.alturaColunas);
    constroi(*QRBand1, BandaSADT::Colunas);
    // The requested procedures and the executing blocks are chained below the column header as
    // child bands, which places them above the execution lines.
    auto* ChildBand1 = QRBand1->addChild(layout_.alturaSolicitadas);
    ChildBand1->frame.top = layout_.reguaSolicitadas;
    constroiSolicitadas(*ChildBand1);
    auto* ChildBand2 = ChildBand1->addChild(layout_.alturaExecutante);
    constroi(*ChildBand2, BandaSADT::Executante);
    // A detail band of no height: the rows come from the two sub-detail bands that follow.
    addBand(report::BandType::Detail, 0);
    SubDetServ = addSubDetail(kLinha);
    // This must agree with the blank-row branch of SubDetServBeforePrint, which reads the same
    // flag when there is no current item.
    SubDetServ->printIfEmpty = layout_.linhaEmBranco;
    linha = ConstroiLinhaGuiaSADT(*SubDetServ, layout_.fonte, layout_.linha);
    LigaCorridaGuiaSADT(*SubDetServ, corrida_);
    SubDetServ->beforePrint = [this](report::Band&, bool& imprime) { SubDetServBeforePrint(imprime); };
    // Only rows that really came out are reported to corrida_, together with their page and the
    // series labels; a suppressed row must not count as printed.
    SubDetServ->afterPrint = [this](report::Band&, bool impresso) {
        if (impresso)
            corrida_.impressa(pageNumber(), ProcSerie);
    };
    // Pages without lines for the requested procedures and professionals that the lines'
    // pages do not hold.
    auto* paginas = addSubDetail(0.1);
    // Each row granted by faltaPagina is a mere 0.1 high and starts a new page. Its purpose is to
    // bring out the repeated header and footer, which carry the remaining requested procedures and
    // team members.
    paginas->printIfEmpty = false;
    paginas->forceNewPage = true;
    paginas->needData = [this](report::SubDetailBand&) { return faltaPagina(); };
    auto* w_Rodape = addBand(report::BandType::PageFooter, layout_.alturaRodape);
    constroi(*w_Rodape, BandaSADT::Rodape);
    constroiEquipe(*w_Rodape);
    constroiSerie(*w_Rodape);
    // An empty rectangle means the layout has no such picture, and Assinatura is then not created.
    // Where it is, it starts disabled, so setting an image is not enough to show it.
    if (!layout_.imagemExecutante.isEmpty()) {
        Assinatura = imagem(*w_Rodape, layout_.imagemExecutante);
        Assinatura->enabled = false;
    }

    beforePrint = [this](report::Report&, bool&) { QuickRepBeforePrint(); };
    QRBand3->beforePrint = [this](report::Band&, bool&) { QRBand3BeforePrint(); };
    ChildBand1->beforePrint = [this](report::Band&, bool&) { ChildBand1BeforePrint(); };
    // w_Grau is assigned by constroi only if the layout's table has that box, so the hook is
    // installed after the Executante boxes are built.
    if (w_Grau)
        ChildBand2->beforePrint = [this](report::Band&, bool&) { ChildBand2BeforePrint(); };
    w_Rodape->beforePrint = [this](report::Band&, bool&) { w_RodapeBeforePrint(); };
}

TFichaGuiaSADT::~TFichaGuiaSADT() = default;

// medicoFiltro_ goes to the filter here and to guia_.calcula at the start of a run, so the choice
// has to be made before the report is generated.
void TFichaGuiaSADT::filtraProfissional(int medico)
{
    FiltraProfissionalGuiaSADT(*CPS2, medicoFiltro_, medico);
}

// The absence of a filter is std::nullopt and not 0, since 0 would be taken as a professional's
// code like any other number.
void TFichaGuiaSADT::todosProfissionais()
{
    FiltraProfissionalGuiaSADT(*CPS2, medicoFiltro_, std::nullopt);
}

// Walks the whole layout table and builds the boxes of one band, so a band shows a box only if
// constroi is called with that box's band value. The overrides come after the helper has made the
// label, because they replace what it set.
void TFichaGuiaSADT::constroi(report::Band& b, BandaSADT banda)
{
    const FonteGuiaSADT& f = layout_.fonte;
    for (const CaixaSADT& c : layout_.caixas) {
        if (c.banda != banda)
            continue;
        const QString texto = c.texto ? QString::fromUtf8(c.texto) : QString();
        report::Label* l = nullptr;
        switch (c.tipo) {
        case TipoCaixaSADT::Caixa:
            l = CaixaGuiaSADT(b, c.caixa, texto, f);
            break;
        case TipoCaixaSADT::Texto:
            l = TextoGuiaSADT(b, c.caixa, f);
            break;
        case TipoCaixaSADT::Legenda:
            l = LegendaGuiaSADT(b, c.caixa, texto, f);
            if (c.corpo > 0)
                l->font = report::font(QStringLiteral("Arial"), c.corpo);
            break;
        case TipoCaixaSADT::Secao:
            l = SecaoGuiaSADT(b, c.caixa.y(), layout_.largura, texto);
            break;
        }
        if (c.alinhamento != Qt::Alignment())
            l->alignment = c.alinhamento;
        // This replaces the whole font with the value family and size, so on a legend it also
        // overrides the size taken from corpo just above.
        if (c.estilo != report::Regular)
            l->font = report::font(f.familiaValor, f.corpoValor, c.estilo);
        // The table names the label by a pointer to member; storing it here is what lets the fill
        // methods reach the box later. Fixed text has no pointer and needs no filling.
        if (c.rotulo)
            this->*c.rotulo = l;
    }
    if (banda == layout_.bandaPagina)
        constroiPagina(b);
    if (banda == BandaSADT::Cabecalho && layout_.assinaturaSolicitante)
        QRImageProfissionalSolicitante = WS_UNIDADE::imagem(b, layout_.imagemSolicitante);
}

void TFichaGuiaSADT::constroiTitulo(report::Band& b)
{
    LogoConvenio = WS_UNIDADE::imagem(b, layout_.logoConvenio);
    // titulo and caixaTitulo run in parallel: each title line needs a rectangle at the same index.
    for (size_t i = 0; i < layout_.titulo.size(); ++i) {
        auto* t = b.addLabel(layout_.caixaTitulo[i], QString::fromUtf8(layout_.titulo[i]));
        t->font = report::font(QStringLiteral("Arial"), layout_.corpoTitulo, report::Bold);
        t->alignment = Qt::AlignHCenter;
    }
    LogoEmpresa = WS_UNIDADE::imagem(b, layout_.logoEmpresa);
}

void TFichaGuiaSADT::constroiPagina(report::Band& b)
{
    LegendaGuiaSADT(b, layout_.legendaPagina, QStringLiteral("Pág:"), layout_.fonte);
    auto* pagina = b.add<report::SystemData>(layout_.numeroPagina, report::SystemKind::PageNumber);
    pagina->font = report::font(QStringLiteral("Arial"), layout_.corpoPagina);
    pagina->alignment = Qt::AlignRight;
    TotalPaginas = LegendaGuiaSADT(b, layout_.totalPaginas, QStringLiteral("/"), layout_.fonte);
}

// Builds five rows of a row number and five cells, and keeps the cells by column, so that cod[2],
// for instance, is the code of the third row.
void TFichaGuiaSADT::constroiSolicitadas(report::Band& b)
{
    using namespace WS_UNIDADE;
    const auto& s = layout_.solicitadas;
    const std::array<std::array<report::Label*, 5>*, 5> colunas{&w_tabela, &cod, &proc, &qtde, &aut};
    for (size_t i = 0; i < 5; ++i) {
        // The fifth row starts at 0.6 + 4 x 3.8 = 15.8 and ends at 19.4, which the layout's
        // alturaSolicitadas has to hold.
        const qreal y = kSolicitadaY + qreal(i) * kSolicitadaPasso;
        LegendaGuiaSADT(b, {s[0].x, y, s[0].largura, kSolicitadaAltura}, QString::number(i + 1) + QStringLiteral("-"),
                        layout_.fonte);
        for (size_t k = 0; k < colunas.size(); ++k) {
            // Cell 0 of the layout belongs to the row number, hence the shift by one: w_tabela,
            // column 0, uses s[1].
            auto* t = TextoGuiaSADT(b, {s[k + 1].x, y, s[k + 1].largura, kSolicitadaAltura}, layout_.fonte);
            if (s[k + 1].alinhamento != Qt::Alignment())
                t->alignment = s[k + 1].alinhamento;
            (*colunas[k])[i] = t;
        }
    }
}

void TFichaGuiaSADT::constroiEquipe(report::Band& b)
{
    if (!layout_.equipe)
        return;
    const auto& e = layout_.equipeCelulas;
    // The order of these columns must match the layout's equipeCelulas, as cell k gives the
    // position and width of column k.
    const std::array<std::array<report::Label*, 4>*, 7> colunas{&grauPart, &codOperadora, &NomeProf, &w_TipoConselho,
                                                               &NumConselho, &UF, &QRLabelCBO};
    for (size_t i = 0; i < 4; ++i) {
        const qreal y = layout_.yEquipe + qreal(i) * layout_.passoEquipe;
        for (size_t k = 0; k < colunas.size(); ++k)
            (*colunas[k])[i] = TextoGuiaSADT(b, {e[k].x, y, e[k].largura, layout_.alturaEquipe}, layout_.fonte);
    }
}

void TFichaGuiaSADT::constroiSerie(report::Band& b)
{
    const QRectF& s = layout_.serie;
    for (size_t i = 0; i < ProcSerie.size(); ++i) {
        // The series labels run down and then across, two to a column: index 3 falls in the second
        // column, lower row.
        const qreal x = s.x() + qreal(i / 2) * layout_.passoSerieX;
        const qreal y = s.y() + qreal(i % 2) * s.height();
        ProcSerie[i] = TextoGuiaSADT(b, {x, y, s.width(), s.height()}, layout_.fonte);
    }
}

// Runs once per generation, so it must leave nothing over from the run before. The cursor is reset
// and the guide computed before any caption is written, because the captions are read from guia_.
void TFichaGuiaSADT::QuickRepBeforePrint()
{
    PosicionaGuiaSADT(d_);
    ExibirCodNomeTUSS = false;
    corrida_.reinicia();
    guia_.calcula(*CPS2, *CPS3, IdentificaProf, w_MedResp, medicoFiltro_, Glosa);
    const CaixasSADT& c = guia_.caixas();
    LogosGuiaSADT(d_, c, *LogoConvenio, *LogoEmpresa);
    preencheDoLayout();
    PreencheComunsGuiaSADT(*this, c);
    // Has to follow the two filling calls, since it repeats the caption that w_CodigoCPS holds by
    // then.
    if (w_NumeroPrestador)
        w_NumeroPrestador->caption = w_CodigoCPS->caption;
    // Layouts with guiaPrincipalDaColuna get that box from QRBand3BeforePrint instead, and skip
    // the older layout's own boxes.
    if (!layout_.guiaPrincipalDaColuna)
        preencheAnterior();
    if (layout_.assinaturaSolicitante)
        preencheAssinaturaSolicitante();
}

// The boxes the layout fills straight from a column or from the computation.
void TFichaGuiaSADT::preencheDoLayout()
{
    // A box whose origin is not Nenhuma must have its rotulo set in the table, because its label
    // is written to without a test.
    for (const CaixaSADT& c : layout_.caixas) {
        report::Label* l = c.rotulo ? this->*c.rotulo : nullptr;
        switch (c.origem) {
        case OrigemSADT::Nenhuma: continue;
        case OrigemSADT::Atendimento: l->caption = CampoDaGuia(*d_.CPS1, c.campo); break;
        case OrigemSADT::DataDoAtendimento: l->caption = DataGuiaSADT(*d_.CPS1, c.campo); break;
        case OrigemSADT::Convenio: l->caption = CampoDaGuia(*d_.Convenio, c.campo); break;
        case OrigemSADT::Paciente: l->caption = CampoDaGuia(*d_.Paciente, c.campo); break;
        case OrigemSADT::Empresa: l->caption = CampoDaGuia(*d_.Empresas, c.campo); break;
        case OrigemSADT::Usuario: l->caption = CampoDaGuia(*d_.Vendedor, c.campo); break;
        case OrigemSADT::Calculo: l->caption = guia_.caixas().*c.calculado; break;
        }
    }
}

// The boxes of the older layout alone: box 3 by the Bradesco rule, the issue date, the
// address kind and the illness's time.
void TFichaGuiaSADT::preencheAnterior()
{
    db::DataSet& cps = *d_.CPS1;
    const int tipo = guia_.tipoConvenio();
    // Box 3: the Bradesco plans show the password there, or nothing since 2010.
    const bool bradesco2010 = ParametroLigadoDaGuia("Bradesco2010");
    const bool bradesco = tipo == 2 || tipo == 18;
    // The box is hidden only when both conditions hold. With type 2 and the parameter off it stays
    // visible and shows AUTORIZA; with type 5 it shows A_GUIA whatever the parameter says.
    w_GuiaPrincipal->enabled = !(bradesco && bradesco2010);
    w_GuiaPrincipal->caption = bradesco ? CampoDaGuia(cps, "AUTORIZA") : CampoDaGuia(cps, "A_GUIA");
    w_Emissao->caption = DataGuiaSADT(cps, ParametroLigadoDaGuia("DataEmissaoSADTFatura") ? "A_DATA" : "A_DATAFAT");
    QRLabel106->caption = IniConfig ? IniConfig->readString(QStringLiteral("xml"), QStringLiteral("logradouro"), QStringLiteral("081"))
                                    : QStringLiteral("081");
    w_TempoDoenca->caption = CampoDaGuia(cps, "TEMPODOENCA") + QStringLiteral("/") + CampoDaGuia(cps, "TEMPODOENCAUND");
}

// Box 20: the requesting professional's scanned signature for this guide.
void TFichaGuiaSADT::preencheAssinaturaSolicitante()
{
    // Cleared before the early return, so that a signature loaded in an earlier run cannot stay on
    // a guide that has none.
    QRImageProfissionalSolicitante->clear();
    const QString cremeb = CampoDaGuia(*d_.CPS1, "SOLCREMEB").trimmed();
    if (cremeb.isEmpty() || !SGBD || !SGBD->Imagens)
        return;
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    // Several records may share one A_CREMEB; the ordering makes the lowest A_MEDICOS win on every
    // run.
    q.setSql(QStringLiteral("SELECT FIRST 1 A_MEDICOS FROM MEDICOS WHERE A_CREMEB = :CREMEB ORDER BY A_MEDICOS"));
    q.param(QStringLiteral("CREMEB")).setValue(cremeb);
    q.execute();
    if (q.next()) {
        const int medico = q.value(0).toInt();
        q.close();
        QRImageProfissionalSolicitante->image =
            ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico, QStringLiteral("ASSINATURASADT"), "JPEG");
    }
}

void TFichaGuiaSADT::QRBand3BeforePrint()
{
    PreencheSolicitanteGuiaSADT(*this, guia_.caixas(), pageNumber());
    if (layout_.guiaPrincipalDaColuna)
        w_GuiaPrincipal->caption = d_.CPS1->field(QStringLiteral("GUIAPRINCIPAL")).asString();
    if (w_CNESSol)
        w_CNESSol->caption = guia_.caixas().cnesSolicitante;
}

void TFichaGuiaSADT::ChildBand1BeforePrint()
{
    PreencheSolicitadasGuiaSADT(*this, guia_, pageNumber());
}

void TFichaGuiaSADT::ChildBand2BeforePrint()
{
    // Box 45a: the item the lines stand on when the page begins (the first on page 1).
    const auto& linhas = guia_.linhas();
    // Before the first line atual() is negative, so the next item is used, capped at the last one.
    // With no lines the cap gives -1 and the box is left empty.
    const int n = corrida_.atual() >= 0 ? corrida_.atual() : std::min(corrida_.seguinte(), int(linhas.size()) - 1);
    const bool tem = n >= 0 && n < int(linhas.size());
    w_Grau->caption = tem ? (linhas[size_t(n)].grau + QLatin1Char(' ') + linhas[size_t(n)].grauDescricao).trimmed() : QString();
}

// There are three outcomes: a blank row when there is no item and the layout wants one, no row
// when the item is marked as not printing, and otherwise the item's row.
void TFichaGuiaSADT::SubDetServBeforePrint(bool& imprime)
{
    if (corrida_.atual() < 0) {
        if (!layout_.linhaEmBranco) {
            imprime = false;
            return;
        }
        // No item at all: the line prints once, blank.
        for (auto* t : linha)
            t->caption.clear();
        // The loop has just emptied this cell too, so its fixed text is put back.
        linha[2]->caption = QStringLiteral("a");
        return;
    }
    const LinhaExecucaoSADT& l = guia_.linhas()[size_t(corrida_.atual())];
    if (!l.imprime) {
        imprime = false;
        return;
    }
    linha[2]->caption = QStringLiteral("a");
    PreencheLinhaGuiaSADT(linha, l);
}

// With 12 requested procedures page 1 gives 12 > 5 and page 2 gives 12 > 10, so two pages are
// added; page 3 gives 12 > 15 and ends it. The factors 5 and 4 are the rows per page and must
// match the arrays built above.
bool TFichaGuiaSADT::faltaPagina() const
{
    const size_t p = size_t(pageNumber());
    return guia_.solicitadas().size() > p * 5 || guia_.equipe().size() > p * 4;
}

void TFichaGuiaSADT::w_RodapeBeforePrint()
{
    PreencheTotaisGuiaSADT(*this, guia_, corrida_, pageNumber());
    if (layout_.equipe)
        preencheEquipe();
}

// The team rows of this page; a page without any shows the company's state in row 1.
void TFichaGuiaSADT::preencheEquipe()
{
    const auto& equipe = guia_.equipe();
    // Page 3 starts at member 8 and shows members 8 to 11; rows past the end are emptied, since
    // the labels still hold the previous page's text.
    const size_t inicio = size_t(std::max(0, pageNumber() - 1)) * 4;
    for (size_t i = 0; i < 4; ++i) {
        const size_t n = inicio + i;
        const bool tem = n < equipe.size();
        grauPart[i]->caption = tem ? equipe[n].grau : QString();
        codOperadora[i]->caption = tem ? equipe[n].codigo : QString();
        NomeProf[i]->caption = tem ? equipe[n].nome : QString();
        w_TipoConselho[i]->caption = tem ? equipe[n].conselho : QString();
        NumConselho[i]->caption = tem ? equipe[n].numero : QString();
        UF[i]->caption = tem ? equipe[n].uf : QString();
        QRLabelCBO[i]->caption = tem ? equipe[n].cbo : QString();
    }
    // With four members page 2 starts at 4, which is not below the size, so it counts as a page
    // without a team.
    if (inicio >= equipe.size())
        UF[0]->caption = CampoDaGuia(*d_.Empresas, "UF");
}
