/*
 * Builds the tables that describe the printed inpatient summary guide: header boxes, captions,
 * band heights and the switches that tell the layouts apart. A plan's TISS version is first turned
 * into a LayoutResumo, and DadosLayoutResumo then hands out the matching table, built once and
 * shared read-only. The oldest layout is the base: v3() and v4() copy antigo() and overwrite what
 * differs, so a change in antigo() reaches them wherever they don't set the field again. One box's
 * caption, label name and switch can sit in separate fields, which have to change together.
 */
#include "billing/tiss_guides/xLayoutResumoInternacao.h"

#include "billing/tiss_guides/xRegrasGuiaSADT.h"

namespace {
namespace WS_UNIDADE {

using F = FonteCaixa;

// The boxes the layouts print alike, each where its layout puts it in the list.
constexpr CaixaCabecalho kNumeroGuia{"2- Nº", 640, 20, 200, F::Rotulo, "w_Guia"};
// Neighbouring boxes keep a gap of 2: this one ends at 110, so box 3 starts at 112, ends at 312,
// and the authorisation boxes start at 314. Widening a box means shifting the ones to its right in
// the same row.
constexpr CaixaCabecalho kRegistroANS{"1- Registro ANS", 0, 70, 110, F::Convenio, "ANS"};
constexpr CaixaCabecalho kGuiaPrincipal{"3-Nº Guia Principal", 112, 70, 200, F::Rotulo, "w_Guia2"};
constexpr CaixaCabecalho kCarteira{"8 -Número da Carteira", 0, 110, 200, F::CPS1, "MATRICULA"};
// Used by the TISS 3 and 4 tables; the older one numbers this box 10 and puts it at 404, after box
// 9 for the plan.
constexpr CaixaCabecalho kValidadeCarteira{"9 -Validade da Carteira", 202, 110, 120, F::CPS1, "A_VALIDADE"};
// Used by the TISS 3 and 4 tables. The older table prints the same w_TipoLeito label under box 25
// instead, so what fills that label shows under different captions.
constexpr CaixaCabecalho kTipoFaturamento{"17-Tipo de Faturamento", 152, 190, 110, F::Rotulo, "w_TipoLeito"};

// Boxes 4 to 6: the authorisation's date, password and the password's validity.
std::vector<CaixaCabecalho> autorizacao()
{
    // These positions rely on box 3 ending at 312 and on box 7 starting at 740 (588 + 150 + 2),
    // which holds in all three layouts.
    return {{"4 -Data Autorização", 314, 70, 120, F::CPS1, "DATAAUTORIZA"},
            {"5 -Senha", 436, 70, 150, F::CPS1, "AUTORIZA"},
            {"6 -Data de Validade da Senha", 588, 70, 150, F::CPS1, "VALIDGUIA"}};
}

// Boxes 13 to 15: the contracted provider.
std::vector<CaixaCabecalho> contratado()
{
    // The last box ends at 804 + 213 = 1017, the bandaLargura of the older layout. The row is
    // fixed at y 150, so the section title over it stays at 138 in every layout.
    return {{"13 -Código na Operadora / CNPJ ", 0, 150, 200, F::Rotulo, "w_CNPJ"},
            {"14 -Nome do Contratado", 202, 150, 600, F::Empresa, "RAZAOSOCIAL"},
            {"15 - Código CNES", 804, 150, 213, F::Empresa, "CNES"}};
}

// Boxes 24 to 27 of the TISS 3 and 4 layouts: the main CID and three empty ones.
std::vector<CaixaCabecalho> cids()
{
    // The row stops at 336, and both callers go on with box 28 at 338. The older layout has its
    // own CID boxes, 37 to 40, at y 314.
    return {{"24-Cid 10 Principal", 0, 230, 90, F::CPS1, "A_CID"},
            {"25-Cid 10 (2)", 92, 230, 80, F::Vazio, ""},
            {"26-Cid 10 (3)", 174, 230, 80, F::Vazio, ""},
            {"27-Cid 10 (4)", 256, 230, 80, F::Vazio, ""}};
}

// A layout's boxes joined from shared and own lists, in their order.
std::vector<CaixaCabecalho> junta(std::initializer_list<std::vector<CaixaCabecalho>> partes)
{
    // The parts are appended in argument order and copied, because an initializer_list gives only
    // const access to its elements.
    std::vector<CaixaCabecalho> r;
    for (const auto& p : partes)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

// The TISS versions that print with the v3() table. They are compared as whole texts, so a number
// not listed here, such as 3.02.01, doesn't count as version 3.
const QStringList& versoes3()
{
    static const QStringList v{QStringLiteral("3.00.01"), QStringLiteral("3.02.00"), QStringLiteral("3.03.01"),
                               QStringLiteral("3.03.02"), QStringLiteral("3.03.03"), QStringLiteral("3.04.00"),
                               QStringLiteral("3.05.00")};
    return v;
}

// Numbers the twelve item captions consecutively from `primeira`: 45 gives "45-Data" to "56-Valor
// Total", and 34 gives "34-Data" to "45-Valor Total". Adding or removing a name moves the numbers
// of all that follow.
QStringList colunas(int primeira, bool semPonto)
{
    const char* nomes[] = {"Data", "Hora Inicial", "Hora Final", "Tabela", "Codigo do Procedimento", "Descrição", "Qtde",
                           "Via", "Tec.", "% Red./Acresc.", "Valor Unitário", "Valor Total"};
    QStringList r;
    for (int i = 0; i < 12; ++i) {
        QString n = QString::fromUtf8(nomes[i]);
        // Index 9 is "% Red./Acresc.", the caption that loses its final dot when `semPonto` is
        // set. The index has to follow the name if the list is reordered.
        if (semPonto && i == 9)
            n.chop(1);
        // The name goes in with the last arg(), so its own percent sign is not scanned for place
        // markers again.
        r << QStringLiteral("%1-%2").arg(primeira + i).arg(n);
    }
    return r;
}

// Numbers the eight team captions from `primeira`; the last one comes from the caller. With 57 and
// "CPF" the list runs from "57-Seq.Ref" to "64-CPF". The text passed must agree with the table's
// ultimaCaixaCBO.
QStringList colunasEquipe(int primeira, const char* ultima)
{
    const char* nomes[] = {"Seq.Ref", "Gr.Part.", "Código na Operadora/CPF", "Nome do Profissional", "Conselho Prof.",
                           "Número Conselho", "UF"};
    QStringList r;
    for (int i = 0; i < 7; ++i)
        r << QStringLiteral("%1-%2").arg(primeira + i).arg(QString::fromUtf8(nomes[i]));
    r << QStringLiteral("%1-%2").arg(primeira + 7).arg(QString::fromUtf8(ultima));
    return r;
}

// Boxes common to the three layouts' top.
const char* const kTitulo = "GUIA DE RESUMO DE INTERNAÇÃO";

// The oldest layout and the starting point of the other two. A new field in TabelaLayoutResumo
// needs its value here first, and then in v3() and v4() where theirs differs.
TabelaLayoutResumo antigo()
{
    // The numbers and switches have no default in the struct, so each one is set below; one left
    // out would hold an indeterminate value, which v3() and v4() would copy. Only acrescimoInicial
    // stays unset, as an empty string.
    TabelaLayoutResumo l;
    l.tipo = LayoutResumo::Antigo;
    l.nome = "TFicha_InternaTISS";
    l.alturaTitulo = 389;
    l.alturaEquipe = 173;
    l.alturaEquipeDepois = 105;
    l.alturaOPMDepois = 122;
    l.linhasEquipe = 5;
    l.temTotalOPME = false;
    l.alturaEquipePorLinhas = true;
    l.ultimaCaixaCBO = false;
    l.tipoFaturamento = true;
    l.cpfCampo48 = false;
    l.guiaUnimedInteira = true;
    l.guiaNaCaixa7 = false;
    l.cruzObstetrica = true;
    l.tipoAtendimentoPorTabela = false;
    l.tipoFaturamentoDoPeriodo = false;
    l.recemNascido = false;
    l.viaDaColuna = false;
    l.tabelaDoServico = false;
    l.bandaEsquerda = 57;
    l.bandaLargura = 1017;
    l.colunasItens = colunas(45, false);
    l.colunasEquipe = colunasEquipe(57, "CPF");
    // Each entry is the caption, a bar and the name of the label with the amount. The numbers go
    // on from box 73, the billing type, whose caption is kept apart in legendaTipoFaturamento.
    l.legendasTotais = {QStringLiteral("74-Total Procedimentos R$|w_H"), QStringLiteral("75-Total Diárias R$|w_D"),
                        QStringLiteral("76-Taxas e Alugueis R$|w_T"), QStringLiteral("77-Total de Materiais|w_Mat"),
                        QStringLiteral("78-Total de Medicamentos|w_Med"), QStringLiteral("79-Gases Medicinais|w_G"),
                        QStringLiteral("80-Tota Geral R$|w_TotalGeral")};
    l.legendasDatas = {QStringLiteral("82-Data da Assinatura do Contratado|QRLabel107"),
                       QStringLiteral("83-Data e Assinatura dos(s) Auditores(es) da Operadora|QRLabel50")};
    l.legendaTipoFaturamento = QStringLiteral("73-Tipo de Faturamento");
    l.ajustaLargura = false;
    // Each title sits 12 above the row it heads: 98 for the boxes at 110, 206 for those at 218,
    // 302 for those at 314. The other layouts keep the same distance.
    l.secoes = {{"Dados do beneficiário", 98}, {"Dados do Contratado Executante", 138}, {"Dados da Internação", 206},
                {"Dados da Saída de Internação", 302}};
    // An entry with no caption is a second value in the frame before it and starts exactly where
    // that one ends, without the gap of 2: box 26 covers 334 to 444 and its hour starts at 444.
    // Such a pair has to stay together and move together.
    l.caixas = junta({{
        kNumeroGuia,
        kRegistroANS,
        kGuiaPrincipal,
    }, autorizacao(), {
        {"7 -Data de Emissão da Guia", 740, 70, 140, F::CPS1, "A_DATA"},
        kCarteira,
        {"9 -Plano", 202, 110, 200, F::Rotulo, "w_Plano"},
        {"10 -Validade da Carteira", 404, 110, 120, F::CPS1, "A_VALIDADE"},
        {"11 -Nome", 526, 110, 330, F::CPS1, "A_NOME"},
        {"12 -Nº do Cartão Nacional de Saúde", 858, 110, 159, F::Paciente, "CARTAO"},
    }, contratado(), {
        {"16. T.L.", 0, 178, 60, F::Rotulo, "QRLabel106"},
        {"17-18-19 Logradouro - Número - Complemento", 62, 178, 420, F::Empresa, "ENDERECO"},
        {"20-Município", 484, 178, 200, F::Empresa, "CIDADE"},
        {"21-UF", 686, 178, 50, F::Empresa, "UF"},
        {"22-Código IBGE", 738, 178, 120, F::Empresa, "CIDADEIBGE"},
        {"23-CEP", 860, 178, 157, F::Empresa, "CEP"},
        {"24 -Carácter da Internação", 0, 218, 180, F::Rotulo, "w_CaraterInterna", "E - Eletiva      U - Urgência"},
        {"25-Tipo Acomodação Autorizada", 182, 218, 150, F::Rotulo, "w_TipoLeito"},
        {"26-Data/Hora da Internação", 334, 218, 110, F::Rotulo, "w_Datax1"},
        {nullptr, 444, 218, 90, F::Rotulo, "QRDBText17"},
        {"27-Data/Hora da Saída Internação", 536, 218, 110, F::Rotulo, "w_Datax2"},
        {nullptr, 646, 218, 90, F::Rotulo, "w_horaMax2"},
        {"28-Tipo Internação", 738, 218, 170, F::Rotulo, "w_TipoAtend1",
         "1-Clinica  2-Cirúrgica  3-Obstétrica  4- Pediátrica  5-Psiquiátrica"},
        {"29-Regime de Internação", 910, 218, 107, F::Fixo, "1", "1 - Hospitalar  2 - Hospital-dia  3 - Domiciliar"},
        {"30-Internação Obstétrica (selecione mais de um se necessário com \"X\")", 0, 246, 1017, F::Vazio, "",
         "Em Gestação   Aborto   Transtorno Materno Relacionado a Gravidez   Complic. Puerpério   Atende ao RN na Sala "
         "de Parto   Complicação Neonatal   Bx. Peso < 2,5Kg   Parto Cesário   Parto Normal"},
        {"31-Se Óbito em Mulher", 0, 274, 250, F::CPS1, "OBTOMULHER",
         "1-Grávida  2-até 42 dias após término gestação  3-de 43 dias a 12 meses após término gestação"},
        {"32-Se óbito neonatal", 252, 274, 150, F::CPS1, "OBTONEONATAL", "Qtde. óbito neonatal precoce"},
        {nullptr, 402, 274, 150, F::CPS1, "OBTONEONATALTARDIO", "Qtde. óbito neonatal tardio"},
        {"33 - Nº Decl. Nasc. Vivos", 554, 274, 150, F::CPS1, "NASVIVO"},
        {"34 - Qtde. Nasc. Vivos a Termo", 706, 274, 100, F::CPS1, "QUANTNASCVIVOS"},
        {"35 - Qtde. Nasc. Mortos", 808, 274, 100, F::CPS1, "QUANTNASCMORTOS"},
        {"36-Qtde. Nasc. Vivos Prematuro", 910, 274, 107, F::CPS1, "QUANTNASCPREMAT"},
        {"37-Cid 10 Principal", 0, 314, 110, F::CPS1, "A_CID"},
        {"38-Cid 10 (2)", 112, 314, 90, F::Vazio, ""},
        {"39-Cid 10 (3)", 204, 314, 90, F::Vazio, ""},
        {"40-Cid 10 (4)", 296, 314, 90, F::Vazio, ""},
        {"41-Indicador de Acidente", 388, 314, 300, F::CPS1, "INDICAACIDENTE",
         "0 - Acidente ou doença relacionado ao trabalho  1 - Trânsito   2 - Outros "},
        {"42-Motivo Saida", 690, 314, 110, F::Rotulo, "w_MotivoSaida"},
        {"43-Cid Obito", 802, 314, 100, F::Rotulo, "w_CidObto"},
        {"44-Certidão de Obito", 904, 314, 113, F::Rotulo, "QRDBText12"},
    }});
    return l;
}

// The layout for every version listed in versoes3(), not only the one its enumerator and class
// name mention.
TabelaLayoutResumo v3()
{
    // Of the older table's values only guiaNaCaixa7, false, survives; every other field is set
    // again below. A new field would silently take the older layout's value unless it is set here
    // too.
    TabelaLayoutResumo l = antigo();
    l.tipo = LayoutResumo::V3_00_01;
    l.nome = "TFichaTissResumoInternacao_3_00_01";
    l.alturaTitulo = 259;
    l.alturaEquipe = 250;
    l.alturaEquipeDepois = 135;
    l.alturaOPMDepois = 0;
    l.linhasEquipe = 8;
    l.temTotalOPME = true;
    l.alturaEquipePorLinhas = false;
    // Goes with the "CBO" caption passed to colunasEquipe below; changing one alone would put the
    // caption and the switch at odds.
    l.ultimaCaixaCBO = true;
    l.tipoFaturamento = false;
    l.cpfCampo48 = true;
    l.guiaUnimedInteira = false;
    l.cruzObstetrica = false;
    l.tipoAtendimentoPorTabela = true;
    l.tipoFaturamentoDoPeriodo = true;
    l.recemNascido = true;
    l.viaDaColuna = true;
    l.tabelaDoServico = true;
    l.acrescimoInicial = kFatorNeutroGuia;
    l.bandaEsquerda = 49;
    l.bandaLargura = 1025;
    l.colunasItens = colunas(34, true);
    l.colunasEquipe = colunasEquipe(46, "CBO");
    // Eight totals against the older layout's seven: the OPME entry goes with temTotalOPME, and it
    // pushes medicines, gases and the grand total up by one number.
    l.legendasTotais = {QStringLiteral("54-Total Procedimentos R$|w_H"), QStringLiteral("55-Total Diárias R$|w_D"),
                        QStringLiteral("56-Taxas e Alugueis R$|w_T"), QStringLiteral("57-Total de Materiais|w_Mat"),
                        QStringLiteral("58-Total de OPME|w_OPME"), QStringLiteral("59-Total de Medicamentos|w_Med"),
                        QStringLiteral("60-Gases Medicinais|w_G"), QStringLiteral("61-Tota Geral R$|w_TotalGeral")};
    // An entry ending in a bar has a caption but no label name, so splitting it gives an empty
    // second part.
    l.legendasDatas = {QStringLiteral("62-Data|QRLabel107"), QStringLiteral("63-Assinatura do contratado|"),
                       QStringLiteral("64-Data e Assinatura dos(s) Auditores(es) da Operadora|QRLabel50"),
                       QStringLiteral("65 - Observação|")};
    // The copy still holds the older "73-" caption. It is emptied because this layout has
    // tipoFaturamento off and shows the billing type as box 17 in the header.
    l.legendaTipoFaturamento.clear();
    l.ajustaLargura = true;
    l.secoes = {{"Dados do beneficiário", 98}, {"Dados do Contratado Executante", 138}, {"Dados da Internação", 178},
                {"Dados da Saída de Internação", 218}};
    // The hours have their own captioned boxes here, 19 and 21, with the same labels (QRDBText17
    // and w_horaMax2) that the older layout prints as uncaptioned second values.
    l.caixas = junta({{
        kNumeroGuia,
        kRegistroANS,
        kGuiaPrincipal,
    }, autorizacao(), {
        {"7 -Número da Guia Operadora", 740, 70, 180, F::CPS1, "A_GUIA"},
        kCarteira,
        kValidadeCarteira,
        {"10 -Nome", 324, 110, 400, F::CPS1, "A_NOME"},
        {"11 -Nº do Cartão Nacional de Saúde", 726, 110, 180, F::Paciente, "CARTAO"},
        {"12 - Atend. a RN", 908, 110, 109, F::Rotulo, "W_RN"},
    }, contratado(), {
        {"16 -Carácter da Atendimento", 0, 190, 150, F::Rotulo, "w_CaraterInterna", "1 - Eletiva  2 - Urg/Emerg."},
        kTipoFaturamento,
        {"18-Data Inicio", 264, 190, 100, F::Rotulo, "w_Datax1"},
        {"19-Hora In", 366, 190, 70, F::Rotulo, "QRDBText17"},
        {"20-Data Final", 438, 190, 100, F::Rotulo, "w_Datax2"},
        {"21-Hora Fim", 540, 190, 70, F::Rotulo, "w_horaMax2"},
        {"22-Tipo Internação", 612, 190, 220, F::Rotulo, "w_TipoAtend1",
         "1-Clinica  2-Cirúrgica  3-Obstétrica  4- Pediátrica  5-Psiquiátrica"},
        {"23-Regime de Internação", 834, 190, 183, F::Fixo, "1", "1 - Hospitalar  2 - Hospital-dia  3 - Domiciliar"},
    }, cids(), {
        {"28-Indicador de Acidente", 338, 230, 150, F::CPS1, "INDICAACIDENTE", "(Acidente ou doença relacionada)"},
        {"29-Motivo da Saida", 490, 230, 100, F::Rotulo, "w_MotivoSaida"},
        {"30 - Nº Decl. Nasc. Vivos", 592, 230, 120, F::CPS1, "NASVIVO"},
        {"31-Cid 10 Obito", 714, 230, 90, F::Rotulo, "w_CidObto"},
        {"32-Certidão de Obito", 806, 230, 120, F::Rotulo, "QRDBText12"},
        {"33-Ind. D. Óbito RN", 928, 230, 89, F::Vazio, ""},
    }});
    return l;
}

// The TISS 4 layout, closer to the older one than v3() is. What isn't set here keeps the older
// value, such as five team lines, footer heights of 173 and 105, and the CPF in the last team box.
TabelaLayoutResumo v4()
{
    TabelaLayoutResumo l = antigo();
    l.tipo = LayoutResumo::V4_01_00;
    l.nome = "TFicha_InternaTISS4";
    l.alturaOPMDepois = 0;
    // Goes with the box list below, where box 7 takes w_Guia and box 2 the attendance's CODIGOCPS.
    l.guiaNaCaixa7 = true;
    l.cruzObstetrica = false;
    l.colunasEquipe = colunasEquipe(46, "CPF");
    l.legendasTotais = {QStringLiteral("55-Total Procedimentos R$|w_H"), QStringLiteral("56-Total Diárias R$|w_D"),
                        QStringLiteral("57-Taxas e Alugueis R$|w_T"), QStringLiteral("58-Total de Materiais|w_Mat"),
                        QStringLiteral("59-Total de Medicamentos|w_Med"), QStringLiteral("60-Gases Medicinais|w_G"),
                        QStringLiteral("61-Tota Geral R$|w_TotalGeral")};
    l.legendasDatas = {QStringLiteral("62-Data da Assinatura do Contratado|QRLabel107"),
                       QStringLiteral("63-Assinatura do Contratado|"),
                       QStringLiteral("64-Assinatura dos(s) Auditores(es) da Operadora|")};
    // tipoFaturamento stays on from the older table, so the caption is renumbered rather than
    // emptied; box 54 comes just before the totals, which start at 55.
    l.legendaTipoFaturamento = QStringLiteral("54-Tipo de Faturamento");
    l.secoes = {{"Dados do beneficiário", 98}, {"Dados do Contratado Executante", 138}, {"Dados da Internação", 178},
                {"Dados da Saída de Internação", 218}};
    // kNumeroGuia and kGuiaPrincipal are left out on purpose: the first would show w_Guia a second
    // time beside box 7, and box 3 is printed empty in this layout.
    l.caixas = junta({{
        {"2- Nº", 640, 20, 200, F::CPS1, "CODIGOCPS"},
        kRegistroANS,
        {"3-Nº Guia da Solicitação da Internação", 112, 70, 200, F::Vazio, ""},
    }, autorizacao(), {
        {"7 -Número da Guia Atribuido Operadora", 740, 70, 200, F::Rotulo, "w_Guia"},
        kCarteira,
        kValidadeCarteira,
        {"10 -Nome", 324, 110, 450, F::CPS1, "A_NOME"},
        {"12 -Atenddimento a RN", 776, 110, 150, F::Vazio, ""},
    }, contratado(), {
        {"16 -Carácter do Atendimento", 0, 190, 150, F::Rotulo, "w_CaraterInterna", "E - Eletiva      U - Urgência"},
        kTipoFaturamento,
        {"18-Data do Inicio do Faturamento ", 264, 190, 130, F::Rotulo, "w_Datax1"},
        {"19-Hora Inicio do Faturamento", 396, 190, 120, F::Rotulo, "QRDBText17"},
        {"20-Data Fim Faturamento", 518, 190, 110, F::Rotulo, "w_Datax2"},
        {"21 -Hora Fim Faturamento", 630, 190, 110, F::Rotulo, "w_horaMax2"},
        {"22-Tipo Internação", 742, 190, 120, F::Rotulo, "w_TipoAtend1"},
        {"29-Regime de Internação", 864, 190, 153, F::Fixo, "1", "1 - Hospitalar  2 - Hospital-dia  3 - Domiciliar"},
    }, cids(), {
        {"28-Indicador de Acidente", 338, 230, 120, F::CPS1, "INDICAACIDENTE"},
        {"29-Motivo Saida", 460, 230, 100, F::Rotulo, "w_MotivoSaida"},
        {"30 - Qtde. Nasc. Vivos a Termo", 562, 230, 130, F::CPS1, "QUANTNASCVIVOS"},
        {"31-Cid Obito", 694, 230, 90, F::Rotulo, "w_CidObto"},
        {"44-Certidão de Obito", 786, 230, 120, F::Rotulo, "QRDBText12"},
        {"33 Indicador D.O de RN", 908, 230, 109, F::Vazio, ""},
    }});
    return l;
}

}  // namespace WS_UNIDADE
}  // namespace

// The title is the same whatever the layout. It is decoded as UTF-8 because the literal holds
// accented letters.
QString TituloResumoInternacao()
{
    return QString::fromUtf8(WS_UNIDADE::kTitulo);
}

// The version decides first and the switch only settles what is left: " 3.05.00 " gives V3_00_01
// and "4.01.00" gives V4_01_00 whatever the switch says, while an empty or unlisted version gives
// Agrupado or Antigo.
LayoutResumo LayoutResumoPorVersao(const QString& versao, bool guiaResumoIntNova)
{
    const QString v = versao.trimmed();
    if (WS_UNIDADE::versoes3().contains(v))
        return LayoutResumo::V3_00_01;
    if (v == QStringLiteral("4.01.00"))
        return LayoutResumo::V4_01_00;
    return guiaResumoIntNova ? LayoutResumo::Agrupado : LayoutResumo::Antigo;
}

// Returns a reference to a table that lives until the program ends, so callers can keep it but not
// alter it.
const TabelaLayoutResumo& DadosLayoutResumo(LayoutResumo layout)
{
    // All three tables are built on the first call, whichever is asked for; later calls only pick
    // one.
    static const TabelaLayoutResumo a = WS_UNIDADE::antigo();
    static const TabelaLayoutResumo t = WS_UNIDADE::v3();
    static const TabelaLayoutResumo q = WS_UNIDADE::v4();
    switch (layout) {
    case LayoutResumo::V3_00_01:
        return t;
    case LayoutResumo::V4_01_00:
        return q;
    // Agrupado lands here along with Antigo. The table returned then has tipo set to Antigo, so
    // code that must tell the two apart has to keep the LayoutResumo it asked with.
    default:
        return a;
    }
}
