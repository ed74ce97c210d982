/*
 * Draws the TISS admission request form and connects it to the request's data. The constructor
 * only places bands, captions and empty labels, keeping pointers to the labels that are filled
 * later from the print hooks. The rows come from procs_, with atual_ as the current position
 * shared by the grouping and the row feed, and the OPM materials come from mats_, six to a page
 * footer. GuiaSolicitacaoDoProntuario shows the order of use: build the form, select the request,
 * then set the signature.
 */
#include "billing/tiss_guides/x_FichaTissSolInternacao.h"

#include "billing/tiss_guides/xCaixasSolicitacaoTiss.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "data/xDados.h"

TFicha_TissSolInternacao::TFicha_TissSolInternacao(TDados& d) : d_(d)
{
    // Returns the label, so one call serves both fixed captions, whose result is dropped, and
    // empty labels kept for filling. The size is 5 points unless given.
    const auto texto = [](report::Band& b, qreal x, qreal y, qreal w, const QString& t, int pontos = 5) {
        return LegendaSolicitacaoTiss(b, x, y, w, t, pontos);
    };
    page.setPaper(report::Paper::A4);
    // The side margins of 10 and 5 leave 195 of A4's 210 mm, which is where the full rows end: 170
    // + 25 for box 6 and 142 + 53 for box 11. A wider box would pass the margin.
    page.margins = {10, 7, 5, 7};
    title = QStringLiteral("Relatório do TREVANO");
    printIfEmpty = true;

    auto* tit = addBand(report::BandType::Title, 127.0);
    tit->name = QStringLiteral("ColumnHeaderBand1");
    LogosSolicitacaoTiss(*tit, d, 160, 12);
    w_CodigoCPS = texto(*tit, 160, 12.5, 35, {}, 7);
    w_Titulo1 = texto(*tit, 45, 0, 105, QStringLiteral("GUIA DE SOLICITAÇAO"), 10);
    w_Titulo2 = texto(*tit, 45, 4.5, 105, {}, 10);
    w_Titulo3 = texto(*tit, 45, 9, 105, {}, 10);
    // Replaces the font that the caption helper gave these three, so that they print bold and
    // centred over the same 105 mm.
    for (auto* l : {w_Titulo1, w_Titulo2, w_Titulo3}) {
        l->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
        l->alignment = Qt::AlignHCenter;
    }
    w_ANS = CaixaSolicitacaoTiss(*tit, 0, 17, 30, QStringLiteral("1- Registro ANS"));
    w_Numero = CaixaSolicitacaoTiss(*tit, 32, 17, 40, QStringLiteral("2- Nº"));
    w_DataAutoriza = CaixaSolicitacaoTiss(*tit, 74, 17, 28, QStringLiteral("3 -Data Autorização"));
    w_Senha = CaixaSolicitacaoTiss(*tit, 104, 17, 35, QStringLiteral("4 -Senha"));
    w_ValidGuia = CaixaSolicitacaoTiss(*tit, 141, 17, 27, QStringLiteral("5-Data da Validade Senha"));
    w_DataEmissao = CaixaSolicitacaoTiss(*tit, 170, 17, 25, QStringLiteral("6-Data da Emisso da Guia"));
    texto(*tit, 0, 24.5, 100, QStringLiteral("Dados do beneficiário"));
    w_Matricula = CaixaSolicitacaoTiss(*tit, 0, 27, 50, QStringLiteral("7 -Número da Carteira"));
    w_Plano = CaixaSolicitacaoTiss(*tit, 52, 27, 60, QStringLiteral("8 -Plano"));
    w_Validade = CaixaSolicitacaoTiss(*tit, 114, 27, 30, QStringLiteral("9-Validade da Carteira"));
    w_NOME = CaixaSolicitacaoTiss(*tit, 0, 35, 140, QStringLiteral("10 -Nome"));
    w_Cartao = CaixaSolicitacaoTiss(*tit, 142, 35, 53, QStringLiteral("11 -Nº do Cartão Nacional de Saúde"));
    texto(*tit, 0, 42.5, 100, QStringLiteral("Dados do Contratado Solicitante"));
    w_CNPJ = CaixaSolicitacaoTiss(*tit, 0, 45, 45, QStringLiteral("12 -Código na Operadora/CNPJ/CPF"), QStringLiteral("w_CNPJ"));
    nomecontratadosol = CaixaSolicitacaoTiss(*tit, 47, 45, 110, QStringLiteral("13 -Nome do Contratado"),
                              QStringLiteral("nomecontratadosol"));
    w_CNES = CaixaSolicitacaoTiss(*tit, 159, 45, 36, QStringLiteral("14 - Código CNES"));
    w_NomeSol = CaixaSolicitacaoTiss(*tit, 0, 53, 80, QStringLiteral("15 - Nome do Profissional Solicitante"));
    w_ConselhoSol = CaixaSolicitacaoTiss(*tit, 82, 53, 30, QStringLiteral("16 - Conselho Profissional"));
    w_CremebSol = CaixaSolicitacaoTiss(*tit, 114, 53, 30, QStringLiteral("17 - Núm. no Conselho"));
    w_UFSol = CaixaSolicitacaoTiss(*tit, 146, 53, 12, QStringLiteral("18 -UF"));
    w_CBOSol = CaixaSolicitacaoTiss(*tit, 160, 53, 35, QStringLiteral("19 - CBOS"));
    texto(*tit, 0, 60.5, 150, QStringLiteral("Dados do Contratado Solicitante / Dados da Internação"));
    // Not to be confused with w_CNPJ: that label is box 12, of the requester, and this one is box
    // 20, of the provider.
    cnpj = CaixaSolicitacaoTiss(*tit, 0, 63, 45, QStringLiteral("20 - Código na Operadora / CNPJ"), QStringLiteral("cnpj"));
    nomeprestador = CaixaSolicitacaoTiss(*tit, 47, 63, 148, QStringLiteral("21 - Nome do Prestador"), QStringLiteral("nomeprestador"));
    w_Subtipo = CaixaSolicitacaoTiss(*tit, 0, 71, 40, QStringLiteral("22 -Carácter da Internação"));
    texto(*tit, 0, 78, 40, QStringLiteral("E - Eletiva      U - Urgência"), 4);
    w_TIPOATEND1 = CaixaSolicitacaoTiss(*tit, 42, 71, 70, QStringLiteral("23-Tipo de Internação"));
    texto(*tit, 42, 78, 70,
          QStringLiteral("1- Clínica   2- Cirúrgica   3- Obstétrica    4- Pediátrica   5- Psiquiátrica"), 4);
    // The result is not kept, so no member gives access to this box; the same goes for boxes 31 to
    // 33, 46, 47 and 51.
    CaixaSolicitacaoTiss(*tit, 114, 71, 50, QStringLiteral("24-Regime de Internação"));
    texto(*tit, 114, 78, 50, QStringLiteral("1 - Hospitalar  2 - Hospital-dia  3 - Domiciliar"), 4);
    w_Diarias = CaixaSolicitacaoTiss(*tit, 166, 71, 29, QStringLiteral("25-Quant. Diárias Solicitados"));
    texto(*tit, 0, 82, 100, QStringLiteral("26-Indicação Clinica"));
    // Ends at 85 + 27 = 112, inside the title band's 127.
    w_Historico = tit->add<report::RichText>(QRectF(0, 85, 195, 27));
    w_Historico->font = report::font(QStringLiteral("Arial"), 7);

    // Positions start again from 0 in the child band, which carries on below the title.
    auto* sub = tit->addChild(28.0);
    sub->name = QStringLiteral("ChildBand1");
    texto(*sub, 0, 0, 100, QStringLiteral("Hipóteses Diagnósticas"));
    w_TipoDoenca = CaixaSolicitacaoTiss(*sub, 0, 3, 30, QStringLiteral("27 -Tipo de Doença"));
    texto(*sub, 0, 10, 30, QStringLiteral("A-Aguda C-Crônica"), 4);
    w_TempoDoenca = CaixaSolicitacaoTiss(*sub, 32, 3, 30, QStringLiteral("28-Tempo de Doença"));
    texto(*sub, 32, 10, 30, QStringLiteral(" A-Ano M-Mese D-Dia"), 4);
    w_Acidente = CaixaSolicitacaoTiss(*sub, 64, 3, 60, QStringLiteral("29-Indicação de Acidente"));
    texto(*sub, 64, 10, 80, QStringLiteral("0-Acidente ou doença relacionada ao trabalho 1-Trânsito 2-Outros "), 4);
    w_CID = CaixaSolicitacaoTiss(*sub, 0, 14, 30, QStringLiteral("30-Cid 10 Principal"));
    CaixaSolicitacaoTiss(*sub, 32, 14, 30, QStringLiteral("31-Cid 10 (2)"));
    CaixaSolicitacaoTiss(*sub, 64, 14, 30, QStringLiteral("32-Cid 10 (3)"));
    CaixaSolicitacaoTiss(*sub, 96, 14, 30, QStringLiteral("33-Cid 10 (4)"));
    texto(*sub, 0, 21.5, 100, QStringLiteral("Procedimentos Solicitados"));
    // These five headings use the same left edges and widths as the detail band's labels (0, 22,
    // 54, 156 and 176). Move a column in both places or the rows no longer stand under their
    // headings.
    texto(*sub, 0, 24.5, 20, QStringLiteral("34-Tabela"));
    texto(*sub, 22, 24.5, 30, QStringLiteral("35-Cod. Procedimento"));
    texto(*sub, 54, 24.5, 100, QStringLiteral("36-Descrição"));
    texto(*sub, 156, 24.5, 18, QStringLiteral("37-Qtde Sol."));
    texto(*sub, 176, 24.5, 19, QStringLiteral("38-Qtde Aut."));

    // The key is worked out again from the current atual_ whenever it is asked for, not fixed when
    // the form is built.
    auto* grupo = addGroup(0, [this] { return TipoDaLinhaSolicitacao(procs_, atual_); });
    // A new kind of service starts a page of its own (the first shares the title's page).
    grupo->beforePrint = [this](report::Band&, bool&) {
        // The tests on atual_ come first because they keep both indexes inside procs_. With kinds
        // 1, 1, 2 the break comes at index 2. Rows of one kind must be adjacent, since only
        // neighbours are compared.
        if (atual_ > 0 && atual_ < int(procs_.size()) && procs_[atual_ - 1].tipo != procs_[atual_].tipo)
            newPage();
    };

    auto* det = addBand(report::BandType::Detail, 4.5);
    det->name = QStringLiteral("DetailBand1");
    // One set of labels serves all the rows, so their texts have to be set again for each row, in
    // the band's beforePrint.
    w_Tabela = texto(*det, 0, 0.5, 20, {}, 8);
    w_CodigoAmb = texto(*det, 22, 0.5, 30, {}, 8);
    w_Procedimento = texto(*det, 54, 0.5, 100, {}, 8);
    w_QtdeSol = texto(*det, 156, 0.5, 18, {}, 8);
    w_QtdeAut = texto(*det, 176, 0.5, 19, {}, 8);
    det->beforePrint = [this](report::Band&, bool&) { DetailBand1BeforePrint(); };

    auto* rod = addBand(report::BandType::PageFooter, 56.1);
    rod->name = QStringLiteral("Rodape");
    texto(*rod, 0, 0, 100, QStringLiteral("OPM Solicitados"));
    // Shared by the headings and the six lines below, which keeps them aligned.
    const qreal xs[] = {5, 20, 45, 130, 145, 170};
    const char* caps[] = {"39-Tabela", "40-Cod. do OPM", "41-Descrição OPM", "42-Qtde", "43-Fabricante",
                          "44-Valor Unitário"};
    // The captions are plain char literals with accented letters, so they have to be read as
    // UTF-8.
    for (int i = 0; i < 6; ++i)
        texto(*rod, xs[i], 3, 25, QString::fromUtf8(caps[i]));
    for (int i = 0; i < 6; ++i) {
        // Lines run from 6.5 to 6.5 + 5 × 3.6 = 24.5, just above the next heading at 29. A seventh
        // line would start at 28.1 and run into it.
        const qreal y = 6.5 + i * 3.6;
        texto(*rod, 0, y, 4, QString::number(i + 1), 7);
        // Filled by position, so the labels must follow the order of LinhaOPM's fields as well as
        // that of the captions.
        LinhaOPM l{texto(*rod, xs[0], y, 14, {}, 7),  texto(*rod, xs[1], y, 24, {}, 7),
                   texto(*rod, xs[2], y, 84, {}, 7),  texto(*rod, xs[3], y, 14, {}, 7),
                   texto(*rod, xs[4], y, 24, {}, 7),  texto(*rod, xs[5], y, 25, {}, 7)};
        linhasOPM.push_back(l);
    }
    texto(*rod, 0, 29, 100, QStringLiteral("Dados da Autorizacao"));
    w_DataFat = CaixaSolicitacaoTiss(*rod, 0, 32, 50, QStringLiteral("45-Data provável da Admissão Hospitalar"));
    CaixaSolicitacaoTiss(*rod, 52, 32, 40, QStringLiteral("46-Qtde Diárias Autorizadas"));
    CaixaSolicitacaoTiss(*rod, 94, 32, 50, QStringLiteral("47-Tipo de Acomodação Autorizada"));
    w_CNPJAut = CaixaSolicitacaoTiss(*rod, 0, 40, 45, QStringLiteral("48-Codigo na Operadora/CNPJ"));
    w_PrestadorAut = CaixaSolicitacaoTiss(*rod, 47, 40, 110, QStringLiteral("49-Nome do Prestador Autorizado"));
    w_CNESAut = CaixaSolicitacaoTiss(*rod, 159, 40, 36, QStringLiteral("50-Código CNES"));
    rod->beforePrint = [this](report::Band&, bool&) { RodapeBeforePrint(); };
    // The footer goes on in this child band: 56.1 + 34.1 makes 90.2 mm at the foot of the page
    // that the rows can't use.
    auto* rod2 = rod->addChild(34.1);
    CaixaSolicitacaoTiss(*rod2, 0, 0, 195, QStringLiteral("51-Observações"));
    texto(*rod2, 0, 9, 65, QStringLiteral("52-Data e Assinatura do Médico Solicitante"));
    texto(*rod2, 66, 9, 65, QStringLiteral("53-Data e Assinatura do Beneficiário ou Responsável"));
    texto(*rod2, 132, 9, 63, QStringLiteral("54-Data e Assinatura do Responsável pela Autorização"));
    // Sits under caption 52 and ends at 13 + 18 = 31, within the band's 34.1.
    Assinatura = AssinaturaSolicitacaoTiss(*rod2, QRectF(0, 13, 60, 18));

    // This hook and the others capture this, so the form must stay at the address where it was
    // built; a moved or copied form would have hooks pointing to the old one.
    tit->beforePrint = [this](report::Band&, bool&) { ColumnHeaderBand1BeforePrint(); };
    beforePrint = [this](report::Report&, bool&) { QuickRepBeforePrint(); };
    needData = [this](report::Report&) { return ProximaLinhaSolicitacao(atual_, int(procs_.size())); };
    // Materials beyond a page's six continue on the next pages' footers.
    morePages = [this](report::Report& r) { return r.pageNumber() * 6 < int(mats_.size()); };
}

TFicha_TissSolInternacao::~TFicha_TissSolInternacao() = default;

// The caller owns the form returned, which is set up but not yet printed. A null image is
// accepted.
std::unique_ptr<TFicha_TissSolInternacao> GuiaSolicitacaoDoProntuario(TDados& d, int numero, const QImage& assinatura)
{
    auto ficha = std::make_unique<TFicha_TissSolInternacao>(d);
    ficha->SelecionaSolicitacao(numero);
    // Set after the request is selected, so the image passed in is the one that stays.
    ficha->Assinatura->image = assinatura;
    // Without a signature the picture is switched off, leaving the box free for signing by hand.
    ficha->Assinatura->enabled = !assinatura.isNull();
    ficha->Assinatura->stretch = false;
    return ficha;
}
