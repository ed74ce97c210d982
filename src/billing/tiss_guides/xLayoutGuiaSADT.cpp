/*
 * Describes the two layouts of the SP/SADT guide as data: band heights, row cells, and a flat list
 * of boxes with their place, caption, target label and source. Small builders make a box, and da()
 * or calculada() wrap it to say where its value comes from. Each layout function fills one
 * LayoutGuiaSADT, adding boxes band by band, and the accessor at the end builds both once and
 * returns the one requested. Measures are in millimetres from the top left of the band a box
 * belongs to, so moving one box never shifts the others.
 */
#include "billing/tiss_guides/xLayoutGuiaSADT.h"

#include "platform/report/Fonts.h"

namespace {
namespace WS_UNIDADE {

using R = RotulosGuiaSADT;
using B = BandaSADT;
using Rotulo = report::Label* RotulosGuiaSADT::*;

// A box starts with no source. Without a rotulo it is just a frame with its caption, as for the
// signatures; with one but no da() or calculada() around it, its text has to be set through that
// member.
CaixaSADT caixa(B banda, const QRectF& r, const char* legenda, Rotulo rotulo = nullptr, Qt::Alignment alinhamento = {})
{
    return {banda, TipoCaixaSADT::Caixa, r, legenda, rotulo, alinhamento, 0, report::Regular, OrigemSADT::Nenhuma, nullptr};
}

// The legend is null, so this is a bare value, used to put dates and names inside a frame that was
// added as a separate box.
CaixaSADT texto(B banda, const QRectF& r, Rotulo rotulo, Qt::Alignment alinhamento = {}, int estilo = report::Regular)
{
    return {banda, TipoCaixaSADT::Texto, r, nullptr, rotulo, alinhamento, 0, estilo, OrigemSADT::Nenhuma, nullptr};
}

// A corpo of 0 means that no size of its own is asked for; the crowded legends of the older layout
// pass 4 or 4.5.
CaixaSADT legenda(B banda, const QRectF& r, const char* t, qreal corpo = 0)
{
    return {banda, TipoCaixaSADT::Legenda, r, t, nullptr, {}, corpo, report::Regular, OrigemSADT::Nenhuma, nullptr};
}

// Only the top is given. Left, width and height stay 0, so the rectangle cannot be used as the
// title's real extent.
CaixaSADT secao(B banda, qreal y, const char* titulo)
{
    return {banda, TipoCaixaSADT::Secao, {0, y, 0, 0}, titulo, nullptr, {}, 0, report::Regular, OrigemSADT::Nenhuma, nullptr};
}

// Takes the box by value and returns the changed copy, which lets it wrap any builder inside an
// initializer list. campo is kept as a bare pointer, so it must be a literal or something that
// lives as long as the layout.
CaixaSADT da(CaixaSADT c, OrigemSADT origem, const char* campo)
{
    c.origem = origem;
    c.campo = campo;
    return c;
}

// The box shows what the computation gave it.
CaixaSADT calculada(CaixaSADT c, QString CaixasSADT::*valor)
{
    // The source and the member pointer go together: the origin says that the value is computed,
    // the pointer says which result of CaixasSADT to show. campo stays null.
    c.origem = OrigemSADT::Calculo;
    c.calculado = valor;
    return c;
}

using K = CaixasSADT;
// kAtendimento and kData are separate origins: the date columns, such as SOLDATA and A_DATAFAT,
// are listed under kData, while texts such as MATRICULA use kAtendimento. A new date box should
// follow that split.
constexpr auto kAtendimento = OrigemSADT::Atendimento;
constexpr auto kData = OrigemSADT::DataDoAtendimento;
constexpr auto kConvenio = OrigemSADT::Convenio;
constexpr auto kPaciente = OrigemSADT::Paciente;
constexpr auto kEmpresa = OrigemSADT::Empresa;
constexpr auto kUsuario = OrigemSADT::Usuario;

// The seven totals of the footer side by side: left step, top, width and height.
void totais(std::vector<CaixaSADT>& c, const std::array<std::pair<const char*, Rotulo>, 7>& caixas, qreal passo, qreal y,
            qreal largura, qreal altura, Qt::Alignment alinhamento)
{
    // The last box has to end inside the page width: 6 x 39.6 + 39.2 = 276.8 of 277 in one layout,
    // 6 x 38.6 + 38.2 = 269.8 of 270 in the other. The array always has seven entries, so a
    // shorter list would still compile and add boxes with neither caption nor label.
    for (size_t i = 0; i < caixas.size(); ++i)
        c.push_back(caixa(B::Rodape, {qreal(i) * passo, y, largura, altura}, caixas[i].first, caixas[i].second, alinhamento));
}

// Column captions of a row, each {left, width, caption}, at one top and height.
struct Coluna {
    qreal x, largura;
    const char* legenda;
};
// N is deduced from the braced list, so a caption can be added without changing a count. The
// captions are independent of the cells of the rows below them; a column that moves must be
// changed in both places.
template <size_t N>
void colunas(std::vector<CaixaSADT>& c, B banda, qreal y, qreal altura, const Coluna (&cols)[N], qreal corpo = 0)
{
    for (const auto& col : cols)
        c.push_back(legenda(banda, {col.x, y, col.largura, altura}, col.legenda, corpo));
}

// The layout for Tiss030001, with the team rows, the principal guide number and the requester's
// signature switched on. Its rows are placed by hand, so a taller box means moving what lies under
// it and checking the band height.
LayoutGuiaSADT tiss030001()
{
    LayoutGuiaSADT l;
    l.tipo = LayoutSADT::Tiss030001;
    l.fonte = {QStringLiteral("Times New Roman"), 5.5, 7};
    l.largura = 277;   // A4 landscape less 10 mm each side
    l.margens = report::Margins{10, 4, 10, 4};
    // These five heights add up to 179.12 mm. The page is 210 mm high less 4 mm at top and bottom,
    // which leaves 202 - 179.12 = 22.88 mm for whatever else prints on it.
    l.alturaCabecalho = 71.97;
    l.alturaColunas = 3.70;
    l.alturaSolicitadas = 19.58;
    l.alturaExecutante = 28.84;
    l.alturaRodape = 55.03;
    l.reguaSolicitadas = true;
    l.linhaEmBranco = true;
    l.equipe = true;
    l.guiaPrincipalDaColuna = true;
    l.assinaturaSolicitante = true;
    l.titulo = {"GUIA DE SERVIÇO PROFISSIONAL/SERVIÇO AUXILIAR DE", "DIAGNÓSTICO E TERAPIA - SP/SADT"};
    l.caixaTitulo = {QRectF(50, 1, 177, 5), QRectF(50, 6, 177, 5)};
    l.corpoTitulo = 10;
    l.logoConvenio = {0, 0, 32, 12};
    l.logoEmpresa = {232, 0, 30, 10};
    // The 45.5 repeats y4, which is declared further down, and 2.8 drops the picture below the
    // caption of box 20. It ends at 53.3, just inside the frame's bottom at 53.5; change it
    // whenever y4 changes.
    l.imagemSolicitante = {230, 45.5 + 2.8, 30, 5};
    l.imagemExecutante = {205, 51.4, 30, 3.5};
    l.bandaPagina = B::Cabecalho;
    // Caption, page number and total adjoin each other: 262 to 268, 268 to 272 and 272 to 277, the
    // right edge of the page.
    l.legendaPagina = {262, 0, 6, 3};
    l.numeroPagina = {268, 0, 4, 3};
    l.totalPaginas = {272, 0, 5, 3};
    l.corpoPagina = 6;
    // Six cells stand under five captions, because the first two, 0 to 4 and 4 to 20, share
    // "24-Tabela". Quantities are right-aligned and end 2 mm before the next column or the edge.
    l.solicitadas = {{{0, 4}, {4, 16}, {20, 35, Qt::AlignRight}, {57, 166}, {225, 24, Qt::AlignRight}, {251, 24, Qt::AlignRight}}};
    // Thirteen cells stand under twelve captions: those at 18 and 27 both fall under "37- Hora
    // Inicial". The order is positional, so a cell inserted in the middle shifts the ones after
    // it.
    l.linha = {{{0, 18}, {18, 9}, {27, 4}, {32, 12}, {44, 10}, {54, 24}, {78, 95}, {173, 12}, {185, 10}, {195, 10}, {205, 20},
                {225, 25}, {251, 25}}};
    // Seven cells for captions 49 to 55; the first column, "48-Seq.Ref", has none.
    l.equipeCelulas = {{{12, 14}, {26, 40}, {66, 100}, {166, 16}, {182, 30}, {212, 12}, {224, 40}}};
    // Team rows start at 6, 9.6, 13.2 and 16.8, and the fourth ends at 20.3, just above box 56 at
    // 20.8. A fifth would run into that box.
    l.yEquipe = 6;
    l.passoEquipe = 3.6;
    l.alturaEquipe = 3.5;
    // With a step of 55, five cells across start at 1, 56, 111, 166 and 221, and the last ends at
    // 275 of 277. The top, 23.8, leaves 3 mm for the caption of box 56.
    l.serie = {1, 23.8, 54, 3.2};
    l.passoSerieX = 55;

    // This must stay a reference: with a copy the boxes would be added to a local list and lost on
    // return.
    auto& c = l.caixas;
    const B cab = B::Cabecalho;
    c.push_back(da(texto(cab, {237, 10, 40, 3.5}, &R::w_CodigoCPS, Qt::AlignRight), kAtendimento, "CODIGOCPS"));
    // Tops of the five box rows. Each leaves room above for a section title where there is one:
    // the first row ends at 14 + 8 = 22, the title stands at 22.5 and the next row starts at 25.5.
    // The fourth row follows the third without a title, so it is just 0.5 mm away.
    const qreal y1 = 14, y2 = 25.5, y3 = 37, y4 = 45.5, y5 = 57;
    // The guide number label w_Guia sits in box 7 here, while the older layout has it in box 2;
    // box 2 of this one uses w_NumeroPrestador. Code that fills labels by member therefore lands
    // in differently numbered boxes. Box 23, the clinical indication, is kept in w_CID.
    c.insert(c.end(), {
        da(caixa(cab, {0, y1, 38, 8}, "1- Registro ANS", &R::w_ANS), kConvenio, "ANS"),
        caixa(cab, {39, y1, 45, 8}, "2- Nº Guia no Prestador", &R::w_NumeroPrestador),
        caixa(cab, {85, y1, 45, 8}, "3-Número da Guia Principal", &R::w_GuiaPrincipal),
        da(caixa(cab, {131, y1, 30, 8}, "4 -Data Autorização", &R::w_DataAutoriza), kData, "DATAAUTORIZA"),
        da(caixa(cab, {162, y1, 40, 8}, "5 -Senha", &R::w_Senha), kAtendimento, "AUTORIZA"),
        da(caixa(cab, {203, y1, 30, 8}, "6 -Data de Validade da Senha", &R::w_ValidadeSenha), kData, "VALIDGUIA"),
        caixa(cab, {234, y1, 43, 8}, "7 -Número de Guia Atribuido pela Operadora", &R::w_Guia),
        secao(cab, 22.5, "Dados do beneficiário"),
        da(caixa(cab, {0, y2, 60, 8}, "8 -Número da Carteira", &R::w_Matricula), kAtendimento, "MATRICULA"),
        da(caixa(cab, {61, y2, 30, 8}, "9 -Validade da Carteira", &R::w_ValidadeCarteira), kData, "A_VALIDADE"),
        da(caixa(cab, {92, y2, 120, 8}, "10 -Nome", &R::w_Nome), kAtendimento, "A_NOME"),
        da(caixa(cab, {213, y2, 40, 8}, "11 - Cartão Nacional de Saúde", &R::w_Cartao), kPaciente, "CARTAO"),
        calculada(caixa(cab, {254, y2, 23, 8}, "12-Atendimento a RN", &R::QR12), &K::rn),
        secao(cab, 34, "Dados do Contratado Solicitante"),
        caixa(cab, {0, y3, 50, 8}, "13 -Código na Operadora ", &R::w_CNPJSol),
        caixa(cab, {51, y3, 226, 8}, "14 -Nome do Contratado", &R::w_RazaoSocialSol),
        caixa(cab, {0, y4, 95, 8}, "15 - Nome do Profissional Solicitante", &R::w_MedicoSolicita),
        caixa(cab, {96, y4, 25, 8}, "16 - Conselho Profissional", &R::w_TipoConselhoSol),
        da(caixa(cab, {122, y4, 35, 8}, "17- Número no Conselho", &R::w_CremebSol), kAtendimento, "SOLCREMEB"),
        da(caixa(cab, {158, y4, 14, 8}, "18 -UF", &R::w_UFSol), kAtendimento, "UFCREMEBSOL"),
        caixa(cab, {173, y4, 30, 8}, "19 -Código CBO", &R::w_CBOSol),
        caixa(cab, {204, y4, 73, 8}, "20-Assinatura do Profissional Solicitante"),
        secao(cab, 54, "Dados da Solicitação / Procedimentos e Exames Solicitados"),
        calculada(caixa(cab, {0, y5, 40, 8}, "21-caráter do Atendimento", &R::w_Tipo), &K::carater),
        da(caixa(cab, {41, y5, 35, 8}, "22-Data da Solicitação", &R::w_DataSolicitacao), kData, "SOLDATA"),
        caixa(cab, {77, y5, 200, 8}, "23 -Indicação Clinica ", &R::w_CID),
    });
    colunas(c, B::Colunas, 0.5, 3,
            {{0, 20, "24-Tabela"}, {20, 35, "25-Codigo do Procedimento"}, {55, 170, "26 - Descrição"},
             {225, 26, "27- Qtde.Solic."}, {251, 26, "28 -Qtde. Aut."}});

    const B exe = B::Executante;
    // Captions are no guide to the columns: box 34 reads PRENATAL, and box 35 reads TIPOSAIDA
    // straight from the attendance, where the older layout shows a computed text.
    c.insert(c.end(), {
        secao(exe, 0, "Dados do Contratado Executante"),
        calculada(caixa(exe, {0, 3, 60, 8}, "29 - Código na Operadora", &R::w_CNPJ), &K::codigoExecutante),
        calculada(caixa(exe, {61, 3, 170, 8}, "30- Nome do Contratado", &R::w_ProfExecutante), &K::nomeExecutante),
        da(caixa(exe, {232, 3, 45, 8}, "31- Código CNES", &R::w_CNES), kEmpresa, "CNES"),
        secao(exe, 11.5, "Dados do Atendimento "),
        da(caixa(exe, {0, 14.5, 60, 7}, "32-Tipo de Atendimento", &R::w_TipoAtendimento), kAtendimento, "TIPOATENDIMENTOTISS"),
        da(caixa(exe, {61, 14.5, 90, 7}, "33-Indicação de Acidente (acidente ou doença relacionada)", &R::w_Acidente), kAtendimento, "INDICAACIDENTE"),
        da(caixa(exe, {152, 14.5, 50, 7}, "34-Tipo de consulta", &R::w_TipoConsulta), kAtendimento, "PRENATAL"),
        da(caixa(exe, {203, 14.5, 74, 7}, "35-Motivo do Encerramento do Atendimento", &R::w_Encerramento), kAtendimento,
           "TIPOSAIDA"),
        secao(exe, 22, "Dados da Execução /Procedimentos e Exames realizados"),
    });
    // These captions close the executing band, ending at 25.2 + 3.3 = 28.5 of its 28.84 mm, so
    // that they stand directly over the rows that follow it. A taller box above would have to push
    // them and the band height along.
    colunas(c, exe, 25.2, 3.3,
            {{0, 18, "36-Data"}, {18, 14, "37- Hora Inicial"}, {32, 12, "38-Hora Final"}, {44, 10, "39-Tabela"},
             {54, 24, "40-Código Procedimento"}, {78, 95, "41-Descrição"}, {173, 12, "42-Qtde."}, {185, 10, "43-Via"},
             {195, 10, "44-Tec."}, {205, 20, "45-Fator Red./Acresc."}, {225, 26, "46-Valor Unitário R$"},
             {251, 26, "47-Valor Total R$"}});

    const B rod = B::Rodape;
    c.push_back(secao(rod, 0, "Identificação do(s) Profissionais Executante(s)"));
    // The captions end at 6, which is exactly yEquipe, where the first team row begins.
    colunas(c, rod, 3, 3,
            {{0, 12, "48-Seq.Ref"}, {12, 14, "49-Grau Part."}, {26, 40, "50-Código na Operadora/CPF"},
             {66, 100, "51-Nome do Profissional"}, {166, 16, "52-C Prof."}, {182, 30, "53-Número no Conselho"},
             {212, 12, "54-UF"}, {224, 53, "55-Código CBO"}});
    c.insert(c.end(), {
        caixa(rod, {0, 20.8, l.largura, 9.5}, "56-Data de Realização de Procedimentos em Série"),
        caixa(rod, {0, 30.5, 80, 7}, "57-Assinatura do Beneficiário ou Responsável"),
        da(caixa(rod, {81, 30.5, 196, 7}, "58-Observação / Justificativa", &R::w_Observacao), kAtendimento, "OBSCPS"),
    });
    // The list has a box for OPME and none for daily rates, whereas the older layout has the
    // opposite. w_OPME and w_Diarias each exist on one of the two forms only.
    totais(c,
           {{{"59-Total de Procedimentos R$", &R::w_Hon},
             {"60-Total Taxas e Aluguéis R$", &R::w_Tax},
             {"61-Total de Materiais R$", &R::w_Mat},
             {"62-Total de OPME R$", &R::w_OPME},
             {"63-Total de Medicamentos R$", &R::w_Med},
             {"64-Total Gases Medicinais R$", &R::w_Gases},
             {"65-Total Geral R$", &R::w_TotalGeral}}},
           39.6, 37.8, 39.2, 7, Qt::AlignRight);
    // The signature frames are added before the texts printed inside them, 3 mm below the frame's
    // top. Box 68 shares one line among the date, the user and the company: 183 to 203, 204 to 234
    // and 235 to 276, within a frame that ends at 277.
    c.insert(c.end(), {
        caixa(rod, {0, 45.2, 90, 9.6}, "66-Assinatura do Responsavel pela Autorização"),
        calculada(texto(rod, {1, 48.2, 40, 3.5}, &R::QRLabel107), &K::dataAutorizacao),
        caixa(rod, {91, 45.2, 90, 9.6}, "67- Assinatura do Beneficiário ou Responsável"),
        da(texto(rod, {92, 48.2, 40, 3.5}, &R::w_DataBeneficiario), kData, "A_DATAFAT"),
        caixa(rod, {182, 45.2, 95, 9.6}, "68- Assinatura do Contratado"),
        da(texto(rod, {183, 48.2, 20, 3.5}, &R::w_DataContratado), kData, "A_DATAFAT"),
        da(texto(rod, {204, 48.2, 30, 3.5}, &R::w_Usuario, {}, report::Italic), kUsuario, "APELIDO"),
        da(texto(rod, {235, 48.2, 41, 3.5}, &R::w_ApelidoEmpresa, {}, report::Italic), kEmpresa, "APELIDO"),
    });
    return l;
}

// The older form, narrower and with its own numbering, so a box number means nothing without its
// layout. It carries more of the executing company's address, the illness boxes and the printed
// code legends, and has no team rows.
LayoutGuiaSADT antigo()
{
    LayoutGuiaSADT l;
    l.tipo = LayoutSADT::Antigo;
    l.fonte = {QStringLiteral("Arial"), 5, 6.5};
    l.largura = 270;   // A4 landscape less 15 mm left and 12 mm right
    l.margens = report::Margins{15, 8, 12, 10};
    // The heights total 170.65 mm against 210 - 8 - 10 = 192 mm of usable page, which leaves 21.35
    // mm for whatever else prints on it.
    l.alturaCabecalho = 58.21;
    l.alturaColunas = 5.03;
    l.alturaSolicitadas = 19.84;
    l.alturaExecutante = 48.15;
    l.alturaRodape = 39.42;
    l.reguaSolicitadas = false;
    l.linhaEmBranco = false;
    l.equipe = false;
    l.guiaPrincipalDaColuna = false;
    l.assinaturaSolicitante = false;
    l.titulo = {"GUIA DE SERVIÇO PROFISSIONAL", "/ SERVIÇO AUXILIAR DE DIAGNÓSTICO E TERAPIA - SP/SADT"};
    l.caixaTitulo = {QRectF(45, 0.5, 180, 4.5), QRectF(45, 5, 180, 4.5)};
    l.corpoTitulo = 9;
    l.logoConvenio = {0, 0, 30, 9};
    l.logoEmpresa = {225, 0, 28, 9};
    // The page count goes in the footer here, at 35.8, under the signature boxes that end at 35.2.
    // Its rectangles are measured from that band, so changing bandaPagina alone would misplace
    // them.
    l.bandaPagina = B::Rodape;
    l.legendaPagina = {252, 35.8, 8, 3};
    l.numeroPagina = {260, 35.8, 4, 3};
    l.totalPaginas = {264, 35.8, 6, 3};
    l.corpoPagina = 5;
    l.solicitadas = {{{0, 4}, {4, 16}, {20, 35, Qt::AlignRight}, {57, 160}, {218, 24, Qt::AlignRight}, {244, 24, Qt::AlignRight}}};
    l.linha = {{{0, 18}, {18, 9}, {27, 4}, {32, 12}, {44, 10}, {54, 24}, {78, 95}, {173, 10}, {183, 9}, {192, 9}, {201, 19},
                {220, 24}, {245, 24}}};
    // The team cells and measures are cleared because equipe is false. Turning the switch on needs
    // real values here first: a step and height of 0 would put the rows on top of each other.
    l.equipeCelulas = {};
    l.yEquipe = l.passoEquipe = l.alturaEquipe = 0;
    // Five cells across start at 1, 54.5, 108, 161.5 and 215, the last ending at 268 of 270.
    l.serie = {1, 2.9, 53, 3.1};
    l.passoSerieX = 53.5;

    auto& c = l.caixas;
    const B cab = B::Cabecalho;
    c.push_back(legenda(cab, {254, 0, 8, 3}, "C.P.S."));
    c.push_back(da(texto(cab, {240, 3, 30, 3.5}, &R::w_CodigoCPS, Qt::AlignRight), kAtendimento, "CODIGOCPS"));
    // The same scheme with boxes 7 mm high: a row from 10 to 17, a title at 17.3, the next row at
    // 20.2. The last row ends at 54.9 of the band's 58.21 mm.
    const qreal y1 = 10, y2 = 20.2, y3 = 30.4, y4 = 37.7, y5 = 47.9;
    // The legend in box 22 starts at 45, 10 mm into the frame, to leave the left end free for the
    // value. The diagnosis code has its own box 23, read from A_CID into w_CidCodigo, while w_CID
    // again holds the clinical indication.
    c.insert(c.end(), {
        da(caixa(cab, {0, y1, 35, 7}, "1- Registro ANS", &R::w_ANS), kConvenio, "ANS"),
        caixa(cab, {36, y1, 52, 7}, "2- Nº", &R::w_Guia),
        caixa(cab, {89, y1, 45, 7}, "3-Nº Guia Principal", &R::w_GuiaPrincipal),
        da(caixa(cab, {135, y1, 30, 7}, "4 -Data Autorização", &R::w_DataAutoriza), kData, "DATAAUTORIZA"),
        da(caixa(cab, {166, y1, 36, 7}, "5 -Senha", &R::w_Senha), kAtendimento, "AUTORIZA"),
        da(caixa(cab, {203, y1, 33, 7}, "6 -Data de Validade da Senha", &R::w_ValidadeSenha), kData, "VALIDGUIA"),
        caixa(cab, {237, y1, 33, 7}, "7 -Data de Emissão da Guia", &R::w_Emissao),
        secao(cab, 17.3, "Dados do beneficiário"),
        da(caixa(cab, {0, y2, 55, 7}, "8 -Número da Carteira", &R::w_Matricula), kAtendimento, "MATRICULA"),
        calculada(caixa(cab, {56, y2, 50, 7}, "9 -Plano", &R::w_Plano), &K::plano),
        da(caixa(cab, {107, y2, 28, 7}, "10 -Validade da Carteira", &R::w_ValidadeCarteira), kData, "A_VALIDADE"),
        da(caixa(cab, {136, y2, 92, 7}, "11 -Nome", &R::w_Nome), kAtendimento, "A_NOME"),
        da(caixa(cab, {229, y2, 41, 7}, "12 -Nº do Cartão Nacional de Saúde", &R::w_Cartao), kPaciente, "CARTAO"),
        secao(cab, 27.5, "Dados do Contratado Solicitante"),
        caixa(cab, {0, y3, 55, 7}, "13 -Código na Operadora / CNPJ / CPF", &R::w_CNPJSol),
        caixa(cab, {56, y3, 170, 7}, "14 -Nome do Contratado", &R::w_RazaoSocialSol),
        caixa(cab, {227, y3, 43, 7}, "15 - Código CNES", &R::w_CNESSol),
        caixa(cab, {0, y4, 100, 7}, "16 - Nome do Profissional Solicitante", &R::w_MedicoSolicita),
        caixa(cab, {101, y4, 60, 7}, "17 - Conselho Profissional", &R::w_TipoConselhoSol),
        da(caixa(cab, {162, y4, 35, 7}, "18 - Número no Conselho", &R::w_CremebSol), kAtendimento, "SOLCREMEB"),
        da(caixa(cab, {198, y4, 14, 7}, "19 -UF", &R::w_UFSol), kAtendimento, "UFCREMEBSOL"),
        caixa(cab, {213, y4, 57, 7}, "20 -Código CBOS", &R::w_CBOSol),
        secao(cab, 45, "Dados da Solicitação / Procedimentos e Exames Solicitados"),
        da(caixa(cab, {0, y5, 34, 7}, "21 -Data/Hora da Solicitação", &R::w_DataSolicitacao), kData, "SOLDATA"),
        calculada(caixa(cab, {35, y5, 48, 7}, "22 -Carácter da Solicitação", &R::w_Tipo), &K::carater),
        legenda(cab, {45, y5 + 3.2, 38, 3}, "E-Eletiva   U-Urgência/Emergência"),
        da(caixa(cab, {84, y5, 20, 7}, "23 - Cid 10", &R::w_CidCodigo), kAtendimento, "A_CID"),
        caixa(cab, {105, y5, 165, 7},
              "24 -Indicação Clinica (obrigatório se pequena cirurgia, terapia, consulta referenciada e alto custo)",
              &R::w_CID),
    });
    colunas(c, B::Colunas, 1.5, 3,
            {{0, 20, "25-Tabela"}, {20, 35, "26-Codigo do Procedimento"}, {57, 160, "27 - Descrição"},
             {218, 26, "28 - Quant. Sol."}, {244, 26, "29 -Quant Autoriz"}});

    const B exe = B::Executante;
    // Tops of the address, professional and attendance rows. The first row of boxes is at 2.9,
    // written out in the list, and ends at 9.9, 0.3 mm before e2.
    const qreal e2 = 10.2, e3 = 17.5, e4 = 27.7;
    // The legends with the code meanings are laid inside the frames, shifted right to leave room
    // for the value: 8 mm in box 46, 7 in box 47 and 6 in box 48. Box 46 needs two lines, the
    // second ending at 27.7 + 4.7 + 2.2 = 34.6, just above the frame's bottom at 34.7.
    c.insert(c.end(), {
        secao(exe, 0, "Dados do Contratado Executante"),
        calculada(caixa(exe, {0, 2.9, 55, 7}, "30 - Código na Operadora / CNPJ / CPF", &R::w_CNPJ), &K::codigoExecutante),
        calculada(caixa(exe, {56, 2.9, 190, 7}, "31 - Nome do Contratado", &R::w_ProfExecutante), &K::nomeExecutante),
        caixa(exe, {247, 2.9, 23, 7}, "32-T.L.", &R::QRLabel106),
        da(caixa(exe, {0, e2, 110, 7}, "33-34-35-Logradouro - Número - Complemento", &R::w_Endereco), kEmpresa, "ENDERECO"),
        da(caixa(exe, {111, e2, 60, 7}, "36 - Município", &R::w_Municipio), kEmpresa, "CIDADE"),
        da(caixa(exe, {172, e2, 12, 7}, "37 - UF", &R::w_UF), kEmpresa, "UF"),
        da(caixa(exe, {185, e2, 25, 7}, "38 - Cód. IBGE", &R::w_IBGE), kEmpresa, "CIDADEIBGE"),
        da(caixa(exe, {211, e2, 25, 7}, "39 - CEP", &R::w_CEP), kEmpresa, "CEP"),
        da(caixa(exe, {237, e2, 33, 7}, "40- Código CNES", &R::w_CNES), kEmpresa, "CNES"),
        calculada(caixa(exe, {0, e3, 45, 7}, "40a - Código na Operadora / CPF do exec. complementar", &R::w_CPF), &K::execCodigo),
        calculada(caixa(exe, {46, e3, 95, 7}, "41-Nome do Profissional Executante/Complementar", &R::w_Medico), &K::execNome),
        calculada(caixa(exe, {142, e3, 28, 7}, "42 - Conselho Profissional ", &R::w_TipoConselhoExec), &K::execConselho),
        calculada(caixa(exe, {171, e3, 27, 7}, "43 - Número Conselho", &R::w_CREMEB), &K::execNumero),
        calculada(caixa(exe, {199, e3, 11, 7}, "44 - UF", &R::w_UFCREMEB), &K::execUF),
        calculada(caixa(exe, {211, e3, 24, 7}, "45 - Código CBO S", &R::w_CBOS), &K::execCBO),
        caixa(exe, {236, e3, 34, 7}, " 45a - Grau de Participação", &R::w_Grau),
        secao(exe, 24.8, "Dados do Atendimento "),
        da(caixa(exe, {0, e4, 120, 7}, "46-Tipo Atendimento", &R::w_TipoAtendimento), kAtendimento, "TIPOATENDIMENTOTISS"),
        legenda(exe, {8, e4 + 2.6, 112, 2.2},
                " 01 - Remoção  02 - Pequena Cirurgia  03 - Terapias       04 - Consulta       05- Exame       "
                "06-Atendimento Domiciliar",
                4),
        legenda(exe, {8, e4 + 4.7, 112, 2.2},
                " 07- SADT Internado       08 - Quimioterapia       09-Radioterapia       10-TRS-Terapia Renal Substitutiva", 4),
        da(caixa(exe, {121, e4, 70, 7}, "47-Indicação de Acidente", &R::w_Acidente), kAtendimento, "INDICAACIDENTE"),
        legenda(exe, {128, e4 + 3.5, 63, 2.2}, "0 - Acidente ou doença relacionado ao trabalho  1 - Trânsito   2 - Outros ", 4),
        calculada(caixa(exe, {192, e4, 78, 7}, "48-Tipo de Saída", &R::w_Motivo), &K::tipoSaida),
        legenda(exe, {198, e4 + 3.5, 72, 2.2},
                "1-Retorno    2-Retorno SADT    3-Referência    4-Internação    5-Alta    6-Óbito", 4),
        secao(exe, 35, "Consulta Referência"),
        da(caixa(exe, {0, 37.9, 60, 5.8}, "49 -Tipo de Doença", &R::w_TipoDoenca), kAtendimento, "TIPODOENCA"),
        legenda(exe, {20, 40.7, 40, 2.8}, " A-Aguda  C-Crônica"),
        caixa(exe, {61, 37.9, 60, 5.8}, "50 -Tempo de Doença", &R::w_TempoDoenca),
        legenda(exe, {85, 40.7, 36, 2.8}, " A-Anos  M-Meses D-Dias"),
        secao(exe, 43.9, "Procedimentos e Exames realizados"),
    });
    // The strip is 1.8 mm high, hence the smaller size 4.5. It ends at 48.1, practically the
    // bottom of the 48.15 mm band.
    colunas(c, exe, 46.3, 1.8,
            {{0, 18, "51-Data"}, {18, 10, "52-Inicio"}, {32, 12, "53-Final"}, {44, 10, "54-Tabela"}, {54, 24, "55-Código"},
             {78, 95, "56-Descrição do Procedimento"}, {173, 10, "57-Qtde"}, {183, 9, "58-Via"}, {192, 9, "59-Tec."},
             {201, 19, "60%-Red/Acresc"}, {220, 25, "61-Valor Unitário R$"}, {245, 25, "62-Valor Total R$"}},
            4.5);

    const B rod = B::Rodape;
    c.insert(c.end(), {
        caixa(rod, {0, 0, l.largura, 9.2}, "63-Data e Assinatura de Procedimentos em Série"),
        da(caixa(rod, {0, 9.5, l.largura, 6}, "64-Observação", &R::w_Observacao), kAtendimento, "OBSCPS"),
    });
    totais(c,
           {{{"65-Total de Procedimentos R$", &R::w_Hon},
             {"66-Total Taxas e Aluguéis R$", &R::w_Tax},
             {"67-Total de Materiais R$", &R::w_Mat},
             {"68-Total de Medicamentos R$", &R::w_Med},
             {"69-Total Diárias R$", &R::w_Diarias},
             {"70-Total Gases Medicinais R$", &R::w_Gases},
             {"71-Total Geral da Guia R$", &R::w_TotalGeral}}},
           38.6, 15.8, 38.2, 6.5, Qt::AlignHCenter);
    // Four frames at steps of 67.5 fill the 270 mm: the first three are 67 wide with a gap of 0.5,
    // and the last takes the full 67.5 to reach the edge.
    c.insert(c.end(), {
        caixa(rod, {0, 22.6, 67, 12.6}, "86-Data e Assinatura do Solicitante"),
        calculada(texto(rod, {1, 25.6, 40, 3.2}, &R::QRLabel108), &K::dataSolicitante),
        caixa(rod, {67.5, 22.6, 67, 12.6}, "87-Data e Assinatura do Responsavel pela Autorização"),
        calculada(texto(rod, {68.5, 25.6, 40, 3.2}, &R::QRLabel107), &K::dataAutorizacao),
        caixa(rod, {135, 22.6, 67, 12.6}, "88-Data e Assinatura do Beneficiário ou Responsável"),
        da(texto(rod, {136, 25.6, 40, 3.2}, &R::w_DataBeneficiario), kData, "A_DATAFAT"),
        caixa(rod, {202.5, 22.6, 67.5, 12.6}, "89-Data e Assinatura do Prestador Executante"),
        da(texto(rod, {203.5, 25.6, 20, 3.2}, &R::w_DataContratado), kData, "A_DATAFAT"),
        da(texto(rod, {224, 25.6, 45, 3.2}, &R::w_Usuario, {}, report::Italic), kUsuario, "APELIDO"),
        da(texto(rod, {203.5, 29, 66, 3.2}, &R::w_RazaoExecutante), kEmpresa, "RAZAOSOCIAL"),
    });
    return l;
}

}  // namespace WS_UNIDADE
}  // namespace

// The returned reference stays valid for the rest of the run, so callers may keep it without
// copying.
const LayoutGuiaSADT& DadosLayoutGuiaSADT(LayoutSADT layout)
{
    // Both layouts are built on the first call, whichever is asked for, and reused afterwards; the
    // language guarantees a single construction even with several threads. Since they are shared
    // and constant, what varies from print to print has to live outside them.
    static const LayoutGuiaSADT atual = WS_UNIDADE::tiss030001();
    static const LayoutGuiaSADT anterior = WS_UNIDADE::antigo();
    // A layout value other than Tiss030001 falls back to the older form.
    return layout == LayoutSADT::Tiss030001 ? atual : anterior;
}
