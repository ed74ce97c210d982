/*
 * Prints a multi-page guide whose header, requested procedures, performed procedures and totals
 * all come from one calculation. The constructor builds the bands and stores their labels in
 * members. At the start of a print QuickRepBeforePrint has guia_ calculate the lines and boxes and
 * fills what stays the same on all pages, and the band callbacks fill the rest by page number.
 * corrida_ follows the performed lines as they print and so links the detail band to the signature
 * boxes and totals in the footer. A filter by professional must be set before printing, because
 * the calculation reads it.
 */
#include "billing/tiss_guides/xFicha_Tiss2.h"

#include <tuple>

#include "billing/tiss_guides/xCabecalhoGuiaSADT.h"
#include "billing/tiss_guides/xCaixaGuiaSADT.h"
#include "billing/tiss_guides/xCorridaGuiaSADT.h"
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
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

const FonteGuiaSADT kFonte{QStringLiteral("Arial"), 5, 6.5};
constexpr qreal kLargura = 270;   // A4 landscape less 15 mm left and 12 mm right
constexpr qreal kLinha = 4.23;

}  // namespace WS_UNIDADE
}  // namespace

TFicha_Tiss2::TFicha_Tiss2(TDados& d) : d_(d), guia_(d, LayoutSADT::Antigo)
{
    using namespace WS_UNIDADE;
    PaginaGuiaSADT(*this, report::Margins{15, 8, 12, 10});
    // The order matters: CPS2 and CPS3 are plain pointers taken by position, items first and
    // materials second, to objects that dados_ holds.
    dados_.push_back(ItensGuiaSADT(d, LayoutSADT::Antigo));
    dados_.push_back(MateriaisGuiaSADT(d));
    CPS2 = dados_[0].get();
    CPS3 = dados_[1].get();

    // The band heights decide how many performed lines fit on a page. Header, column header and
    // its two children take 58.21 + 5.03 + 19.84 + 48.15 = 131.23 and the footer 39.42. An A4
    // landscape page less the margins of 8 and 10 is 192 high, which leaves 21.35, or five lines
    // of 4.23 with 0.2 to spare. Making any of these bands taller can cost a line per page.
    auto* QRBand3 = addBand(report::BandType::PageHeader, 58.21);
    constroiCabecalho(*QRBand3);
    auto* QRBand1 = addBand(report::BandType::ColumnHeader, 5.03);
    // The requested lines hang from the column header as a child band, and the contractor's data
    // hang from that child, so the three print in this order above the lines.
    auto* ChildBand1 = QRBand1->addChild(19.84);
    constroiSolicitados(*QRBand1, *ChildBand1);
    auto* ChildBand2 = ChildBand1->addChild(48.15);
    constroiExecutante(*ChildBand2);
    // Takes no height; the rows come from the two sub-detail bands added after it.
    addBand(report::BandType::Detail, 0);
    SubDetServ = addSubDetail(kLinha);
    SubDetServ->printIfEmpty = false;
    constroiLinha(*SubDetServ);
    // Ties the band to corrida_, whose atual() then gives the index in guia_.linhas() that the
    // callbacks below use.
    LigaCorridaGuiaSADT(*SubDetServ, corrida_);
    SubDetServ->beforePrint = [this](report::Band&, bool& imprime) { SubDetServBeforePrint(imprime); };
    // Lines suppressed by SubDetServBeforePrint arrive here with impresso false and are not
    // recorded as printed.
    SubDetServ->afterPrint = [this](report::Band&, bool impresso) {
        if (impresso)
            SubDetServAfterPrint();
    };
    // Pages without lines for the requested procedures the lines' pages do not hold.
    auto* paginas = addSubDetail(0.1);
    paginas->printIfEmpty = false;
    paginas->forceNewPage = true;
    // Asks for another page while the requests outnumber five for each page so far. With 12
    // requests, page 1 (12 > 5) and page 2 (12 > 10) each call for one more, and page 3 (12 > 15)
    // ends it. If the performed lines already reached page 3, none is added. The forced page break
    // is what raises pageNumber and brings the loop to an end.
    paginas->needData = [this](report::SubDetailBand&) {
        return guia_.solicitadas().size() > size_t(pageNumber()) * 5;
    };
    auto* w_Rodape = addBand(report::BandType::PageFooter, 39.42);
    constroiRodape(*w_Rodape);

    // Runs once per print, ahead of the band callbacks, which read what it calculates.
    beforePrint = [this](report::Report&, bool&) { QuickRepBeforePrint(); };
    QRBand3->beforePrint = [this](report::Band&, bool&) { QRBand3BeforePrint(); };
    ChildBand1->beforePrint = [this](report::Band&, bool&) { ChildBand1BeforePrint(); };
    ChildBand2->beforePrint = [this](report::Band&, bool&) { ChildBand2BeforePrint(); };
    w_Rodape->beforePrint = [this](report::Band&, bool&) { w_RodapeBeforePrint(); };
}

TFicha_Tiss2::~TFicha_Tiss2() = default;

void TFicha_Tiss2::filtraProfissional(int medico)
{
    // CPS2 and medicoFiltro_ go together, since the calculation is later given both. Call this
    // before printing; lines already calculated do not follow a later change.
    FiltraProfissionalGuiaSADT(*CPS2, medicoFiltro_, medico);
}

void TFicha_Tiss2::todosProfissionais()
{
    // An empty optional stands for no filter, so no doctor code has to be reserved for that
    // meaning.
    FiltraProfissionalGuiaSADT(*CPS2, medicoFiltro_, std::nullopt);
}

void TFicha_Tiss2::constroiCabecalho(report::Band& b)
{
    using namespace WS_UNIDADE;
    LogoConvenio = b.add<report::Picture>(QRectF(0, 0, 30, 9));
    // Logos come in differing proportions; keeping the ratio fits them into the space without
    // distortion.
    LogoConvenio->stretch = LogoConvenio->keepRatio = true;
    auto* t1 = b.addLabel({45, 0.5, 180, 4.5}, QStringLiteral("GUIA DE SERVIÇO PROFISSIONAL"));
    auto* t2 = b.addLabel({45, 5, 180, 4.5}, QStringLiteral("/ SERVIÇO AUXILIAR DE DIAGNÓSTICO E TERAPIA - SP/SADT"));
    for (auto* t : {t1, t2}) {
        t->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
        t->alignment = Qt::AlignHCenter;
    }
    LogoEmpresa = b.add<report::Picture>(QRectF(225, 0, 28, 9));
    LogoEmpresa->stretch = LogoEmpresa->keepRatio = true;
    LegendaGuiaSADT(b, {254, 0, 8, 3}, QStringLiteral("C.P.S."), kFonte);
    w_CodigoCPS = TextoGuiaSADT(b, {240, 3, 30, 3.5}, kFonte);
    w_CodigoCPS->alignment = Qt::AlignRight;

    // A row of boxes is 7 high. With a section title after it, the next row comes 10.2 lower (10
    // to 20.2), leaving 0.3 before the title and 2.9 for it; without a title the step is 7.3 (30.4
    // to 37.7). The last row ends at 47.9 + 7 = 54.9, inside the band's 58.21.
    const qreal y1 = 10;
    w_ANS = CaixaGuiaSADT(b, {0, y1, 35, 7}, QStringLiteral("1- Registro ANS"), kFonte);
    w_Guia = CaixaGuiaSADT(b, {36, y1, 52, 7}, QStringLiteral("2- Nº"), kFonte);
    w_GuiaPrincipal = CaixaGuiaSADT(b, {89, y1, 45, 7}, QStringLiteral("3-Nº Guia Principal"), kFonte);
    w_DataAutoriza = CaixaGuiaSADT(b, {135, y1, 30, 7}, QStringLiteral("4 -Data Autorização"), kFonte);
    w_Senha = CaixaGuiaSADT(b, {166, y1, 36, 7}, QStringLiteral("5 -Senha"), kFonte);
    w_ValidadeSenha = CaixaGuiaSADT(b, {203, y1, 33, 7}, QStringLiteral("6 -Data de Validade da Senha"), kFonte);
    w_Emissao = CaixaGuiaSADT(b, {237, y1, 33, 7}, QStringLiteral("7 -Data de Emissão da Guia"), kFonte);
    SecaoGuiaSADT(b, 17.3, kLargura, QStringLiteral("Dados do beneficiário"));
    const qreal y2 = 20.2;
    w_Matricula = CaixaGuiaSADT(b, {0, y2, 55, 7}, QStringLiteral("8 -Número da Carteira"), kFonte);
    w_Plano = CaixaGuiaSADT(b, {56, y2, 50, 7}, QStringLiteral("9 -Plano"), kFonte);
    w_ValidadeCarteira = CaixaGuiaSADT(b, {107, y2, 28, 7}, QStringLiteral("10 -Validade da Carteira"), kFonte);
    w_Nome = CaixaGuiaSADT(b, {136, y2, 92, 7}, QStringLiteral("11 -Nome"), kFonte);
    w_Cartao = CaixaGuiaSADT(b, {229, y2, 41, 7}, QStringLiteral("12 -Nº do Cartão Nacional de Saúde"), kFonte);
    SecaoGuiaSADT(b, 27.5, kLargura, QStringLiteral("Dados do Contratado Solicitante"));
    const qreal y3 = 30.4;
    w_CNPJSol = CaixaGuiaSADT(b, {0, y3, 55, 7}, QStringLiteral("13 -Código na Operadora / CNPJ / CPF"), kFonte);
    w_RazaoSocialSol = CaixaGuiaSADT(b, {56, y3, 170, 7}, QStringLiteral("14 -Nome do Contratado"), kFonte);
    w_CNESSol = CaixaGuiaSADT(b, {227, y3, 43, 7}, QStringLiteral("15 - Código CNES"), kFonte);
    const qreal y4 = 37.7;
    w_MedicoSolicita = CaixaGuiaSADT(b, {0, y4, 100, 7}, QStringLiteral("16 - Nome do Profissional Solicitante"), kFonte);
    w_TipoConselhoSol = CaixaGuiaSADT(b, {101, y4, 60, 7}, QStringLiteral("17 - Conselho Profissional"), kFonte);
    w_CremebSol = CaixaGuiaSADT(b, {162, y4, 35, 7}, QStringLiteral("18 - Número no Conselho"), kFonte);
    w_UFSol = CaixaGuiaSADT(b, {198, y4, 14, 7}, QStringLiteral("19 -UF"), kFonte);
    w_CBOSol = CaixaGuiaSADT(b, {213, y4, 57, 7}, QStringLiteral("20 -Código CBOS"), kFonte);
    SecaoGuiaSADT(b, 45, kLargura, QStringLiteral("Dados da Solicitação / Procedimentos e Exames Solicitados"));
    const qreal y5 = 47.9;
    w_DataSolicitacao = CaixaGuiaSADT(b, {0, y5, 34, 7}, QStringLiteral("21 -Data/Hora da Solicitação"), kFonte);
    w_tipo = CaixaGuiaSADT(b, {35, y5, 48, 7}, QStringLiteral("22 -Carácter da Solicitação"), kFonte);
    // Printed inside box 22, to the right of the value. The box starts at 35 and this text at 45,
    // so the value has to stay within a width of 10.
    LegendaGuiaSADT(b, {45, y5 + 3.2, 38, 3}, QStringLiteral("E-Eletiva   U-Urgência/Emergência"), kFonte);
    w_CidCodigo = CaixaGuiaSADT(b, {84, y5, 20, 7}, QStringLiteral("23 - Cid 10"), kFonte);
    w_CID = CaixaGuiaSADT(b, {105, y5, 165, 7},
                          QStringLiteral("24 -Indicação Clinica (obrigatório se pequena cirurgia, terapia, consulta "
                                         "referenciada e alto custo)"),
                          kFonte);
}

void TFicha_Tiss2::constroiSolicitados(report::Band& cabecalho, report::Band& linhas)
{
    using namespace WS_UNIDADE;
    // The captions go in the column header and the lines in its child band, so the x positions in
    // both must be kept in step.
    LegendaGuiaSADT(cabecalho, {0, 1.5, 20, 3}, QStringLiteral("25-Tabela"), kFonte);
    LegendaGuiaSADT(cabecalho, {20, 1.5, 35, 3}, QStringLiteral("26-Codigo do Procedimento"), kFonte);
    LegendaGuiaSADT(cabecalho, {57, 1.5, 160, 3}, QStringLiteral("27 - Descrição"), kFonte);
    LegendaGuiaSADT(cabecalho, {218, 1.5, 26, 3}, QStringLiteral("28 - Quant. Sol."), kFonte);
    LegendaGuiaSADT(cabecalho, {244, 1.5, 26, 3}, QStringLiteral("29 -Quant Autoriz"), kFonte);
    // Five lines is also the number per page that the extra-page test in the constructor counts
    // with, so the two must change together. The last line starts at 0.6 + 4 * 3.8 = 15.8 and ends
    // at 19.4, within the band's 19.84.
    for (size_t i = 0; i < 5; ++i) {
        const qreal y = 0.6 + qreal(i) * 3.8;
        // The printed numbers are 1 to 5 on each page, as the labels are built once and not
        // renumbered.
        LegendaGuiaSADT(linhas, {0, y, 4, 3.6}, QString::number(i + 1) + QStringLiteral("-"), kFonte);
        w_tabela[i] = TextoGuiaSADT(linhas, {4, y, 16, 3.6}, kFonte);
        cod[i] = TextoGuiaSADT(linhas, {20, y, 35, 3.6}, kFonte);
        cod[i]->alignment = Qt::AlignRight;
        proc[i] = TextoGuiaSADT(linhas, {57, y, 160, 3.6}, kFonte);
        qtde[i] = TextoGuiaSADT(linhas, {218, y, 24, 3.6}, kFonte);
        qtde[i]->alignment = Qt::AlignRight;
        aut[i] = TextoGuiaSADT(linhas, {244, y, 24, 3.6}, kFonte);
        aut[i]->alignment = Qt::AlignRight;
    }
}

void TFicha_Tiss2::constroiExecutante(report::Band& b)
{
    using namespace WS_UNIDADE;
    SecaoGuiaSADT(b, 0, kLargura, QStringLiteral("Dados do Contratado Executante"));
    w_CNPJ = CaixaGuiaSADT(b, {0, 2.9, 55, 7}, QStringLiteral("30 - Código na Operadora / CNPJ / CPF"), kFonte);
    w_ProfExecutante = CaixaGuiaSADT(b, {56, 2.9, 190, 7}, QStringLiteral("31 - Nome do Contratado"), kFonte);
    // Kept in a member although its value does not depend on the attendance: it comes from the
    // configuration file at print time.
    QRLabel106 = CaixaGuiaSADT(b, {247, 2.9, 23, 7}, QStringLiteral("32-T.L."), kFonte);
    const qreal y2 = 10.2;
    w_Endereco = CaixaGuiaSADT(b, {0, y2, 110, 7}, QStringLiteral("33-34-35-Logradouro - Número - Complemento"), kFonte);
    w_Municipio = CaixaGuiaSADT(b, {111, y2, 60, 7}, QStringLiteral("36 - Município"), kFonte);
    w_UF = CaixaGuiaSADT(b, {172, y2, 12, 7}, QStringLiteral("37 - UF"), kFonte);
    w_IBGE = CaixaGuiaSADT(b, {185, y2, 25, 7}, QStringLiteral("38 - Cód. IBGE"), kFonte);
    w_CEP = CaixaGuiaSADT(b, {211, y2, 25, 7}, QStringLiteral("39 - CEP"), kFonte);
    w_CNES = CaixaGuiaSADT(b, {237, y2, 33, 7}, QStringLiteral("40- Código CNES"), kFonte);
    const qreal y3 = 17.5;
    w_CPF = CaixaGuiaSADT(b, {0, y3, 45, 7}, QStringLiteral("40a - Código na Operadora / CPF do exec. complementar"), kFonte);
    w_Medico = CaixaGuiaSADT(b, {46, y3, 95, 7}, QStringLiteral("41-Nome do Profissional Executante/Complementar"), kFonte);
    w_TipoConselho = CaixaGuiaSADT(b, {142, y3, 28, 7}, QStringLiteral("42 - Conselho Profissional "), kFonte);
    w_CREMEB = CaixaGuiaSADT(b, {171, y3, 27, 7}, QStringLiteral("43 - Número Conselho"), kFonte);
    w_UFCREMEB = CaixaGuiaSADT(b, {199, y3, 11, 7}, QStringLiteral("44 - UF"), kFonte);
    w_CBOS = CaixaGuiaSADT(b, {211, y3, 24, 7}, QStringLiteral("45 - Código CBO S"), kFonte);
    w_Grau = CaixaGuiaSADT(b, {236, y3, 34, 7}, QStringLiteral(" 45a - Grau de Participação"), kFonte);
    SecaoGuiaSADT(b, 24.8, kLargura, QStringLiteral("Dados do Atendimento "));
    const qreal y4 = 27.7;
    w_TipoAtendimento = CaixaGuiaSADT(b, {0, y4, 120, 7}, QStringLiteral("46-Tipo Atendimento"), kFonte);
    auto* legenda1 = LegendaGuiaSADT(b, {8, y4 + 2.6, 112, 2.2},
                                     QStringLiteral(" 01 - Remoção  02 - Pequena Cirurgia  03 - Terapias       04 - Consulta       "
                                                    "05- Exame       06-Atendimento Domiciliar"),
                                     kFonte);
    auto* legenda2 = LegendaGuiaSADT(b, {8, y4 + 4.7, 112, 2.2},
                                     QStringLiteral(" 07- SADT Internado       08 - Quimioterapia       09-Radioterapia       "
                                                    "10-TRS-Terapia Renal Substitutiva"),
                                     kFonte);
    // A smaller size, because each legend has to share the box with its value and fit on one line.
    for (auto* l : {legenda1, legenda2})
        l->font = report::font(QStringLiteral("Arial"), 4);
    w_Acidente = CaixaGuiaSADT(b, {121, y4, 70, 7}, QStringLiteral("47-Indicação de Acidente"), kFonte);
    auto* legenda3 = LegendaGuiaSADT(b, {128, y4 + 3.5, 63, 2.2},
                                     QStringLiteral("0 - Acidente ou doença relacionado ao trabalho  1 - Trânsito   2 - Outros "),
                                     kFonte);
    w_Motivo = CaixaGuiaSADT(b, {192, y4, 78, 7}, QStringLiteral("48-Tipo de Saída"), kFonte);
    auto* legenda4 = LegendaGuiaSADT(b, {198, y4 + 3.5, 72, 2.2},
                                     QStringLiteral("1-Retorno    2-Retorno SADT    3-Referência    4-Internação    5-Alta    "
                                                    "6-Óbito"),
                                     kFonte);
    for (auto* l : {legenda3, legenda4})
        l->font = report::font(QStringLiteral("Arial"), 4);
    SecaoGuiaSADT(b, 35, kLargura, QStringLiteral("Consulta Referência"));
    w_TipoDoenca = CaixaGuiaSADT(b, {0, 37.9, 60, 5.8}, QStringLiteral("49 -Tipo de Doença"), kFonte);
    LegendaGuiaSADT(b, {20, 40.7, 40, 2.8}, QStringLiteral(" A-Aguda  C-Crônica"), kFonte);
    w_TempoDoenca = CaixaGuiaSADT(b, {61, 37.9, 60, 5.8}, QStringLiteral("50 -Tempo de Doença"), kFonte);
    LegendaGuiaSADT(b, {85, 40.7, 36, 2.8}, QStringLiteral(" A-Anos  M-Meses D-Dias"), kFonte);
    SecaoGuiaSADT(b, 43.9, kLargura, QStringLiteral("Procedimentos e Exames realizados"));
    // Captions for the columns laid out in constroiLinha. There are twelve here against thirteen
    // columns there: the narrow column at 27, between the start and end times, has no caption.
    // Moving a column means changing both tables.
    const struct {
        qreal x, w;
        const char* legenda;
    } colunas[] = {
        {0, 18, "51-Data"},      {18, 10, "52-Inicio"},  {32, 12, "53-Final"},   {44, 10, "54-Tabela"},
        {54, 24, "55-Código"},   {78, 95, "56-Descrição do Procedimento"},       {173, 10, "57-Qtde"},
        {183, 9, "58-Via"},      {192, 9, "59-Tec."},    {201, 19, "60%-Red/Acresc"},
        {220, 25, "61-Valor Unitário R$"},                {245, 25, "62-Valor Total R$"},
    };
    // The captions end at 46.3 + 1.8 = 48.1, just inside the band's 48.15, so the first line
    // follows directly beneath them.
    for (const auto& c : colunas)
        LegendaGuiaSADT(b, {c.x, 46.3, c.w, 1.8}, QString::fromUtf8(c.legenda), kFonte)->font =
            report::font(QStringLiteral("Arial"), 4.5);
}

void TFicha_Tiss2::constroiLinha(report::Band& b)
{
    using namespace WS_UNIDADE;
    static const ColunasLinhaSADT colunas{{{0, 18}, {18, 9}, {27, 4}, {32, 12}, {44, 10}, {54, 24}, {78, 95},
                                            {173, 10}, {183, 9}, {192, 9}, {201, 19}, {220, 24}, {245, 24}}};
    // The labels come back as one sequence, which tuple_cat turns into a tuple that std::tie can
    // be assigned from. The members must stand in the order of the columns above. They are all
    // labels, so swapping two would still compile and would print values in the wrong columns.
    const auto l = ConstroiLinhaGuiaSADT(b, kFonte, colunas);
    std::tie(QRDBText27, QRDBText25, QRLabel110, QRDBText26, w_Tabela, w_CodAmb, w_Nome56, QRDBText29, QRDBText16, QRDBText13,
             w_acrescimo, w_Unitario1, w_Valor) = std::tuple_cat(l);
}

void TFicha_Tiss2::constroiRodape(report::Band& b)
{
    using namespace WS_UNIDADE;
    CaixaGuiaSADT(b, {0, 0, kLargura, 9.2}, QStringLiteral("63-Data e Assinatura de Procedimentos em Série"), kFonte);
    // Fills the ten places column by column, two to a column. Both divisions are done on integers
    // before the conversion: i = 3 gives column 1 and row 1, so x = 54.5 and y = 6. Converting i
    // first would spread the labels diagonally.
    for (size_t i = 0; i < 10; ++i) {
        const qreal x = 1 + qreal(i / 2) * 53.5;
        const qreal y = 2.9 + qreal(i % 2) * 3.1;
        ProcSerie[i] = TextoGuiaSADT(b, {x, y, 53, 3.1}, kFonte);
    }
    w_Observacao = CaixaGuiaSADT(b, {0, 9.5, kLargura, 6}, QStringLiteral("64-Observação"), kFonte);
    const char* totais[] = {"65-Total de Procedimentos R$", "66-Total Taxas e Aluguéis R$", "67-Total de Materiais R$",
                            "68-Total de Medicamentos R$",  "69-Total Diárias R$",          "70-Total Gases Medicinais R$",
                            "71-Total Geral da Guia R$"};
    // Holds the addresses of the member pointers so that the loop can store each new box in its
    // member. It pairs with totais by index, so the two lists must keep the same order.
    std::array<report::Label**, 7> alvos{&w_Hon, &w_Tax, &w_Mat, &w_Med, &w_Diarias, &w_Gases, &w_TotalGeral};
    // Seven boxes at a pitch of 38.6 end at 6 * 38.6 + 38.2 = 269.8, which just fits the width of
    // 270.
    for (size_t i = 0; i < 7; ++i) {
        *alvos[i] = CaixaGuiaSADT(b, {qreal(i) * 38.6, 15.8, 38.2, 6.5}, QString::fromUtf8(totais[i]), kFonte);
        (*alvos[i])->alignment = Qt::AlignHCenter;
    }
    CaixaGuiaSADT(b, {0, 22.6, 67, 12.6}, QStringLiteral("86-Data e Assinatura do Solicitante"), kFonte);
    QRLabel108 = TextoGuiaSADT(b, {1, 25.6, 40, 3.2}, kFonte);
    CaixaGuiaSADT(b, {67.5, 22.6, 67, 12.6}, QStringLiteral("87-Data e Assinatura do Responsavel pela Autorização"), kFonte);
    QRLabel107 = TextoGuiaSADT(b, {68.5, 25.6, 40, 3.2}, kFonte);
    CaixaGuiaSADT(b, {135, 22.6, 67, 12.6}, QStringLiteral("88-Data e Assinatura do Beneficiário ou Responsável"), kFonte);
    w_DataBeneficiario = TextoGuiaSADT(b, {136, 25.6, 40, 3.2}, kFonte);
    CaixaGuiaSADT(b, {202.5, 22.6, 67.5, 12.6}, QStringLiteral("89-Data e Assinatura do Prestador Executante"), kFonte);
    w_DataExecutante = TextoGuiaSADT(b, {203.5, 25.6, 20, 3.2}, kFonte);
    w_Usuario = TextoGuiaSADT(b, {224, 25.6, 45, 3.2}, kFonte);
    w_Usuario->font = report::font(kFonte.familiaValor, kFonte.corpoValor, report::Italic);
    w_RazaoExecutante = TextoGuiaSADT(b, {203.5, 29, 66, 3.2}, kFonte);
    LegendaGuiaSADT(b, {252, 35.8, 8, 3}, QStringLiteral("Pág:"), kFonte);
    // The report supplies this number as each page prints, so no callback sets it.
    auto* pagina = b.add<report::SystemData>(QRectF(260, 35.8, 4, 3), report::SystemKind::PageNumber);
    pagina->font = report::font(QStringLiteral("Arial"), 5);
    pagina->alignment = Qt::AlignRight;
    TotalPaginas = LegendaGuiaSADT(b, {264, 35.8, 6, 3}, QStringLiteral("/"), kFonte);
}

void TFicha_Tiss2::QuickRepBeforePrint()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& empresa = *d_.Empresas;
    // Must come before any field is read: cps and empresa refer to the shared data sets, and the
    // captions below take whatever record those stand on.
    PosicionaGuiaSADT(d_);
    ExibirCodNomeTUSS = false;
    // Forgets the lines of an earlier print, so that a second print from the same object starts
    // again at the first line.
    corrida_.reinicia();
    // The boxes, the plan type and the lines read from here on are results of this call, so
    // nothing may use them earlier. It also takes medicoFiltro_, which brings the chosen
    // professional into the calculation.
    guia_.calcula(*CPS2, *CPS3, nullptr, w_MedResp, medicoFiltro_, Glosa);
    const CaixasSADT& c = guia_.caixas();
    const int tipo = guia_.tipoConvenio();
    LogosGuiaSADT(d_, c, *LogoConvenio, *LogoEmpresa);
    // Filled by position, so the labels must stay in the order the structure declares them.
    PreencheComunsGuiaSADT({w_CodigoCPS, w_ANS, w_DataAutoriza, w_Senha, w_ValidadeSenha, w_Matricula, w_ValidadeCarteira, w_Nome,
                            w_Cartao, w_CremebSol, w_UFSol, w_DataSolicitacao, w_CNES, w_TipoAtendimento, w_Acidente, w_CNPJ,
                            w_ProfExecutante, w_Observacao, QRLabel107, w_DataBeneficiario, w_DataExecutante, w_Usuario, ProcSerie},
                           d_, c);
    // Box 3: the Bradesco plans show the password there, or nothing since 2010.
    QString bradesco2010;
    BuscaParametro(QStringLiteral("Bradesco2010"), bradesco2010);
    const bool bradesco = tipo == 2 || tipo == 18;
    // Set on each print, so a box hidden for one plan returns for the next. Types 2 and 18 hide it
    // when the parameter is S in either case, with or without blanks; an empty or other value
    // keeps it. Type 18 with N shows AUTORIZA, while type 5 shows A_GUIA whatever the parameter
    // says.
    w_GuiaPrincipal->enabled = !(bradesco && bradesco2010.trimmed().toUpper() == QLatin1String("S"));
    w_GuiaPrincipal->caption = bradesco ? CampoGuiaSADT(cps, "AUTORIZA") : CampoGuiaSADT(cps, "A_GUIA");
    QString emissao;
    BuscaParametro(QStringLiteral("DataEmissaoSADTFatura"), emissao);
    // A value other than S, the empty one included, selects the billing date field A_DATAFAT.
    w_Emissao->caption = DataGuiaSADT(cps, emissao.trimmed().toUpper() == QLatin1String("S") ? "A_DATA" : "A_DATAFAT");
    w_Plano->caption = c.plano;
    w_tipo->caption = c.carater;
    w_CidCodigo->caption = CampoGuiaSADT(cps, "A_CID");
    // The default appears twice because there are two ways to lack a value: no configuration
    // object at all, or one without this key.
    QRLabel106->caption = IniConfig ? IniConfig->readString(QStringLiteral("xml"), QStringLiteral("logradouro"), QStringLiteral("081"))
                                    : QStringLiteral("081");
    w_Endereco->caption = CampoGuiaSADT(empresa, "ENDERECO");
    w_Municipio->caption = CampoGuiaSADT(empresa, "CIDADE");
    w_UF->caption = CampoGuiaSADT(empresa, "UF");
    w_IBGE->caption = CampoGuiaSADT(empresa, "CIDADEIBGE");
    w_CEP->caption = CampoGuiaSADT(empresa, "CEP");
    w_CPF->caption = c.execCodigo;
    w_Medico->caption = c.execNome;
    w_TipoConselho->caption = c.execConselho;
    w_CREMEB->caption = c.execNumero;
    w_UFCREMEB->caption = c.execUF;
    w_CBOS->caption = c.execCBO;
    w_Motivo->caption = c.tipoSaida;
    w_TipoDoenca->caption = CampoGuiaSADT(cps, "TIPODOENCA");
    // The number and its unit share box 50: 5 and A print as 5/A, to be read with the legend
    // beside it.
    w_TempoDoenca->caption = CampoGuiaSADT(cps, "TEMPODOENCA") + QStringLiteral("/") + CampoGuiaSADT(cps, "TEMPODOENCAUND");
    QRLabel108->caption = c.dataSolicitante;
    w_RazaoExecutante->caption = CampoGuiaSADT(empresa, "RAZAOSOCIAL");
}

void TFicha_Tiss2::QRBand3BeforePrint()
{
    // Filled for each page and not once per print, because the contents depend on the page number.
    PreencheSolicitanteGuiaSADT({w_Guia, w_CNPJSol, w_RazaoSocialSol, w_MedicoSolicita, w_TipoConselhoSol, w_CBOSol, w_CID},
                                guia_.caixas(), pageNumber());
    w_CNESSol->caption = guia_.caixas().cnesSolicitante;
}

void TFicha_Tiss2::ChildBand1BeforePrint()
{
    // Runs as each page begins and passes its number. By the constructor's count of five per page,
    // page 2 is the place for requests 6 to 10.
    PreencheSolicitadasGuiaSADT(guia_, pageNumber(), w_tabela, cod, proc, qtde, aut);
}

void TFicha_Tiss2::ChildBand2BeforePrint()
{
    // Box 45a: the item the lines stand on when the page begins (the first on page 1).
    const auto& linhas = guia_.linhas();
    const int n = corrida_.atual() >= 0 ? corrida_.atual() : std::min(corrida_.seguinte(), int(linhas.size()) - 1);
    const bool tem = n >= 0 && n < int(linhas.size());
    // Trimming removes the joining blank when either the code or the description is empty. Without
    // a line the caption is cleared, so the previous page's text does not stay.
    w_Grau->caption = tem ? (linhas[size_t(n)].grau + QLatin1Char(' ') + linhas[size_t(n)].grauDescricao).trimmed() : QString();
}

void TFicha_Tiss2::SubDetServBeforePrint(bool& imprime)
{
    // A negative index means there is no current line; it has to be tested before the index is
    // converted to size_t below.
    if (corrida_.atual() < 0) {
        imprime = false;
        return;
    }
    const LinhaExecucaoSADT& l = guia_.linhas()[size_t(corrida_.atual())];
    // A line can be part of the calculation and still be marked as not printed. It then takes no
    // room, and the after-print callback skips it.
    if (!l.imprime) {
        imprime = false;
        return;
    }
    // Twelve labels in a fixed order. QRLabel110, the narrow column between the two times, is left
    // out because it has no value of its own in the line.
    PreencheLinhaGuiaSADT({QRDBText27, QRDBText25, QRDBText26, w_Tabela, w_CodAmb, w_Nome56, QRDBText29, QRDBText16, QRDBText13,
                           w_acrescimo, w_Unitario1, w_Valor},
                          l);
}

void TFicha_Tiss2::SubDetServAfterPrint()
{
    // Records the line under the page it came out on and passes the signature labels along, so
    // both are up to date when this page's footer prints.
    corrida_.impressa(pageNumber(), ProcSerie);
}

void TFicha_Tiss2::w_RodapeBeforePrint()
{
    using namespace WS_UNIDADE;
    // Runs when the footer is due, with corrida_ already holding the lines printed so far. The
    // null in fourth place stands for a total that has no box on this layout: the structure has
    // eight places and constroiRodape creates seven boxes. Removing it would shift the medicines
    // and all later totals by one.
    PreencheTotaisGuiaSADT({w_Hon, w_Tax, w_Mat, nullptr, w_Med, w_Diarias, w_Gases, w_TotalGeral}, guia_, corrida_, pageNumber());
}
