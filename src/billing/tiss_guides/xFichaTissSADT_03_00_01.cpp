/*
 * Builds and fills the SP/SADT guide on landscape paper, going on to further pages when one form
 * cannot hold the whole guide. The constructor creates the datasets and bands and keeps pointers
 * to the labels; nothing is filled until printing. When a print starts, guia_ works out the boxes,
 * lines, requested procedures and team, and the band handlers then copy the share that belongs to
 * the current page. corrida_ follows the execution lines as they print, and the footer totals are
 * taken from it and guia_. A professional filter therefore has to be set before printing begins.
 */
#include "billing/tiss_guides/xFichaTissSADT_03_00_01.h"

#include <QImage>

#include <tuple>

#include "billing/tiss_guides/xCabecalhoGuiaSADT.h"
#include "billing/tiss_guides/xCaixaGuiaSADT.h"
#include "billing/tiss_guides/xCorridaGuiaSADT.h"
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
#include "platform/util/BrFormat.h"

namespace {
namespace WS_UNIDADE {

const FonteGuiaSADT kFonte{QStringLiteral("Times New Roman"), 5.5, 7};
// The box rows and column tables below are laid out to end at this width, for example 234 + 43 =
// 277 in the first row, so a change here means moving them too.
constexpr qreal kLargura = 277;   // A4 landscape less 10 mm each side
constexpr qreal kLinha = 4.23;

}  // namespace WS_UNIDADE
}  // namespace

// The header, column header, its two children and the footer take 71.97 + 3.70 + 19.58 + 28.84 +
// 55.03 = 179.12 mm. Of the 202 mm left between the 4 mm margins, that leaves 22.88 mm, room for
// five execution lines of 4.23 mm. Making one of these bands taller costs lines per page.
TFichaTissSADT_03_00_01::TFichaTissSADT_03_00_01(TDados& d) : d_(d), guia_(d, LayoutSADT::Tiss030001)
{
    using namespace WS_UNIDADE;
    PaginaGuiaSADT(*this, report::Margins{10, 4, 10, 4});
    // The push order fixes the indexes read just below: 0 items, 1 materials, 2 team. dados_ owns
    // the datasets; CPS2, CPS3 and IdentificaProf only point into it.
    dados_.push_back(ItensGuiaSADT(d, LayoutSADT::Tiss030001));
    dados_.push_back(MateriaisGuiaSADT(d));
    dados_.push_back(EquipeGuiaSADT(d));
    CPS2 = dados_[0].get();
    CPS3 = dados_[1].get();
    IdentificaProf = dados_[2].get();

    auto* QRBand3 = addBand(report::BandType::PageHeader, 71.97);
    constroiCabecalho(*QRBand3);
    auto* QRBand1 = addBand(report::BandType::ColumnHeader, 3.70);
    auto* ChildBand1 = QRBand1->addChild(19.58);
    ChildBand1->frame.top = true;
    constroiSolicitados(*QRBand1, *ChildBand1);
    auto* ChildBand2 = ChildBand1->addChild(28.84);
    constroiExecutante(*ChildBand2);
    // Takes no height itself; what prints in the body comes from the two sub-details added after
    // it.
    addBand(report::BandType::Detail, 0);
    auto* QRSubDetail1 = addSubDetail(kLinha);
    // A guide without items still has to print the form, so the band runs once with no current
    // line; QRSubDetail1BeforePrint blanks that line.
    QRSubDetail1->printIfEmpty = true;
    constroiLinha(*QRSubDetail1);
    LigaCorridaGuiaSADT(*QRSubDetail1, corrida_);
    // imprime is handed on by reference, so the handler can hold back a single line.
    QRSubDetail1->beforePrint = [this](report::Band&, bool& imprime) { QRSubDetail1BeforePrint(imprime); };
    // A line held back by the handler must not be counted, so corrida_ hears only of lines that
    // really printed.
    QRSubDetail1->afterPrint = [this](report::Band&, bool impresso) {
        if (impresso)
            QRSubDetail1AfterPrint();
    };
    // Pages without lines for the requested procedures and professionals that the lines'
    // pages do not hold.
    auto* paginas = addSubDetail(0.1);
    paginas->printIfEmpty = false;
    // Starting a new page for every record is what moves pageNumber() on, and faltaPagina()
    // compares against that number; without it the condition would stay true and the band would
    // not end.
    paginas->forceNewPage = true;
    paginas->needData = [this](report::SubDetailBand&) { return faltaPagina(); };
    auto* w_Rodape = addBand(report::BandType::PageFooter, 55.03);
    constroiRodape(*w_Rodape);

    // This handler runs before those of the bands, which read the results guia_ has calculated in
    // it.
    beforePrint = [this](report::Report&, bool&) { QuickRepBeforePrint(); };
    QRBand3->beforePrint = [this](report::Band&, bool&) { QRBand3BeforePrint(); };
    ChildBand1->beforePrint = [this](report::Band&, bool&) { ChildBand1BeforePrint(); };
    w_Rodape->beforePrint = [this](report::Band&, bool&) { w_RodapeBeforePrint(); };
}

TFichaTissSADT_03_00_01::~TFichaTissSADT_03_00_01() = default;

// Narrows the item dataset to one professional. medicoFiltro_ also goes into guia_.calcula, which
// runs once at the start of a print, so a change made later does not reach the boxes already
// worked out.
void TFichaTissSADT_03_00_01::filtraProfissional(int medico)
{
    FiltraProfissionalGuiaSADT(*CPS2, medicoFiltro_, medico);
}

// Passes std::nullopt rather than a number, so lifting the filter stays distinct from filtering by
// professional 0.
void TFichaTissSADT_03_00_01::todosProfissionais()
{
    FiltraProfissionalGuiaSADT(*CPS2, medicoFiltro_, std::nullopt);
}

// Boxes 1 to 23. The rows are 8 mm high with 1 mm between neighbouring boxes, and a section title
// stands 3 mm above the row it introduces, as 22.5 does for y2 = 25.5. The last row ends at 57 + 8
// = 65, inside the band's 71.97 mm.
void TFichaTissSADT_03_00_01::constroiCabecalho(report::Band& b)
{
    using namespace WS_UNIDADE;
    LogoConvenio = b.add<report::Picture>(QRectF(0, 0, 32, 12));
    LogoConvenio->stretch = LogoConvenio->keepRatio = true;
    auto* t1 = b.addLabel({50, 1, 177, 5}, QStringLiteral("GUIA DE SERVIÇO PROFISSIONAL/SERVIÇO AUXILIAR DE"));
    auto* t2 = b.addLabel({50, 6, 177, 5}, QStringLiteral("DIAGNÓSTICO E TERAPIA - SP/SADT"));
    for (auto* t : {t1, t2}) {
        t->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
        t->alignment = Qt::AlignHCenter;
    }
    LogoEmpresa = b.add<report::Picture>(QRectF(232, 0, 30, 10));
    LogoEmpresa->stretch = LogoEmpresa->keepRatio = true;
    w_CodigoCPS = TextoGuiaSADT(b, {237, 10, 40, 3.5}, kFonte);
    w_CodigoCPS->alignment = Qt::AlignRight;
    LegendaGuiaSADT(b, {262, 0, 6, 3}, QStringLiteral("Pág:"), kFonte);
    auto* pagina = b.add<report::SystemData>(QRectF(268, 0, 4, 3), report::SystemKind::PageNumber);
    pagina->font = report::font(QStringLiteral("Arial"), 6);
    pagina->alignment = Qt::AlignRight;
    TotalPaginas = LegendaGuiaSADT(b, {272, 0, 5, 3}, QStringLiteral("/"), kFonte);

    const qreal y1 = 14;
    w_ANS = CaixaGuiaSADT(b, {0, y1, 38, 8}, QStringLiteral("1- Registro ANS"), kFonte);
    w_NumeroPrestador = CaixaGuiaSADT(b, {39, y1, 45, 8}, QStringLiteral("2- Nº Guia no Prestador"), kFonte);
    w_GuiaPrincipal = CaixaGuiaSADT(b, {85, y1, 45, 8}, QStringLiteral("3-Número da Guia Principal"), kFonte);
    w_DataAutoriza = CaixaGuiaSADT(b, {131, y1, 30, 8}, QStringLiteral("4 -Data Autorização"), kFonte);
    w_Senha = CaixaGuiaSADT(b, {162, y1, 40, 8}, QStringLiteral("5 -Senha"), kFonte);
    w_ValidadeSenha = CaixaGuiaSADT(b, {203, y1, 30, 8}, QStringLiteral("6 -Data de Validade da Senha"), kFonte);
    w_Guia = CaixaGuiaSADT(b, {234, y1, 43, 8}, QStringLiteral("7 -Número de Guia Atribuido pela Operadora"), kFonte);
    SecaoGuiaSADT(b, 22.5, kLargura, QStringLiteral("Dados do beneficiário"));
    const qreal y2 = 25.5;
    w_Matricula = CaixaGuiaSADT(b, {0, y2, 60, 8}, QStringLiteral("8 -Número da Carteira"), kFonte);
    w_ValidadeCarteira = CaixaGuiaSADT(b, {61, y2, 30, 8}, QStringLiteral("9 -Validade da Carteira"), kFonte);
    w_Nome = CaixaGuiaSADT(b, {92, y2, 120, 8}, QStringLiteral("10 -Nome"), kFonte);
    w_Cartao = CaixaGuiaSADT(b, {213, y2, 40, 8}, QStringLiteral("11 - Cartão Nacional de Saúde"), kFonte);
    QR12 = CaixaGuiaSADT(b, {254, y2, 23, 8}, QStringLiteral("12-Atendimento a RN"), kFonte);
    SecaoGuiaSADT(b, 34, kLargura, QStringLiteral("Dados do Contratado Solicitante"));
    const qreal y3 = 37;
    w_CNPJSol = CaixaGuiaSADT(b, {0, y3, 50, 8}, QStringLiteral("13 -Código na Operadora "), kFonte);
    w_RazaoSocialSol = CaixaGuiaSADT(b, {51, y3, 226, 8}, QStringLiteral("14 -Nome do Contratado"), kFonte);
    const qreal y4 = 45.5;
    w_MedicoSolicita = CaixaGuiaSADT(b, {0, y4, 95, 8}, QStringLiteral("15 - Nome do Profissional Solicitante"), kFonte);
    w_TipoConselhoSol = CaixaGuiaSADT(b, {96, y4, 25, 8}, QStringLiteral("16 - Conselho Profissional"), kFonte);
    w_CremebSol = CaixaGuiaSADT(b, {122, y4, 35, 8}, QStringLiteral("17- Número no Conselho"), kFonte);
    w_UFSol = CaixaGuiaSADT(b, {158, y4, 14, 8}, QStringLiteral("18 -UF"), kFonte);
    w_CBOSol = CaixaGuiaSADT(b, {173, y4, 30, 8}, QStringLiteral("19 -Código CBO"), kFonte);
    // The value label is not kept because this box holds a picture, laid over it from x 230 to 260
    // and filled at the start of the print.
    CaixaGuiaSADT(b, {204, y4, 73, 8}, QStringLiteral("20-Assinatura do Profissional Solicitante"), kFonte);
    QRImageProfissionalSolicitante = b.add<report::Picture>(QRectF(230, y4 + 2.8, 30, 5));
    QRImageProfissionalSolicitante->stretch = QRImageProfissionalSolicitante->keepRatio = true;
    SecaoGuiaSADT(b, 54, kLargura, QStringLiteral("Dados da Solicitação / Procedimentos e Exames Solicitados"));
    const qreal y5 = 57;
    w_Tipo = CaixaGuiaSADT(b, {0, y5, 40, 8}, QStringLiteral("21-caráter do Atendimento"), kFonte);
    w_DataSolicitacao = CaixaGuiaSADT(b, {41, y5, 35, 8}, QStringLiteral("22-Data da Solicitação"), kFonte);
    w_CID = CaixaGuiaSADT(b, {77, y5, 200, 8}, QStringLiteral("23 -Indicação Clinica "), kFonte);
}

// The captions go into the column header and the value rows into its child band, so both come out
// together above the execution part.
void TFichaTissSADT_03_00_01::constroiSolicitados(report::Band& cabecalho, report::Band& linhas)
{
    using namespace WS_UNIDADE;
    LegendaGuiaSADT(cabecalho, {0, 0.5, 20, 3}, QStringLiteral("24-Tabela"), kFonte);
    LegendaGuiaSADT(cabecalho, {20, 0.5, 35, 3}, QStringLiteral("25-Codigo do Procedimento"), kFonte);
    LegendaGuiaSADT(cabecalho, {55, 0.5, 170, 3}, QStringLiteral("26 - Descrição"), kFonte);
    LegendaGuiaSADT(cabecalho, {225, 0.5, 26, 3}, QStringLiteral("27- Qtde.Solic."), kFonte);
    LegendaGuiaSADT(cabecalho, {251, 0.5, 26, 3}, QStringLiteral("28 -Qtde. Aut."), kFonte);
    // Five rows per page is also the figure faltaPagina() multiplies by; change both together. The
    // last row starts at 0.6 + 4 * 3.8 = 15.8 and ends at 19.4, just inside the child band's 19.58
    // mm.
    for (int i = 0; i < 5; ++i) {
        const qreal y = 0.6 + i * 3.8;
        LegendaGuiaSADT(linhas, {0, y, 4, 3.6}, QString::number(i + 1) + QStringLiteral("-"), kFonte);
        w_tabela[size_t(i)] = TextoGuiaSADT(linhas, {4, y, 16, 3.6}, kFonte);
        cod[size_t(i)] = TextoGuiaSADT(linhas, {20, y, 35, 3.6}, kFonte);
        cod[size_t(i)]->alignment = Qt::AlignRight;
        proc[size_t(i)] = TextoGuiaSADT(linhas, {57, y, 166, 3.6}, kFonte);
        qtde[size_t(i)] = TextoGuiaSADT(linhas, {225, y, 24, 3.6}, kFonte);
        qtde[size_t(i)]->alignment = Qt::AlignRight;
        aut[size_t(i)] = TextoGuiaSADT(linhas, {251, y, 24, 3.6}, kFonte);
        aut[size_t(i)]->alignment = Qt::AlignRight;
    }
}

void TFichaTissSADT_03_00_01::constroiExecutante(report::Band& b)
{
    using namespace WS_UNIDADE;
    SecaoGuiaSADT(b, 0, kLargura, QStringLiteral("Dados do Contratado Executante"));
    w_CNPJ = CaixaGuiaSADT(b, {0, 3, 60, 8}, QStringLiteral("29 - Código na Operadora"), kFonte);
    w_ProfExecutante = CaixaGuiaSADT(b, {61, 3, 170, 8}, QStringLiteral("30- Nome do Contratado"), kFonte);
    w_CNES = CaixaGuiaSADT(b, {232, 3, 45, 8}, QStringLiteral("31- Código CNES"), kFonte);
    SecaoGuiaSADT(b, 11.5, kLargura, QStringLiteral("Dados do Atendimento "));
    w_TipoAtendimento = CaixaGuiaSADT(b, {0, 14.5, 60, 7}, QStringLiteral("32-Tipo de Atendimento"), kFonte);
    w_Acidente = CaixaGuiaSADT(b, {61, 14.5, 90, 7},
                               QStringLiteral("33-Indicação de Acidente (acidente ou doença relacionada)"), kFonte);
    w_TipoConsulta = CaixaGuiaSADT(b, {152, 14.5, 50, 7}, QStringLiteral("34-Tipo de consulta"), kFonte);
    w_Encerramento = CaixaGuiaSADT(b, {203, 14.5, 74, 7}, QStringLiteral("35-Motivo do Encerramento do Atendimento"), kFonte);
    SecaoGuiaSADT(b, 22, kLargura, QStringLiteral("Dados da Execução /Procedimentos e Exames realizados"));
    // The captions sit at the foot of the band, ending at 28.5 of 28.84 mm, so that they stand
    // directly over the first execution line. Their x positions have to agree with the table in
    // constroiLinha.
    const qreal y = 25.2;
    const struct {
        qreal x, w;
        const char* legenda;
    } colunas[] = {
        {0, 18, "36-Data"},        {18, 14, "37- Hora Inicial"}, {32, 12, "38-Hora Final"},
        {44, 10, "39-Tabela"},     {54, 24, "40-Código Procedimento"}, {78, 95, "41-Descrição"},
        {173, 12, "42-Qtde."},     {185, 10, "43-Via"},       {195, 10, "44-Tec."},
        {205, 20, "45-Fator Red./Acresc."}, {225, 26, "46-Valor Unitário R$"}, {251, 26, "47-Valor Total R$"},
    };
    for (const auto& c : colunas)
        LegendaGuiaSADT(b, {c.x, y, c.w, 3.3}, QString::fromUtf8(c.legenda), kFonte);
}

void TFichaTissSADT_03_00_01::constroiLinha(report::Band& b)
{
    using namespace WS_UNIDADE;
    // Thirteen x and width pairs, in the order of the labels tied below. The 14 mm under caption
    // 37 are shared: the start time takes 18 to 27 and the joining "a" 27 to 31, before the end
    // time at 32.
    static const ColunasLinhaSADT colunas{{{0, 18}, {18, 9}, {27, 4}, {32, 12}, {44, 10}, {54, 24}, {78, 95},
                                            {173, 12}, {185, 10}, {195, 10}, {205, 20}, {225, 25}, {251, 25}}};
    const auto l = ConstroiLinhaGuiaSADT(b, kFonte, colunas);
    // Assignment goes by position alone. Labels swapped here would still compile and would print
    // their values under the wrong captions.
    std::tie(QRDBText27, QRDBText25, QRLabel110, QRDBText26, w_Tabela, w_CodAmb, w_Nome41, QRDBText29, QRDBText16, QRDBText13,
             w_acrescimo, w_Unitario1, w_Valor) = std::tuple_cat(l);
}

void TFichaTissSADT_03_00_01::constroiRodape(report::Band& b)
{
    using namespace WS_UNIDADE;
    SecaoGuiaSADT(b, 0, kLargura, QStringLiteral("Identificação do(s) Profissionais Executante(s)"));
    const struct {
        qreal x, w;
        const char* legenda;
    } colunas[] = {
        {0, 12, "48-Seq.Ref"},      {12, 14, "49-Grau Part."},      {26, 40, "50-Código na Operadora/CPF"},
        {66, 100, "51-Nome do Profissional"}, {166, 16, "52-C Prof."}, {182, 30, "53-Número no Conselho"},
        {212, 12, "54-UF"},         {224, 53, "55-Código CBO"},
    };
    for (const auto& c : colunas)
        LegendaGuiaSADT(b, {c.x, 3, c.w, 3}, QString::fromUtf8(c.legenda), kFonte);
    // Four team rows per page, the same four used in faltaPagina() and w_RodapeBeforePrint. The
    // last row ends at 6 + 3 * 3.6 + 3.5 = 20.3, just above box 56 at 20.8.
    for (size_t i = 0; i < 4; ++i) {
        const qreal y = 6 + qreal(i) * 3.6;
        grauPart[i] = TextoGuiaSADT(b, {12, y, 14, 3.5}, kFonte);
        codOperadora[i] = TextoGuiaSADT(b, {26, y, 40, 3.5}, kFonte);
        NomeProf[i] = TextoGuiaSADT(b, {66, y, 100, 3.5}, kFonte);
        w_TipoConselho[i] = TextoGuiaSADT(b, {166, y, 16, 3.5}, kFonte);
        NumConselho[i] = TextoGuiaSADT(b, {182, y, 30, 3.5}, kFonte);
        UF[i] = TextoGuiaSADT(b, {212, y, 12, 3.5}, kFonte);
        QRLabelCBO[i] = TextoGuiaSADT(b, {224, y, 40, 3.5}, kFonte);
    }
    CaixaGuiaSADT(b, {0, 20.8, kLargura, 9.5}, QStringLiteral("56-Data de Realização de Procedimentos em Série"), kFonte);
    for (size_t i = 0; i < 10; ++i) {
        // Two lines of five: 1, 3, 5, 7, 9 above 2, 4, 6, 8, 10.
        const qreal x = 1 + qreal(i / 2) * 55;
        // Integer division picks the column and the remainder the line. For i = 5, the sixth date,
        // x = 1 + 2 * 55 = 111 and y = 23.8 + 3.2 = 27.
        const qreal y = 23.8 + qreal(i % 2) * 3.2;
        ProcSerie[i] = TextoGuiaSADT(b, {x, y, 54, 3.2}, kFonte);
    }
    CaixaGuiaSADT(b, {0, 30.5, 80, 7}, QStringLiteral("57-Assinatura do Beneficiário ou Responsável"), kFonte);
    w_Observacao = CaixaGuiaSADT(b, {81, 30.5, 196, 7}, QStringLiteral("58-Observação / Justificativa"), kFonte);
    const char* totais[] = {"59-Total de Procedimentos R$", "60-Total Taxas e Aluguéis R$", "61-Total de Materiais R$",
                            "62-Total de OPME R$",          "63-Total de Medicamentos R$",  "64-Total Gases Medicinais R$",
                            "65-Total Geral R$"};
    // Addresses of the member pointers, so that the loop can both create a box and store its
    // label. The order must follow totais, otherwise an amount lands under another caption. The
    // seventh box ends at 6 * 39.6 + 39.2 = 276.8, within the width.
    std::array<report::Label**, 7> alvos{&w_Hon, &w_Tax, &w_Mat, &w_OPME, &w_Med, &w_Gases, &w_TotalGeral};
    for (size_t i = 0; i < 7; ++i) {
        *alvos[i] = CaixaGuiaSADT(b, {qreal(i) * 39.6, 37.8, 39.2, 7}, QString::fromUtf8(totais[i]), kFonte);
        (*alvos[i])->alignment = Qt::AlignRight;
    }
    CaixaGuiaSADT(b, {0, 45.2, 90, 9.6}, QStringLiteral("66-Assinatura do Responsavel pela Autorização"), kFonte);
    QRLabel107 = TextoGuiaSADT(b, {1, 48.2, 40, 3.5}, kFonte);
    CaixaGuiaSADT(b, {91, 45.2, 90, 9.6}, QStringLiteral("67- Assinatura do Beneficiário ou Responsável"), kFonte);
    w_DataBeneficiario = TextoGuiaSADT(b, {92, 48.2, 40, 3.5}, kFonte);
    CaixaGuiaSADT(b, {182, 45.2, 95, 9.6}, QStringLiteral("68- Assinatura do Contratado"), kFonte);
    w_DataContratado = TextoGuiaSADT(b, {183, 48.2, 20, 3.5}, kFonte);
    w_Usuario = TextoGuiaSADT(b, {204, 48.2, 30, 3.5}, kFonte);
    w_ApelidoEmpresa = TextoGuiaSADT(b, {235, 48.2, 41, 3.5}, kFonte);
    for (auto* l : {w_Usuario, w_ApelidoEmpresa})
        l->font = report::font(kFonte.familiaValor, kFonte.corpoValor, report::Italic);
    Assinatura = b.add<report::Picture>(QRectF(205, 51.4, 30, 3.5));
    Assinatura->stretch = Assinatura->keepRatio = true;
    // Keeps its place in the layout but prints nothing while disabled.
    Assinatura->enabled = false;
}

// Works out the whole guide once per print and fills the boxes that do not change from page to
// page. Values that depend on the page are left to the band handlers.
void TFichaTissSADT_03_00_01::QuickRepBeforePrint()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    // Has to precede the field reads below; cps is only a reference, so its fields are read after
    // this call.
    PosicionaGuiaSADT(d_);
    ExibirCodNomeTUSS = false;
    // The same report object can be printed again, and the run must not start with the lines and
    // pages of the previous print.
    corrida_.reinicia();
    // The later calls to caixas(), linhas(), solicitadas() and equipe() read what is worked out
    // here, so nothing may use guia_ for this print before this line.
    guia_.calcula(*CPS2, *CPS3, IdentificaProf, w_MedResp, medicoFiltro_, Glosa);
    const CaixasSADT& c = guia_.caixas();
    LogosGuiaSADT(d_, c, *LogoConvenio, *LogoEmpresa);
    // The labels are matched by position in the braces, not by name; keep the order when adding or
    // removing one.
    PreencheComunsGuiaSADT({w_CodigoCPS, w_ANS, w_DataAutoriza, w_Senha, w_ValidadeSenha, w_Matricula, w_ValidadeCarteira, w_Nome,
                            w_Cartao, w_CremebSol, w_UFSol, w_DataSolicitacao, w_CNES, w_TipoAtendimento, w_Acidente, w_CNPJ,
                            w_ProfExecutante, w_Observacao, QRLabel107, w_DataBeneficiario, w_DataContratado, w_Usuario, ProcSerie},
                           d_, c);
    // Copies the caption filled just above, so box 2 shows the same number as the top right
    // corner. It would take an old value if moved before that call.
    w_NumeroPrestador->caption = w_CodigoCPS->caption;
    QR12->caption = c.rn;
    w_Tipo->caption = c.carater;
    w_TipoConsulta->caption = CampoGuiaSADT(cps, "PRENATAL");
    w_Encerramento->caption = CampoGuiaSADT(cps, "TIPOSAIDA");
    w_ApelidoEmpresa->caption = CampoGuiaSADT(*d_.Empresas, "APELIDO");

    // Box 20: the requesting professional's scanned signature for this guide.
    QRImageProfissionalSolicitante->clear();
    const QString cremeb = CampoGuiaSADT(cps, "SOLCREMEB").trimmed();
    // Without a council number or an image connection there is nothing to look up, and the box
    // stays empty. The picture was cleared beforehand so that the signature of an earlier guide
    // cannot remain.
    if (!cremeb.isEmpty() && SGBD && SGBD->Imagens) {
        db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        // If several doctors carry the same council number, the order makes the one with the
        // lowest A_MEDICOS win, so the choice is the same at each print.
        q.setSql(QStringLiteral("SELECT FIRST 1 A_MEDICOS FROM MEDICOS WHERE A_CREMEB = :CREMEB ORDER BY A_MEDICOS"));
        q.param(QStringLiteral("CREMEB")).setValue(cremeb);
        q.execute();
        if (q.next()) {
            // The number is taken out before the query is closed, because the row is no longer
            // available afterwards.
            const int medico = q.value(0).toInt();
            q.close();
            QRImageProfissionalSolicitante->image =
                ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico, QStringLiteral("ASSINATURASADT"), "JPEG");
        }
    }
}

// Runs for the header of each page, since the filling takes the page number into account as well
// as the boxes already calculated.
void TFichaTissSADT_03_00_01::QRBand3BeforePrint()
{
    PreencheSolicitanteGuiaSADT({w_Guia, w_CNPJSol, w_RazaoSocialSol, w_MedicoSolicita, w_TipoConselhoSol, w_CBOSol, w_CID},
                                guia_.caixas(), pageNumber());
    w_GuiaPrincipal->caption = d_.CPS1->field(QStringLiteral("GUIAPRINCIPAL")).asString();
}

// The page number selects which five requested procedures go into the rows. With seven of them,
// page 1 shows five and page 2 the other two.
void TFichaTissSADT_03_00_01::ChildBand1BeforePrint()
{
    PreencheSolicitadasGuiaSADT(guia_, pageNumber(), w_tabela, cod, proc, qtde, aut);
}

// Fills one execution line, or sets imprime to false to leave it out. Three cases: no item at all,
// an item marked not to print, and a normal line.
void TFichaTissSADT_03_00_01::QRSubDetail1BeforePrint(bool& imprime)
{
    std::array<report::Label*, 13> textos{QRDBText27, QRDBText25, QRLabel110, QRDBText26, w_Tabela, w_CodAmb, w_Nome41,
                                          QRDBText29, QRDBText16, QRDBText13, w_acrescimo, w_Unitario1, w_Valor};
    // This test must come before linhas() is indexed: a negative position cast to size_t would
    // become a huge index.
    if (corrida_.atual() < 0) {
        // No item at all: the line prints once, blank.
        for (auto* t : textos)
            t->caption.clear();
        QRLabel110->caption = QStringLiteral("a");
        return;
    }
    const LinhaExecucaoSADT& l = guia_.linhas()[size_t(corrida_.atual())];
    // The labels may keep the previous line's text here, which does no harm because the band is
    // not printed and the after-print handler skips it.
    if (!l.imprime) {
        imprime = false;
        return;
    }
    // The word between start and end time is not among the twelve labels passed below, so it is
    // set here.
    QRLabel110->caption = QStringLiteral("a");
    PreencheLinhaGuiaSADT({QRDBText27, QRDBText25, QRDBText26, w_Tabela, w_CodAmb, w_Nome41, QRDBText29, QRDBText16, QRDBText13,
                           w_acrescimo, w_Unitario1, w_Valor},
                          l);
}

// The page is noted after printing because only then is it settled on which page the line landed.
// ProcSerie goes along so the series dates in the footer can follow the lines.
void TFichaTissSADT_03_00_01::QRSubDetail1AfterPrint()
{
    corrida_.impressa(pageNumber(), ProcSerie);
}

// True while the pages up to this one cannot hold all requested procedures, five a page, or all
// team members, four a page. With 12 procedures and 6 members, page 1 gives 12 > 5, page 2 gives
// 12 > 10, and page 3 gives neither 12 > 15 nor 6 > 12, so three pages come out.
bool TFichaTissSADT_03_00_01::faltaPagina() const
{
    const size_t p = size_t(pageNumber());
    return guia_.solicitadas().size() > p * 5 || guia_.equipe().size() > p * 4;
}

void TFichaTissSADT_03_00_01::w_RodapeBeforePrint()
{
    using namespace WS_UNIDADE;
    // Positional again: the nullptr keeps the place of a total for which this layout has no label,
    // so that gases and the grand total stay in their own slots.
    PreencheTotaisGuiaSADT({w_Hon, w_Tax, w_Mat, w_OPME, w_Med, nullptr, w_Gases, w_TotalGeral}, guia_, corrida_, pageNumber());
    // The team rows of this page; a page without any shows the company's state in row 1.
    const auto& equipe = guia_.equipe();
    // Index of the first member on this page: 0 on page 1, 4 on page 2. The max keeps a page
    // number of 0 from turning into a huge unsigned value.
    const size_t inicio = size_t(std::max(0, pageNumber() - 1)) * 4;
    for (size_t i = 0; i < 4; ++i) {
        const size_t n = inicio + i;
        // Rows past the end are blanked, not skipped, because the labels still hold the previous
        // page's text. With six members, page 2 fills two rows and clears two.
        const bool tem = n < equipe.size();
        grauPart[i]->caption = tem ? equipe[n].grau : QString();
        codOperadora[i]->caption = tem ? equipe[n].codigo : QString();
        NomeProf[i]->caption = tem ? equipe[n].nome : QString();
        w_TipoConselho[i]->caption = tem ? equipe[n].conselho : QString();
        NumConselho[i]->caption = tem ? equipe[n].numero : QString();
        UF[i]->caption = tem ? equipe[n].uf : QString();
        QRLabelCBO[i]->caption = tem ? equipe[n].cbo : QString();
    }
    // Has to follow the loop, which has just emptied this label.
    if (inicio >= equipe.size())
        UF[0]->caption = CampoGuiaSADT(*d_.Empresas, "UF");
}
