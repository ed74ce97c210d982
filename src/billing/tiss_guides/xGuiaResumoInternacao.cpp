// The bands of the grouped summary guide: the header boxes of page 1, the sheet and
// section groups, the one-line detail and the footer with the totals.
#include "billing/tiss_guides/xGuiaResumoInternacao.h"

#include <QByteArray>
#include <algorithm>

#include "billing/tiss_guides/xGuiaImpressa.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/DataPicture.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/PageFrame.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

using report::px;

namespace {
namespace WS_UNIDADE {

// Positions and sizes are design pixels, turned into report units here by px(), so callers pass
// the raw layout numbers; only the font size is in points. The label goes into none of the form's
// lists: whatever takes its text from a field must be added to one by the caller.
report::Label* escrito(report::Band& b, int x, int y, int w, int h, const QString& t, qreal pontos = 6,
                       int estilo = report::Regular)
{
    auto* l = b.addLabel(QRectF(px(x), px(y), px(w), px(h)), t);
    l->font = report::font(QStringLiteral("Arial"), pontos, estilo);
    return l;
}

// One header box. Where a row of boxes sits side by side, the next left edge is usually the
// previous left plus width plus 2: box 1 is 0 + 110, so box 3 starts at 112. Full rows end at
// 1017, as in 858 + 159 for box 12.
struct Caixa {
    // Null leaves out the caption strip but keeps the value box at its usual height, so the second
    // half of box 32 lines up with the first.
    const char* legenda;
    int x, y, w;
    const char* campo;     // of Tiss_internacao; null: a fixed text
    // Used where campo is null, as in box 29, which has the literal "1". Such a box is not entered
    // in caixas_.
    const char* fixo;
    const char* nota;      // the legend line under the box
};

// Header boxes: caption, left, top, width (design pixels) and their value.
const Caixa kCaixas[] = {
    {"2- Nº", 640, 20, 200, "campo02", nullptr, nullptr},
    {"1- Registro ANS", 0, 70, 110, "REGANS_01", nullptr, nullptr},
    {"3-Nº Guia de Solicitação", 112, 70, 200, "GUIASOL_03", nullptr, nullptr},
    {"4 -Data da Autorização", 314, 70, 120, "AUT_04", nullptr, nullptr},
    {"5 -Senha", 436, 70, 150, "SENHA_05", nullptr, nullptr},
    {"6 -Data Validade da Senha", 588, 70, 150, "SENHAVAL_06", nullptr, nullptr},
    {"7 -Data de Emissão da Guia", 740, 70, 140, "EMISSAO_07", nullptr, nullptr},
    {"8 -Número da Carteira", 0, 110, 200, "CARTEIRA_08", nullptr, nullptr},
    {"9 -Plano", 202, 110, 200, "PLANO_09", nullptr, nullptr},
    {"10 -Validade da Carteira", 404, 110, 120, "CARTEIRAVAL_10", nullptr, nullptr},
    {"11 -Nome", 526, 110, 330, "NOME_11", nullptr, nullptr},
    {"12 -Nº do Cartão Nacional de Saúde", 858, 110, 159, "CNS_12", nullptr, nullptr},
    {"13 -Código na Operadora / CNPJ ", 0, 150, 200, "IDPRESTADOR_13", nullptr, nullptr},
    {"14 -Nome do Contratado", 202, 150, 600, "NOMEPRESTADOR_14", nullptr, nullptr},
    {"15 - Código CNES", 804, 150, 213, "CNES_15", nullptr, nullptr},
    {"16. T.L.", 0, 178, 60, "TIPOLOG_16", nullptr, nullptr},
    {"17-18-19 Logradouro - Número - Complemento", 62, 178, 420, "LOG_17", nullptr, nullptr},
    {"20-Município", 484, 178, 200, "MUNICIPIO_20", nullptr, nullptr},
    {"21-UF", 686, 178, 50, "UF_21", nullptr, nullptr},
    {"22-Código IBGE", 738, 178, 120, "CODIBGE_22", nullptr, nullptr},
    {"23-CEP", 860, 178, 157, "CEP_23", nullptr, nullptr},
    {"24 -Carácter da Internação", 0, 218, 180, "CARATERINT_24", nullptr, "E - Eletiva      U - Urgência"},
    {"25-Tipo Acomodação Autorizada", 182, 218, 150, "TIPOACOMODACAO_25", nullptr, nullptr},
    {"26-Data/Hora da Internação", 334, 218, 200, "DATAINICIO_26", nullptr, nullptr},
    {"27-Data/Hora da Saída Internação", 536, 218, 200, "DATASAIDA_27", nullptr, nullptr},
    {"28-Tipo Internação", 738, 218, 170, "TIPOINT_28", nullptr,
     "1-Clinica  2-Cirúrgica  3-Obstétrica  4- Pediátrica  5-Psiquiátrica"},
    {"29-Regime de Internação", 910, 218, 107, nullptr, "1", "1 - Hospitalar  2 - Hospital-dia  3 - Domiciliar"},
    {"31-Se Óbito em Mulher", 0, 274, 250, "OBITOMULHER_31", nullptr,
     "1-Grávida  2-até 42 dias após término gestação  3-de 43 dias a 12 meses após término gestação"},
    {"32-Se óbito neonatal", 252, 274, 150, "OBITONEONATALPREC_32A", nullptr, "Qtde óbito neonatal precoce"},
    {nullptr, 402, 274, 150, "OBITONEONATALTARD_32B", nullptr, "Qtde óbito neonatal tardio"},
    {"33 - Nº Decl. Nasc. Vivos", 554, 274, 150, "DECLVIVO_33", nullptr, nullptr},
    {"34 - Qtde. Nasc. Vivos a Termo", 706, 274, 100, "QTDEVIVO_34", nullptr, nullptr},
    {"35 - Qtde. Nasc. Mortos", 808, 274, 100, "QTDEMORTO_35", nullptr, nullptr},
    {"36-Qtde. Nasc. Vivos Prematuro", 910, 274, 107, "QTDEPREMATURO_36", nullptr, nullptr},
    {"37-Cid 10 Principal", 0, 314, 110, "CIDPRIN_37", nullptr, nullptr},
    {"38-Cid 10 (2)", 112, 314, 90, "CIDSEC_38", nullptr, nullptr},
    {"39-Cid 10 (3)", 204, 314, 90, "CIDTERC_39", nullptr, nullptr},
    {"40-Cid 10 (4)", 296, 314, 90, "CIDQUA_40", nullptr, nullptr},
    {"41-Indicador de Acidente", 388, 314, 300, "INDICADORACID_41", nullptr,
     "0 - Acidente ou doença relacionado ao trabalho  1 - Trânsito   2 - Outros "},
    {"42-Motivo Saida", 690, 314, 110, "MOTIVOSAIDA_42", nullptr, nullptr},
    {"43-Cid 10 Obito", 802, 314, 100, "CIDOBITO_43", nullptr, nullptr},
    {"44-Declaração de Obito", 904, 314, 113, "DECLARACAOOBITO_44", nullptr, nullptr},
};

// Box 30: the options of the legend line, each with its mark before it.
struct Opcao {
    const char* nome;
    // Left edge of the option's text. The mark is placed from it, 12 pixels to the left and 10
    // wide, so a new option needs that room free: x = 17 puts the mark at 5 to 15.
    int x;
    const char* campo;
};
const Opcao kObstetrica[] = {
    {"Em Gestação", 17, "EMGESTACAO_30A"},
    {"Aborto", 89, "ABORTO_30B"},
    {"Transtorno Materno Relacionado a Gravidez", 144, "TRANSTORNO_30C"},
    {"Complic. Puerpério", 336, "PUERPERIO_30D"},
    {"Atende ao RN na Sala de Parto", 429, "ATNDRNPARTO_30E"},
    {"Complicação Neonatal", 557, "COMPLNEONATAL_30F"},
    {"Bx. Peso < 2,5Kg", 660, "BXPESO_30G"},
    {"Parto Cesário", 742, "CESARIO_30H"},
    {"Parto Normal", 830, "NORMAL_30I"},
};

// One column of the detail line. The columns of the three sections share the same band and overlap
// in x, and secao tells them apart.
struct ColunaDetalhe {
    const char* campo;
    int x, w;
    Qt::Alignment alinha;
    // Also the row of kLegendas that captions the column, so it must stay within 0 to 2.
    int secao;
};
// The order within a section matters: captions are handed out by position, not by name. Moving,
// adding or removing an entry means the same change in kLegendas, except for fields whose name
// starts with QTDE, which get no caption.
const ColunaDetalhe kDetalhe[] = {
    {"QTDEPROC", 2, 12, Qt::AlignRight, 0},
    {"PROCDATA_45", 16, 47, Qt::AlignLeft, 0},
    {"PROCHORAINI_46", 63, 55, Qt::AlignLeft, 0},
    {"PROCHORAFIM_47", 120, 52, Qt::AlignLeft, 0},
    {"PROCTABELA_48", 174, 45, Qt::AlignLeft, 0},
    {"CAMPO49", 221, 95, Qt::AlignLeft, 0},
    {"PROCDESCRICAO_50", 318, 383, Qt::AlignLeft, 0},
    {"PROCQTDE_51", 712, 30, Qt::AlignRight, 0},
    {"PROCVIA_52", 744, 28, Qt::AlignLeft, 0},
    {"PROCTEC_53", 774, 32, Qt::AlignLeft, 0},
    {"PROCREDACR_54", 808, 78, Qt::AlignRight, 0},
    {"PROCUNITARIO_55", 888, 83, Qt::AlignRight, 0},
    {"PROCTOTAL_56", 973, 44, Qt::AlignRight, 0},
    {"EQUIPSEQ_57", 26, 37, Qt::AlignLeft, 1},
    {"EQUIPGRAU_58", 65, 54, Qt::AlignLeft, 1},
    {"CPF", 121, 107, Qt::AlignLeft, 1},
    {"EQUIPNOME_60", 230, 220, Qt::AlignLeft, 1},
    {"EQUIPTIPOCRM_61", 495, 138, Qt::AlignLeft, 1},
    {"EQUIPCRM_62", 635, 84, Qt::AlignLeft, 1},
    {"EQUIPUF_63", 721, 84, Qt::AlignLeft, 1},
    {"EQUIPCPF_64", 807, 150, Qt::AlignLeft, 1},
    {"QTDEOPM", 2, 12, Qt::AlignRight, 2},
    {"OPMTABELA_65", 15, 30, Qt::AlignLeft, 2},
    {"OPMCODOPM_66", 47, 114, Qt::AlignLeft, 2},
    {"OPMDESCRICAO_67", 163, 275, Qt::AlignLeft, 2},
    {"OPMQTDE_68", 474, 84, Qt::AlignRight, 2},
    {"OPMBARRA_69", 560, 98, Qt::AlignLeft, 2},
    {"OPMUNITARIO_70", 660, 102, Qt::AlignRight, 2},
    {"OPMTOTAL_71", 764, 100, Qt::AlignRight, 2},
};

// Captions by section, matched one by one to the captioned columns of kDetalhe: 12, 8 and 7 of
// them. The second dimension is the size of the longest section, and the shorter rows are filled
// up with null pointers. A thirteenth captioned column in a section would read past its row unless
// the dimension grows too.
const char* const kLegendas[3][12] = {
    {"45-Data", "46 -Hora Inicial", "47-Hora Final", "48-Tabela", "49-Código do Procedimento", "50-Descrição", "51-Qtde",
     "52-Via", "53-Tec", "54-%Red. / Acresc.", "55-Valor Unitário-R$", "56-Valor Total-R$"},
    {"57-Seq.Ref", "58-Gr.Part.", "59-Código na Operadora/CPF", "60-Nome do Profissional", "61-Conselho prof.",
     "62-Número Conselho", "63-UF", "64-CPF"},
    {"65-Tabela", "66-Código OPM", "67-Descrição OPM", "68-Qtde.", "69-Código de Barras", "70-Valor Unitário R$",
     "71-Valor Total R$"},
};

// One total box of the footer. There is no y, because all of them stand at the top of the band.
struct Total {
    const char* legenda;
    int x, w;
    const char* campo;
};
// The boxes advance by 122, a width of 120 and a gap of 2. The last ends at 720 + 120 = 840, and
// the grand total, built separately in montaRodape, starts at 842.
const Total kTotais[] = {
    {"74-Total Procedimentos R$", 110, 120, "TOTALPROC_74"},
    {"75-Total Diárias R$", 232, 120, "TOTALDIARIA_75"},
    {"76-Taxas e Alugueis R$", 354, 120, "TOTALTAXAALUG_76"},
    {"77-Total de Materiais", 476, 120, "TOTALMAT_77"},
    {"78-Total de Medicamentos", 598, 120, "TOTALMED_78"},
    {"79-Gases Medicinais", 720, 120, "TOTALGAS_79"},
};

}  // namespace WS_UNIDADE
}  // namespace

// Builds the layout and the two datasets but opens no query; that is left to Abre. The arguments
// are copied, while d is kept by reference and so must outlive the form. The callbacks set here
// and in the monta methods capture this, so the object has to stay at one address.
TGuiaResumoInternacao::TGuiaResumoInternacao(TDados& d, const ArgumentosProcedimentosResumo& argumentos)
    : d_(d), argumentos_(argumentos)
{
    PaginaGuiaTiss(*this, {px(57), 8, 6, 6});
    headerOnFirstPage = true;
    footerOnLastPage = true;
    previewMinimizeButton = false;
    auto* banco = d.conexoes().Fatura;
    auto* trans = d.conexoes().TransFatura;
    Tiss_internacao = std::make_unique<db::DataSet>(banco, trans);
    // Calculated fields are not columns of the query; their values come from the onCalcFields
    // handler. The names must match those used in the layout: campo02 is box 2 of kCaixas and
    // nomeconvenio the hidden plan name.
    Tiss_internacao->addField(QStringLiteral("campo02"), db::FieldType::String, 20, db::FieldKind::Calculated);
    Tiss_internacao->addField(QStringLiteral("nomeconvenio"), db::FieldType::String, 70, db::FieldKind::Calculated);
    Tiss_internacao->onCalcFields = [this](db::DataSet& ds) { Tiss_internacaoCalcFields(ds); };
    Tiss_internacao_item = std::make_unique<db::DataSet>(banco, trans);
    // CAMPO49 and CPF are ordinary entries of kDetalhe, in the procedure and team sections,
    // although they are calculated.
    Tiss_internacao_item->addField(QStringLiteral("CAMPO49"), db::FieldType::String, 10, db::FieldKind::Calculated);
    Tiss_internacao_item->addField(QStringLiteral("CPF"), db::FieldType::String, 20, db::FieldKind::Calculated);
    Tiss_internacao_item->onCalcFields = [this](db::DataSet& ds) { Tiss_internacao_itemCalcFields(ds); };
    // The item rows drive the report, one detail line for each. The header dataset is only read
    // for its boxes and totals. Both datasets must exist before monta, whose groups take the item
    // dataset's pointer.
    setDataSet(Tiss_internacao_item.get());
    monta();
    beforePrint = [this](report::Report&, bool&) { QuickRepBeforePrint(); };
}

TGuiaResumoInternacao::~TGuiaResumoInternacao()
{
    // Also after a print that stopped early.
    devolvePlano();
}

void TGuiaResumoInternacao::monta()
{
    // The guide is framed on its four sides on every sheet.
    MolduraPagina = report::addPageFrame(*this);
    // The header fills caixas_, the body colunas_ and legendas_, and the footer totais_. These
    // lists are only appended to, so monta has to run just once per form; a second call would add
    // every band and entry again.
    montaCabecalho();
    montaCorpo();
    montaRodape();
}

// Draws a captioned box 24 pixels high, a 10-pixel caption over a 14-pixel value, and returns the
// value label only. With a campo the value is entered in caixas_, which stores the bare pointer,
// so the name must be a string literal or live as long as the form.
report::Label* TGuiaResumoInternacao::caixa(report::Band& b, int x, int y, int w, const QString& legenda, const char* campo)
{
    using namespace WS_UNIDADE;
    if (!legenda.isEmpty()) {
        auto* cap = escrito(b, x, y, w, 10, legenda, 5.5);
        // The caption has no bottom line and the value below has no top line, so the two labels
        // read as one box.
        cap->frame.left = cap->frame.top = cap->frame.right = true;
    }
    auto* v = escrito(b, x, y + 10, w, 14, {}, 8);
    v->frame.left = v->frame.bottom = v->frame.right = true;
    // Null is for callers that fill the value themselves or keep it in another list, as the footer
    // does with its totals and date boxes.
    if (campo)
        caixas_.push_back({v, campo});
    return v;
}

void TGuiaResumoInternacao::montaCabecalho()
{
    using namespace WS_UNIDADE;
    TitleBand1 = addBand(report::BandType::Title, px(389));
    TitleBand1->name = QStringLiteral("TitleBand1");
    TitleBand1->stretch = false;
    auto& b = *TitleBand1;
    // Both logos are bound to the shared datasets of TDados, not to the guide's own queries, so
    // they depend on where those datasets stand.
    b.add<report::DataPicture>(QRectF(0, 0, px(150), px(50)), d_.Convenio, QStringLiteral("LOGOMARCA"));
    b.add<report::DataPicture>(QRectF(px(867), 0, px(150), px(40)), d_.Empresas, QStringLiteral("LOGO"));
    auto* titulo = escrito(b, 250, 2, 380, 16, QStringLiteral("GUIA DE RESUMO DE INTERNAÇÃO"), 11, report::Bold);
    titulo->alignment = Qt::AlignHCenter;
    auto* cps = escrito(b, 867, 42, 150, 10, {}, 6);
    cps->alignment = Qt::AlignHCenter;
    // Added by hand because escrito, unlike caixa, enters nothing in caixas_.
    caixas_.push_back({cps, "CODIGOCPS"});
    // The plan's name lies in the band and never prints.
    auto* nome = escrito(b, 0, 52, 200, 10, QStringLiteral("Nome do Convênio"), 6);
    nome->enabled = false;
    auto* nomeValor = escrito(b, 0, 52, 200, 10, {}, 6);
    nomeValor->enabled = false;
    caixas_.push_back({nomeValor, "nomeconvenio"});
    // Each heading is 11 high and ends one pixel above the row of boxes it introduces: 98 + 11 =
    // 109, with the row at 110. Moving a row in kCaixas means moving its heading here.
    const struct {
        const char* nome;
        int y;
    } secoes[] = {{"Dados do beneficiário", 98},
                  {"Dados do Contratado Executante", 138},
                  {"Dados da Internação", 206},
                  {"Dados da Saída de Internação", 302}};
    for (const auto& s : secoes)
        escrito(b, 0, s.y, 400, 11, QString::fromUtf8(s.nome), 7, report::Bold);
    for (const Caixa& c : kCaixas) {
        // The note goes at c.y + 24, directly under the caption and value that caixa draws. The
        // fixed text can be set after the call because a box without campo is not in caixas_.
        report::Label* v = caixa(b, c.x, c.y, c.w, c.legenda ? QString::fromUtf8(c.legenda) : QString(), c.campo);
        if (c.fixo)
            v->caption = QString::fromUtf8(c.fixo);
        if (c.nota)
            escrito(b, c.x, c.y + 24, c.w, 8, QString::fromUtf8(c.nota), 4.5);
    }
    // Box 30 is put together by hand, since its value area holds nine marks instead of one value.
    // The frame runs from 246 to 270, and the options, at 258 and 11 high, stay inside it.
    auto* obst = escrito(b, 0, 246, 1017, 10,
                         QStringLiteral("30-Internação Obstétrica (selecione mais de um se necessário com \"X\")"), 5.5);
    obst->frame.left = obst->frame.top = obst->frame.right = true;
    auto* linha = escrito(b, 0, 256, 1017, 14, {}, 6);
    linha->frame.left = linha->frame.bottom = linha->frame.right = true;
    for (const Opcao& o : kObstetrica) {
        auto* marca = escrito(b, o.x - 12, 258, 10, 11, {}, 7, report::Bold);
        marca->frame.setAll(true);
        // The marks go through the same list as the header boxes, so each option is just another
        // field name there.
        caixas_.push_back({marca, o.campo});
        escrito(b, o.x, 258, 120, 11, QString::fromUtf8(o.nome), 5.5);
    }
    TitleBand1->beforePrint = [this](report::Band&, bool&) { TitleBand1BeforePrint(); };
}

void TGuiaResumoInternacao::montaCorpo()
{
    using namespace WS_UNIDADE;
    // The group breaks when PAGINA changes from one row to the next, so the rows must arrive with
    // each sheet's lines together: 1, 1, 2, 1 would give three sheets, not two.
    QRGPAGINA = addGroup(px(2), report::fieldValue(Tiss_internacao_item.get(), QStringLiteral("PAGINA")));
    QRGPAGINA->name = QStringLiteral("QRGPAGINA");
    // A new sheet at each change (the first sheet follows the header).
    QRGPAGINA->afterPrint = [this](report::Band&, bool) { QRGPAGINA->forceNewPage = true; };
    QRGroup2 = addGroup(px(14), report::fieldValue(Tiss_internacao_item.get(), QStringLiteral("TIPO")));
    QRGroup2->name = QStringLiteral("QRGroup2");
    w_Secao = escrito(*QRGroup2, 8, 1, 600, 12, {}, 7, report::Bold);
    QRGroup2->beforePrint = [this](report::Band&, bool&) { QRGroup2BeforePrint(); };
    // The captions hang on the section heading as its child band, so they come with it at each
    // change of TIPO.
    ChildBand2 = QRGroup2->addChild(px(12));
    ChildBand2->name = QStringLiteral("ChildBand2");
    // One line of captions per section, each over its column.
    ChildBand2->frame.bottom = true;
    // The captions of all three sections are laid on top of each other in this band. legendas_
    // keeps them apart by section so that one set can be shown without the others.
    for (int secao = 0; secao < 3; ++secao) {
        int n = 0;
        for (const ColunaDetalhe& c : kDetalhe) {
            // The test is on the start of the name, so QTDEPROC and QTDEOPM are skipped while
            // PROCQTDE_51 and OPMQTDE_68 keep their captions. The skip comes before n advances: in
            // section 0 the first caption, "45-Data", therefore falls to PROCDATA_45.
            if (c.secao != secao || QByteArray(c.campo).startsWith("QTDE"))
                continue;
            // Narrow columns get a caption at least 40 wide: PROCVIA_52 has 28 for its value but
            // 40 for its caption.
            auto* l = escrito(*ChildBand2, c.x, 0, std::max(c.w, 40), 11, QString::fromUtf8(kLegendas[secao][n++]), 5);
            legendas_[secao].push_back(l);
        }
    }

    DetailBand1 = addBand(report::BandType::Detail, px(13));
    DetailBand1->name = QStringLiteral("DetailBand1");
    DetailBand1->stretch = false;
    // Every section's labels are created here, at the same height in the one band. The section
    // number stored in colunas_ is what lets a line print its own columns only.
    for (const ColunaDetalhe& c : kDetalhe) {
        auto* l = escrito(*DetailBand1, c.x, 0, c.w, 13, {}, 7);
        l->name = QString::fromLatin1(c.campo);
        l->alignment = c.alinha;
        colunas_.push_back({l, c.campo, c.secao});
    }
    DetailBand1->beforePrint = [this](report::Band&, bool&) { DetailBand1BeforePrint(); };
}

void TGuiaResumoInternacao::montaRodape()
{
    using namespace WS_UNIDADE;
    PageFooterBand1 = addBand(report::BandType::PageFooter, px(72));
    PageFooterBand1->name = QStringLiteral("PageFooterBand1");
    PageFooterBand1->stretch = false;
    auto& b = *PageFooterBand1;
    auto* tipo = escrito(b, 0, 0, 108, 10, QStringLiteral("73-Tipo de Faturamento"), 5.5);
    tipo->frame.left = tipo->frame.top = tipo->frame.right = true;
    auto* opcoes = escrito(b, 0, 10, 108, 14, {}, 6);
    opcoes->frame.left = opcoes->frame.bottom = opcoes->frame.right = true;
    escrito(b, 20, 12, 33, 11, QStringLiteral("Total"), 6);
    escrito(b, 67, 12, 40, 11, QStringLiteral("Parcial"), 6);
    // This mark is in neither caixas_ nor totais_; it is reached through w_TipoFat.
    w_TipoFat = escrito(b, 95, 12, 10, 11, {}, 7, report::Bold);
    w_TipoFat->name = QStringLiteral("TIPOFAT_73");
    for (const Total& t : kTotais) {
        // The null field keeps the totals out of caixas_; they go into totais_ with their field
        // name instead.
        report::Label* v = caixa(b, t.x, 0, t.w, QString::fromUtf8(t.legenda), nullptr);
        v->alignment = Qt::AlignRight;
        totais_.push_back({v, t.campo});
    }
    // Built without caixa because that returns only the value label, and QRLabel43 has to point at
    // the caption.
    auto* cap = escrito(b, 842, 0, 175, 10, QStringLiteral("80-Tota Geral R$"), 5.5);
    cap->frame.left = cap->frame.top = cap->frame.right = true;
    QRLabel43 = cap;
    QRLabel43->name = QStringLiteral("QRLabel43");
    auto* geral = escrito(b, 842, 10, 175, 14, {}, 8);
    geral->frame.left = geral->frame.bottom = geral->frame.right = true;
    geral->alignment = Qt::AlignRight;
    totais_.push_back({geral, "TOTALGERAL_80"});
    const char* datas[] = {"82-Data da Assinatura do Contratado",
                           "83-Data e Assinatura dos(s) Auditores(es) da Operadora"};
    // The step of 23 is one less than a box's height of 24, so the two boxes meet without a gap:
    // the first covers 26 to 50 and the second starts at 49.
    for (int i = 0; i < 2; ++i) {
        report::Label* v = caixa(b, 870, 26 + i * 23, 147, QString::fromUtf8(datas[i]), nullptr);
        v->caption = QStringLiteral("       /       /");
    }
    // Below the band's height: printed where it stands.
    escrito(b, 0, 74, 100, 10, {}, 6)->name = QStringLiteral("CIDOBITO_43");
    // Last in the drawing order: the observation frame of the later sheets.
    quadroObs = b.add<report::Shape>(QRectF(0, px(26), px(869), px(46)), report::ShapeType::Rectangle);
    quadroObs->name = QStringLiteral("quadroObs");
    LBobservacao = escrito(b, 2, 27, 200, 10, QStringLiteral("81-Observação"), 5.5);
    LBobservacao->name = QStringLiteral("LBobservacao");
    PageFooterBand1->beforePrint = [this](report::Band&, bool&) { PageFooterBand1BeforePrint(); };
}
