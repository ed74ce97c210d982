/*
 * Builds and fills the guide of other expenses in its four layouts, which share one set of labels
 * and differ in columns, captions, heights and total boxes. The constructor decides which labels
 * exist, and the hooks fill just those. Each run starts in QuickRepBeforePrint, which puts the row
 * cursor back, has guia_ compute the lines and totals and fills the header and the film line. The
 * sub-detail band then advances the cursor, atual_ being the current line and proxima_ the next,
 * and linha writes each row. The summary hook prints the totals last.
 */
#include "billing/tiss_guides/xFichaOutrasDespesas.h"

#include "billing/tiss_guides/xCaixaGuiaSADT.h"
#include "billing/tiss_guides/xGuiaImpressa.h"
#include "billing/tiss_guides/xLeituraGuia.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/SystemData.h"
#include "platform/util/BrFormat.h"

namespace {
namespace WS_UNIDADE {

const FonteGuiaSADT kFonte{QStringLiteral("Arial"), 5.5, 7};
constexpr qreal kLargura = 279;   // A4 landscape less 8 mm left and 10 mm right

// The mask keeps two decimals and at least one whole digit, so a total of zero prints as a zero
// amount and not as a blank box.
QString moeda(const util::Currency& c)
{
    return util::formatFloat(QStringLiteral("#,##0.00"), c.toDouble());
}

// The columns of a line, left to right; the older layouts have no unit of measure.
struct Colunas {
    // colunas() fills these by position, so the order of the fields and of the numbers there must
    // change together.
    qreal cd, data, inicio, fim, tabela, codigo, qtde, unidade, fator, unitario, total, fimLinha;
};
// Without the unit column, 18 wide, everything to its right moves left by 18: fator goes from 130
// to 112 and total from 190 to 172. The -1 marks the missing column and is tested before its
// caption is drawn.
Colunas colunas(bool atual)
{
    if (atual)
        return {0, 10, 28, 42, 56, 68, 98, 112, 130, 150, 190, 230};
    return {0, 10, 28, 42, 56, 68, 98, -1, 112, 132, 172, 212};
}

}  // namespace WS_UNIDADE
}  // namespace

// The order matters in several places: the columns are chosen before any label is placed, optional
// labels are set to null before the code that may create them, and the print hooks work on labels
// that exist by then.
FichaOutrasDespesas::FichaOutrasDespesas(TDados& d, LayoutDespesas layout) : d_(d), layout_(layout), guia_(d, layout)
{
    using namespace WS_UNIDADE;
    // The three flags overlap: InternacaoAntiga is internacao alone, Tiss030001 is atual alone,
    // Internacao030200 is all three and Antigo is none of them.
    const bool internacao = layout == LayoutDespesas::InternacaoAntiga || layout == LayoutDespesas::Internacao030200;
    const bool novo = layout == LayoutDespesas::Internacao030200;
    // The TISS 3 columns: the outpatient 3.00.01 layout and the inpatient 3.02.00 one.
    const bool atual = layout == LayoutDespesas::Tiss030001 || novo;
    const Colunas c = colunas(atual);
    // kLargura relies on the side margins given here: 297 - 8 - 10 = 279. Changing them means
    // changing the constant too.
    PaginaGuiaTiss(*this, {8, 10, 10, 12});
    previewMinimizeButton = false;
    // dados_ owns both data sets; CPS2 and CPS3 are plain pointers to them and live as long as the
    // report.
    dados_.push_back(ItensOutrasDespesas(d, layout));
    dados_.push_back(MateriaisOutrasDespesas(d, layout));
    CPS2 = dados_[0].get();
    CPS3 = dados_[1].get();

    auto* QRBand3 = addBand(report::BandType::PageHeader, 53.71);
    LogoConvenio = QRBand3->add<report::Picture>(QRectF(0, 0, 32, 12));
    LogoConvenio->stretch = LogoConvenio->keepRatio = true;
    auto* titulo = QRBand3->addLabel({60, 2, 160, 6}, novo ? QStringLiteral("Anexo de Outras Despesas")
                                                           : QStringLiteral("Guia de Outras Despesas"));
    titulo->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    titulo->alignment = Qt::AlignHCenter;
    LogoEmpresa = QRBand3->add<report::Picture>(QRectF(240, 0, 30, 10));
    LogoEmpresa->stretch = LogoEmpresa->keepRatio = true;
    w_CodigoCPS = TextoGuiaSADT(*QRBand3, {240, 10, 39, 4}, kFonte);
    w_CodigoCPS->alignment = Qt::AlignRight;
    w_ANS = CaixaGuiaSADT(*QRBand3, {0, 16, 50, 8}, QStringLiteral("1-Registro ANS"), kFonte);
    w_Guia = CaixaGuiaSADT(*QRBand3, {52, 16, 80, 8}, QStringLiteral("2-Número Guia Referenciada"), kFonte);
    SecaoGuiaSADT(*QRBand3, 26, kLargura,
                  internacao ? QStringLiteral("Dados do Contratado do Executante") : QStringLiteral("Dados do Contratado Executante"));
    w_CNPJ = CaixaGuiaSADT(*QRBand3, {0, 29, 70, 8},
                           layout == LayoutDespesas::InternacaoAntiga ? QStringLiteral("3 - Codigo na Operadora / CNPJ / CPF")
                                                                      : QStringLiteral("3 - Código na Operadora / CNPJ / CPF"),
                           kFonte);
    w_RazaoSocial = CaixaGuiaSADT(*QRBand3, {72, 29, 160, 8}, QStringLiteral("4 - Nome do Contratado"), kFonte);
    w_CNES = CaixaGuiaSADT(*QRBand3, {234, 29, 45, 8}, QStringLiteral("5 - CNES"), kFonte);
    SecaoGuiaSADT(*QRBand3, 40, kLargura, QStringLiteral("Código de Despesas Realizadas"));
    LegendaGuiaSADT(*QRBand3, {0, 43.5, kLargura, 3},
                    atual ? QStringLiteral("CD - 1-Gases Medicinais 2-Medicamentos 3-Materiais 7-Taxas Diversas 5-Diárias "
                                           "6-Aluguéis")
                          : QStringLiteral("CD - 1-Gases Medicinais 2-Medicamentos 3-Materiais 4-Taxas Diversas 5-Diárias "
                                           "6-Aluguéis"),
                    kFonte);

    // The TISS 3 layouts have a second row of captions at 4.6, 3 high, which ends at 7.6 and so
    // needs the taller band. The older ones end at 0.8 + 3 = 3.8 and fit in 5.03.
    auto* ChildBand1 = addBand(report::BandType::ColumnHeader, novo ? 8.20 : atual ? 8.73 : 5.03);
    struct Cabeca {
        qreal x, w;
        const char* atual;
        const char* antiga;
    };
    // Each entry carries the caption for the TISS 3 columns and the one for the older layouts; a
    // null caption means that the older layouts lack the column.
    const Cabeca cabecas[] = {
        {c.cd, 10, "6-CD ", "6-CD "},
        {c.data, 18, "7-Data", "7-Data"},
        {c.inicio, 14, "8-Hora Inicial", "8-Hora Inicial"},
        {c.fim, 14, "9 - Hora Final", "9 - Hora Final"},
        {c.tabela, 12, "10-Tabela", "10-Tabela"},
        {c.codigo, 30, "11-Codigo do Item", "11-Codigo do Item"},
        {c.qtde, 14, "12-Qtde", layout == LayoutDespesas::InternacaoAntiga ? "12-Qtde" : "12- Qtde"},
        {c.unidade, 18, novo ? "13- Unid. de Medida" : "13- Unid. Medida", nullptr},
        {c.fator, 20, novo ? "14-Fator Red./Acresc." : "14-%Red./Acresc.", "13-%Red./Acresc."},
        {c.unitario, 40, novo ? "15-Valor Unitário R$" : "15-Valor Unitário", "14-Valor Unitário"},
        {c.total, 40, "16-Valor Total", "15-Valor Total"},
    };
    for (const Cabeca& k : cabecas) {
        const char* legenda = atual ? k.atual : k.antiga;
        if (legenda && k.x >= 0)
            LegendaGuiaSADT(*ChildBand1, {k.x, 0.8, k.w, 3}, QString::fromUtf8(legenda), kFonte);
    }
    if (atual) {
        LegendaGuiaSADT(*ChildBand1, {0, 4.6, 40, 3}, QStringLiteral("17-Registro Anvisa do Material"), kFonte);
        LegendaGuiaSADT(*ChildBand1, {42, 4.6, 100, 3}, QStringLiteral("18 - Referência do Material no Fabricante"), kFonte);
        LegendaGuiaSADT(*ChildBand1, {204, 4.6, 60, 3}, QStringLiteral("19 - Aut. Funcionamento"), kFonte);
    }

    // The film line and the item lines share their columns.
    auto linhaDe = [&](report::Band& b, report::Label*& cd, report::Label*& dataL, report::Label*& ini, report::Label*& fim,
                       report::Label*& tab, report::Label*& cod, report::Label*& qt, report::Label** uni, report::Label*& fat,
                       report::Label*& unit, report::Label*& tot, report::Label*& nome, report::Label** anvisa) {
        // Builds one row of labels in band b and hands them back through the parameters. The unit
        // and the Anvisa labels come as pointers to pointers, so that a caller can pass null for a
        // row that has no such cell.
        const qreal y = 0.5, h = 3.5;
        cd = TextoGuiaSADT(b, {c.cd, y, 10, h}, kFonte);
        dataL = TextoGuiaSADT(b, {c.data, y, 18, h}, kFonte);
        ini = TextoGuiaSADT(b, {c.inicio, y, 14, h}, kFonte);
        fim = TextoGuiaSADT(b, {c.fim, y, 14, h}, kFonte);
        tab = TextoGuiaSADT(b, {c.tabela, y, 12, h}, kFonte);
        cod = TextoGuiaSADT(b, {c.codigo, y, 30, h}, kFonte);
        qt = TextoGuiaSADT(b, {c.qtde, y, 14, h}, kFonte);
        if (uni)
            *uni = TextoGuiaSADT(b, {c.unidade, y, 18, h}, kFonte);
        fat = TextoGuiaSADT(b, {c.fator, y, 20, h}, kFonte);
        unit = TextoGuiaSADT(b, {c.unitario, y, 38, h}, kFonte);
        tot = TextoGuiaSADT(b, {c.total, y, 38, h}, kFonte);
        // The two amounts are 38 wide in columns of 40, so right-aligned figures keep a gap of 2
        // before the next column.
        unit->alignment = tot->alignment = Qt::AlignRight;
        if (anvisa)
            *anvisa = TextoGuiaSADT(b, {0, 4.2, 40, h}, kFonte);
        if (!atual)
            LegendaGuiaSADT(b, {0, 4.5, 16, 3}, QStringLiteral("16-Descrição"), kFonte);
        // The start depends on what stands to the left: the Anvisa cell takes 0 to 40 in the TISS
        // 3 columns, while the description caption takes 0 to 16 in the older ones.
        nome = TextoGuiaSADT(b, {atual ? 42.0 : 17.0, 4.2, 200, h}, kFonte);
        nome->wordWrap = nome->autoStretch = true;
    };
    ChildBand2 = ChildBand1->addChild(novo ? 9.26 : 10.58);
    // QuickRepBeforePrint writes no unit of measure for the film, so that label is received in a
    // local pointer and its cell stays blank.
    report::Label* semUso = nullptr;
    linhaDe(*ChildBand2, w_CdFilme, w_DataFilme, w_HoraFilme, w_HoraFimFilme, w_TabelaFilme, w_CodFilme, w_QtdeFilme,
            atual ? &semUso : nullptr, w_AcrescimoFilme, w_Filme, w_TotalFilme, w_NomeFilme, nullptr);
    // linhaDe assigns these two just for the TISS 3 columns, and linha() tests them for null
    // before writing, so they must be null beforehand.
    w_UnidadeMedida = w_Anvisa = nullptr;
    addBand(report::BandType::Detail, 0);
    auto* linhas = addSubDetail(9.00);
    linhas->printIfEmpty = false;
    linhaDe(*linhas, w_Cd1, w_Data, w_HoraInicial, w_HoraFinal, w_Tabela, w_CodAmb1, w_Qtde, atual ? &w_UnidadeMedida : nullptr,
            w_acrescimo, w_Unitario1, w_Valor, w_Nome, atual ? &w_Anvisa : nullptr);
    // Moves the cursor one line per call. With three lines atual_ becomes 0, 1 and 2, and the
    // fourth call returns false and leaves it at 2, so a page header printed after the last line
    // still has a valid index.
    linhas->needData = [this](report::SubDetailBand&) {
        if (proxima_ >= int(guia_.linhas().size()))
            return false;
        atual_ = proxima_++;
        return true;
    };
    linhas->beforePrint = [this](report::Band&, bool& imprime) { linha(imprime); };
    // The period heading lies over the cells of the same band, so linha() has to empty either the
    // heading or the cells for each row.
    w_Tratamento = linhas->addLabel({0, 0.2, 200, 3.4}, {});
    w_Tratamento->font = report::font(QStringLiteral("Arial"), 7, report::Bold);

    auto* QRBand2 = addBand(report::BandType::Summary, layout == LayoutDespesas::Tiss030001 ? 10.58 : 10.85);
    const char* totaisAtual[] = {"21-Total Gases Medicinais", "22-Total de Medicamentos", "23-Total de Materiais",
                                 "24-Total OPME", "25-Total de Taxas e Aluguéis", "21-Total de Diárias", "23-Total Geral"};
    const char* totaisAntiga[] = {"17-Total Gases Medicinais", "18-Total de Medicamentos", "19-Total de Materiais",
                                  "20-Total Taxas de Diversas", "21-Total de Diárias", "22-Total de Aluguéis",
                                  "23-Total Geral"};
    const char* totaisNovo[] = {"21-Total Gases Medicinais", "22-Total de Medicamentos", "23-Total de Materiais",
                                "24-Total de OPME", "22-Total de Taxas e Aluguéis", "21-Total de Diárias", "23-Total Geral"};
    // Changes the pointer in the local array, which is why this has to come before the loop that
    // reads the captions.
    if (layout == LayoutDespesas::InternacaoAntiga)
        totaisAntiga[3] = "20-Total Taxas Diversas";
    // Position i here must match caption i of the layout's array. The fifth box, fees and rentals
    // together, is kept in w_Aluguel for Internacao030200 and in w_Tax for Tiss030001;
    // QRBand2BeforePrint makes the same distinction.
    std::array<report::Label**, 7> alvos = atual ? std::array<report::Label**, 7>{&w_Gases, &w_Med, &w_Mat, &w_OPME,
                                                                                  novo ? &w_Aluguel : &w_Tax, &w_Diarias,
                                                                                  &w_TotalGeral}
                                                 : std::array<report::Label**, 7>{&w_Gases, &w_Med, &w_Mat, &w_Tax, &w_Diarias,
                                                                                  &w_Aluguel, &w_TotalGeral};
    // Each layout creates only some of these: the older ones leave w_OPME null, Tiss030001 leaves
    // w_Aluguel and Internacao030200 leaves w_Tax. alvos holds the addresses of the pointers, so
    // clearing them here does not disturb it, but doing so after the loop would lose the labels.
    w_OPME = w_Aluguel = w_Tax = nullptr;
    // The seventh box starts at 6 x 39.8 = 238.8 and ends at 278.2, just inside the width of 279.
    for (size_t i = 0; i < 7; ++i) {
        *alvos[i] = CaixaGuiaSADT(*QRBand2, {qreal(i) * 39.8, 1.5, 39.4, 8},
                                  QString::fromUtf8(novo ? totaisNovo[i] : atual ? totaisAtual[i] : totaisAntiga[i]), kFonte);
        (*alvos[i])->alignment = Qt::AlignRight;
    }
    QRBand2->beforePrint = [this](report::Band&, bool&) { QRBand2BeforePrint(); };

    auto* PageFooterBand1 = addBand(report::BandType::PageFooter, 4.23);
    const QString etiqueta = layout == LayoutDespesas::Tiss030001   ? QStringLiteral("Ficha_Tiss_Despesas_3_00_01")
                             : layout == LayoutDespesas::Antigo     ? QStringLiteral("Ficha_Tiss_Despesas")
                             : layout == LayoutDespesas::InternacaoAntiga ? QStringLiteral("Ficha_Tiss_Despesas1")
                                                                    : QStringLiteral("Ficha_Tiss_Despesas_1_3_02_00");
    LegendaGuiaSADT(*PageFooterBand1, {0, 0.5, 60, 3}, etiqueta, kFonte);
    if (internacao) {
        // The latest end of the printed periods, or the print's date and time.
        qrlDataHoraMaxTrat = LegendaGuiaSADT(*PageFooterBand1, {100, 0.5, 40, 3}, {}, kFonte);
        // Both controls take the same rectangle, so the date and time show only while the caption
        // beneath is empty. QuickRepBeforePrint settles that caption before the first page.
        auto* impressao = PageFooterBand1->add<report::SystemData>(QRectF(100, 0.5, 40, 3), report::SystemKind::DateTime);
        impressao->font = report::font(QStringLiteral("Arial"), 5.5);
        impressao->beforePrint = [this](report::Control&, bool& mostra) { mostra = qrlDataHoraMaxTrat->caption.isEmpty(); };
    }
    LegendaGuiaSADT(*PageFooterBand1, {255, 0.5, 8, 3}, QStringLiteral("Pág:"), kFonte);
    auto* pagina = PageFooterBand1->add<report::SystemData>(QRectF(263, 0.5, 6, 3), report::SystemKind::PageNumber);
    pagina->font = report::font(QStringLiteral("Arial"), 6);
    pagina->alignment = Qt::AlignRight;
    TotalPaginas = LegendaGuiaSADT(*PageFooterBand1, {269, 0.5, 10, 3}, QStringLiteral("/"), kFonte);

    beforePrint = [this](report::Report&, bool&) { QuickRepBeforePrint(); };
    QRBand3->beforePrint = [this](report::Band&, bool&) { QRBand3BeforePrint(); };
}

void FichaOutrasDespesas::QRBand3BeforePrint()
{
    // Inpatient periods carry numbers of their own: the page shows its first line's.
    w_Guia->caption = guia_.numeroGuiaDaLinha(atual_ >= 0 ? atual_ : proxima_);
}

FichaOutrasDespesas::~FichaOutrasDespesas() = default;

void FichaOutrasDespesas::QuickRepBeforePrint()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    db::DataSet& empresa = *d_.Empresas;
    if (!plano.active())
        plano.open();
    // The plan is searched for only when the data set is empty or stands on another plan, which
    // leaves its position alone when it is already right.
    const QVariant convenio = cps.field(QStringLiteral("CONVENIO")).value();
    if (plano.isEmpty() || plano.field(QStringLiteral("CONVENIO")).value() != convenio)
        plano.locate(QStringLiteral("CONVENIO"), convenio);
    d_.FixaPaciente(cps.field(QStringLiteral("CODIGOPAC")).asString());
    // Each run must start from the first line again; without this a second generation would find
    // proxima_ at the end and print no rows.
    proxima_ = 0;
    atual_ = -1;
    // With escolhas set, the inpatient calculation works from those choices and does not receive
    // CPS2, CPS3 or medicoFiltro; otherwise all three feed the calculation.
    if (escolhas)
        guia_.calculaInternacao(*escolhas);
    else
        guia_.calcula(*CPS2, *CPS3, medicoFiltro);
    // The label exists just in the inpatient layouts. Blanks and case in the parameter do not
    // matter, so " s " counts as S; any other value, or none, leaves the caption empty and lets
    // the print's date and time appear.
    if (qrlDataHoraMaxTrat) {
        QString maxima;
        BuscaParametro(QStringLiteral("ExibirDataHoraMaxTratTiss"), maxima);
        qrlDataHoraMaxTrat->caption =
            maxima.trimmed().toUpper() == QLatin1String("S") ? guia_.fimMaisTardio() : QString();
    }
    // Emptied before loading, so that a plan without a logo does not show the one from an earlier
    // run.
    LogoConvenio->clear();
    LogoConvenio->loadFromData(plano.field(QStringLiteral("LOGOMARCA")).asBytes());
    LogoEmpresa->clear();
    // The LOGO column is looked up first because field() is called on it next; without the column,
    // or with the logo hidden, the box stays empty.
    if (!guia_.ocultaLogo() && empresa.findField(QStringLiteral("LOGO")))
        LogoEmpresa->loadFromData(empresa.field(QStringLiteral("LOGO")).asBytes());
    w_CodigoCPS->caption = CampoDaGuia(cps, "CODIGOCPS");
    w_ANS->caption = CampoDaGuia(plano, "ANS");
    w_Guia->caption = guia_.numeroGuia();
    w_CNPJ->caption = guia_.codigoContratado();
    w_RazaoSocial->caption = CampoDaGuia(empresa, "RAZAOSOCIAL");
    w_CNES->caption = CampoDaGuia(empresa, "CNES");
    // The film is an optional value: without one the whole band is disabled, so its labels may
    // keep old text without showing it.
    const auto& f = guia_.filme();
    ChildBand2->enabled = f.has_value();
    if (f) {
        w_CdFilme->caption = f->cd;
        w_DataFilme->caption = f->data;
        w_HoraFilme->caption = f->horaInicial;
        w_HoraFimFilme->caption = f->horaFinal;
        w_TabelaFilme->caption = f->tabela;
        w_CodFilme->caption = f->codigo;
        w_QtdeFilme->caption = f->quantidade;
        w_AcrescimoFilme->caption = f->fator;
        w_Filme->caption = f->unitario;
        w_TotalFilme->caption = f->valorTotal;
        w_NomeFilme->caption = f->descricao;
    }
}

// Writes one row from the line the cursor stands on. The labels are reused from row to row, so
// each path has to set or empty every cell that exists in this layout.
void FichaOutrasDespesas::linha(bool& imprime)
{
    if (atual_ < 0) {
        imprime = false;
        return;
    }
    const LinhaDespesa& l = guia_.linhas()[size_t(atual_)];
    // The sub-detail band is not kept in a member, so it is reached through one of its labels.
    report::Band& banda = w_Cd1->band();
    // The height is set anew for each row because a heading before it may have shrunk the band to
    // 3.70. In the TISS 3 layouts a material line is taller than the others, 9.00 against 7.94 in
    // Tiss030001.
    switch (layout_) {
    case LayoutDespesas::Tiss030001: banda.height = l.material ? 9.00 : 7.94; break;
    case LayoutDespesas::Internacao030200: banda.height = l.material ? 9.53 : 9.26; break;
    default: banda.height = 9.00; break;
    }
    w_Tratamento->caption.clear();
    // This comes after the switch so that its height wins; the heading label ends at 0.2 + 3.4 =
    // 3.6 and fits.
    if (l.tratamento) {
        // The period's heading takes one text row.
        banda.height = 3.70;
        for (report::Label* t : {w_Cd1, w_Data, w_HoraInicial, w_HoraFinal, w_Tabela, w_CodAmb1, w_Qtde, w_acrescimo,
                                 w_Unitario1, w_Valor, w_Nome})
            t->caption.clear();
        if (w_UnidadeMedida)
            w_UnidadeMedida->caption.clear();
        if (w_Anvisa)
            w_Anvisa->caption.clear();
        w_Tratamento->caption = QStringLiteral("Tratamento   ") + l.descricao;
        return;
    }
    w_Cd1->caption = l.cd;
    w_Data->caption = l.data;
    w_HoraInicial->caption = l.horaInicial;
    w_HoraFinal->caption = l.horaFinal;
    w_Tabela->caption = l.tabela;
    w_CodAmb1->caption = l.codigo;
    w_Qtde->caption = l.quantidade;
    if (w_UnidadeMedida)
        w_UnidadeMedida->caption = l.unidade;
    w_acrescimo->caption = l.fator;
    w_Unitario1->caption = l.unitario;
    w_Valor->caption = l.valorTotal;
    w_Nome->caption = l.descricao;
    if (w_Anvisa)
        w_Anvisa->caption = l.anvisa;
}

// Only the boxes that the constructor created for the layout may be written, so the branches below
// have to follow the choice of labels in alvos.
void FichaOutrasDespesas::QRBand2BeforePrint()
{
    using namespace WS_UNIDADE;
    const TotaisDespesas& t = guia_.totais();
    w_Gases->caption = moeda(t.gases);
    w_Med->caption = moeda(t.medicamentos);
    // The film has a line of its own but no total box, so it is added to the materials: 100.00 of
    // materials and 20.00 of film print as 120.00.
    w_Mat->caption = moeda(t.materiais + t.filme);
    w_Diarias->caption = moeda(t.diarias);
    w_TotalGeral->caption = moeda(t.geral());
    // The TISS 3 layouts join fees and rentals in one box, so 50.00 and 30.00 print as 80.00,
    // while the older ones show the two amounts apart and have no OPME box.
    if (layout_ == LayoutDespesas::Tiss030001) {
        w_OPME->caption = moeda(t.opme);
        w_Tax->caption = moeda(t.taxas + t.alugueis);
    } else if (layout_ == LayoutDespesas::Internacao030200) {
        w_OPME->caption = moeda(t.opme);
        w_Aluguel->caption = moeda(t.taxas + t.alugueis);
    } else {
        w_Tax->caption = moeda(t.taxas);
        w_Aluguel->caption = moeda(t.alugueis);
    }
}
