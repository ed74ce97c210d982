/*
 * Builds the SP/SADT request guide as a banded report and wires its print events. The constructor
 * lays out titled boxes, keeps pointers to those whose captions change, and leaves the others
 * blank on paper. When a print starts, QuickRepBeforePrint loads the request, its items and its
 * attendance into members; the band handlers then copy from those members and from the shared
 * datasets into the captions. The index atual_ ties the parts together: the group key, the header
 * and the detail line read the item it points to. The plan's company is moved for the print and
 * put back at its end.
 */
#include "billing/tiss_guides/xFicha_Tiss2Sol.h"

#include "billing/tiss_guides/xCaixasSolicitacaoTiss.h"
#include "billing/tiss_guides/xGuiaImpressa.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

namespace {
namespace WS_UNIDADE {

report::Label* legenda(report::Band& b, qreal x, qreal y, qreal w, const QString& texto)
{
    return LegendaSolicitacaoTiss(b, x, y, w, texto);
}

// The plan's company a print found current, put back when the print ends.
void restauraConvenio(TDados& d, const QVariant& convenio)
{
    // An invalid value means no print has noted a company yet, and a null one means there was no
    // key to go back to. In both cases the dataset stays where it is.
    if (convenio.isValid() && !convenio.isNull())
        d.Convenio->locate(QStringLiteral("CONVENIO"), convenio);
}

}  // namespace WS_UNIDADE
}  // namespace

// The data module is kept by reference and the handlers below capture this, so both objects must
// outlive the print and the report must stay at the address where it was built.
TFicha_Tiss2Sol::TFicha_Tiss2Sol(TDados& d) : d_(d)
{
    using namespace WS_UNIDADE;
    PaginaGuiaTiss(*this, {15, 8, 12, 10});
    // The footer shows the number of pages, which is known once the whole guide has been laid out,
    // hence a second pass.
    twoPass = true;

    auto* cab = addBand(report::BandType::PageHeader, 58.21);
    // QuickRepBeforePrint finds this band by its name to reach the logo, and uses the result
    // without a null test. Renaming the band here means renaming it there.
    cab->name = QStringLiteral("QRBand3");
    LogosSolicitacaoTiss(*cab, d, 235, 10);
    auto* t = cab->addLabel({60, 0, 150, 5}, QStringLiteral("GUIA DE SERVIÇO PROFISSIONAL / SERVIÇO AUXILIAR DE"));
    t->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
    t->alignment = Qt::AlignHCenter;
    auto* t2 = cab->addLabel({60, 5, 150, 5}, QStringLiteral("DIAGNÓSTICO E TERAPIA - SP/SADT"));
    t2->font = t->font;
    t2->alignment = Qt::AlignHCenter;
    w_Numero = CaixaSolicitacaoTiss(*cab, 215, 11, 55, QStringLiteral("2-Nº"));
    w_ANS = CaixaSolicitacaoTiss(*cab, 0, 11, 30, QStringLiteral("1-Registro ANS"));
    w_AGuia = CaixaSolicitacaoTiss(*cab, 32, 11, 60, QStringLiteral("3-Nº Guia Principal"));
    // The member names do not follow the box titles: w_DataSol is box 4 and w_DataAut is box 7.
    // QRBand3BeforePrint writes the request's date into both, and into box 21 as well.
    w_DataSol = CaixaSolicitacaoTiss(*cab, 94, 11, 30, QStringLiteral("4-Data da Autorização"));
    w_Senha = CaixaSolicitacaoTiss(*cab, 126, 11, 40, QStringLiteral("5-Senha"));
    w_ValidadeSenha = CaixaSolicitacaoTiss(*cab, 168, 11, 45, QStringLiteral("6-Data Validade da Senha"));
    w_DataAut = CaixaSolicitacaoTiss(*cab, 0, 19, 30, QStringLiteral("7-Data de Emissão da Guia"));
    legenda(*cab, 0, 26.5, 100, QStringLiteral("Dados do Beneficiário"));
    w_Matricula = CaixaSolicitacaoTiss(*cab, 0, 29, 50, QStringLiteral("8-Número da Carteira"));
    w_Plano = CaixaSolicitacaoTiss(*cab, 52, 29, 70, QStringLiteral("9-Plano"));
    w_ValidadeCart = CaixaSolicitacaoTiss(*cab, 124, 29, 30, QStringLiteral("10-Validade da Carteira"));
    w_Nome = CaixaSolicitacaoTiss(*cab, 156, 29, 80, QStringLiteral("11-Nome"));
    w_Cartao = CaixaSolicitacaoTiss(*cab, 238, 29, 32, QStringLiteral("12-Número do Cartão Nacional de Saúde"));
    legenda(*cab, 0, 36.5, 100, QStringLiteral("Dados do Contratado Solicitante"));
    w_CNPJSol = CaixaSolicitacaoTiss(*cab, 0, 39, 45, QStringLiteral("13-Código na Operadora / CNPJ / CPF"));
    RAZAOSOCIAL = CaixaSolicitacaoTiss(*cab, 47, 39, 110, QStringLiteral("14-Nome do Contratado"));
    w_CNPJSol->name = QStringLiteral("w_CNPJSol");
    RAZAOSOCIAL->name = QStringLiteral("RAZAOSOCIAL");
    w_CNESSol = CaixaSolicitacaoTiss(*cab, 159, 39, 30, QStringLiteral("15-Código CNES"));
    w_MedicoSolicita = CaixaSolicitacaoTiss(*cab, 0, 47, 80, QStringLiteral("16-Nome do Profissional Solicitante"));
    w_TipoConselhoSol = CaixaSolicitacaoTiss(*cab, 82, 47, 50, QStringLiteral("17-Conselho Profissional"));
    w_Cremeb = CaixaSolicitacaoTiss(*cab, 134, 47, 30, QStringLiteral("18-Número no Conselho"));
    W_uf = CaixaSolicitacaoTiss(*cab, 166, 47, 10, QStringLiteral("19-UF"));
    w_CBOSol = CaixaSolicitacaoTiss(*cab, 178, 47, 25, QStringLiteral("20-Código CBO S"));
    w_DataSolicitacao = CaixaSolicitacaoTiss(*cab, 205, 47, 30, QStringLiteral("21-Data/Hora da Solicitação"));
    w_tipo = CaixaSolicitacaoTiss(*cab, 237, 47, 15, QStringLiteral("22-Caráter"));
    w_CIDCodigo = CaixaSolicitacaoTiss(*cab, 254, 47, 16, QStringLiteral("23-CID10"));
    // Box 24 is a bare label without a title of its own. Its number is written together with the
    // description, so the line stays wholly empty when there is no diagnosis to describe.
    w_CID = cab->addLabel({0, 54.5, 270, 3.5}, {});
    w_CID->font = report::font(QStringLiteral("Arial"), 7);

    auto* col = addBand(report::BandType::ColumnHeader, 5.03);
    col->name = QStringLiteral("QRBand1");
    // These titles share their x positions (0, 22, 54, 216 and 243) with the labels of the detail
    // band below. Moving a column means changing both places.
    legenda(*col, 0, 1, 20, QStringLiteral("25-Tabela"));
    legenda(*col, 22, 1, 30, QStringLiteral("26-Código do Procedimento"));
    legenda(*col, 54, 1, 160, QStringLiteral("27-Descrição"));
    legenda(*col, 216, 1, 25, QStringLiteral("28-Qtde Solic"));
    // Kept in a member because QuickRepBeforePrint rewrites this title, depending on whether the
    // column carries values or stays free for authorised quantities.
    QRLabelQtdeAut = legenda(*col, 243, 1, 27, QStringLiteral("29 -Quant Autoriz"));

    // A change of the key between two items starts a new page. This relies on leItens sorting by
    // the kind of service: unsorted items would open a group at each change and scatter one kind
    // over several pages.
    auto* grupo = addGroup(0.79, [this] { return TipoDaLinhaSolicitacao(itens_, atual_); });
    grupo->name = QStringLiteral("QRGroup1");
    grupo->forceNewPage = true;

    // Five lines of 4.23 and the group band of 0.79 take 21.94. With the 168.81 of the page
    // header, column header and footer that makes 190.75, so a change to one band's height has to
    // be weighed against the room left for five lines.
    auto* det = addBand(report::BandType::Detail, 4.23);
    det->name = QStringLiteral("DetailBand1");
    w_tabela1 = det->addLabel({0, 0, 20, 4}, {});
    cod1 = det->addLabel({22, 0, 30, 4}, {});
    cod1->alignment = Qt::AlignHCenter;
    proc1 = det->addLabel({54, 0, 160, 4}, {});
    qtde1 = det->addLabel({216, 0, 25, 4}, {});
    aut1 = det->addLabel({243, 0, 27, 4}, {});
    for (auto* l : {w_tabela1, cod1, proc1, qtde1, aut1})
        l->font = report::font(QStringLiteral("Arial"), 8);
    det->beforePrint = [this](report::Band&, bool&) { DetailBand1BeforePrint(); };

    auto* rod = addBand(report::BandType::PageFooter, 105.57);
    rod->name = QStringLiteral("w_Rodape");
    legenda(*rod, 0, 0, 100, QStringLiteral("Dados do Contratado Executante"));
    w_CNPJ = CaixaSolicitacaoTiss(*rod, 0, 3, 45, QStringLiteral("30-Código na Operadora / CNPJ / CPF"));
    w_Executante = CaixaSolicitacaoTiss(*rod, 47, 3, 110, QStringLiteral("31-Nome do Contratado"));
    // The boxes whose pointer is not kept are out of reach of the print handlers, so they come out
    // with a title and an empty space.
    CaixaSolicitacaoTiss(*rod, 159, 3, 20, QStringLiteral("32-T.L."));
    CaixaSolicitacaoTiss(*rod, 181, 3, 60, QStringLiteral("33-34-35-Logradouro - Número - Complemento"));
    CaixaSolicitacaoTiss(*rod, 0, 11, 60, QStringLiteral("36-Município"));
    CaixaSolicitacaoTiss(*rod, 62, 11, 10, QStringLiteral("37-UF"));
    CaixaSolicitacaoTiss(*rod, 74, 11, 25, QStringLiteral("38-Código IBGE"));
    CaixaSolicitacaoTiss(*rod, 101, 11, 25, QStringLiteral("39-CEP"));
    w_CNES = CaixaSolicitacaoTiss(*rod, 128, 11, 30, QStringLiteral("40-Código CNES"));
    CaixaSolicitacaoTiss(*rod, 0, 19, 80, QStringLiteral("41-Nome do Profissional Executante/Complementar"));
    CaixaSolicitacaoTiss(*rod, 82, 19, 40, QStringLiteral("42-Conselho Profissional"));
    CaixaSolicitacaoTiss(*rod, 124, 19, 30, QStringLiteral("43-Número no Conselho"));
    CaixaSolicitacaoTiss(*rod, 156, 19, 10, QStringLiteral("44-UF"));
    CaixaSolicitacaoTiss(*rod, 168, 19, 25, QStringLiteral("45-Código CBO S"));
    legenda(*rod, 0, 26.5, 100, QStringLiteral("Dados do Atendimento"));
    w_TpAtendMed = CaixaSolicitacaoTiss(*rod, 0, 29, 60, QStringLiteral("46-Tipo Atendimento"));
    w_IndicaAcidente = CaixaSolicitacaoTiss(*rod, 62, 29, 50, QStringLiteral("47-Indicação de Acidente"));
    // A fixed caption: no handler changes it, so box 48 reads the same on each guide.
    CaixaSolicitacaoTiss(*rod, 114, 29, 30, QStringLiteral("48-Tipo de Saída"))->caption = QStringLiteral("2");
    w_TipoDoenca = CaixaSolicitacaoTiss(*rod, 146, 29, 30, QStringLiteral("49-Tipo de Doença"));
    w_TempoDoenca = CaixaSolicitacaoTiss(*rod, 178, 29, 40, QStringLiteral("50-Tempo de Doença"));
    legenda(*rod, 0, 36.5, 270, QStringLiteral("Procedimentos e Exames Realizados"));
    legenda(*rod, 0, 39, 270,
            QStringLiteral("51-Data  52-Hora Inicial  53-Hora Final  54-Tabela  55-Código do Procedimento  56-Descrição  "
                           "57-Qtde.  58-Via  59-Tec.  60-% Red./Acresc.  61-Valor Unitário - R$  62-Valor Total - R$"));
    QString datas;
    // Ten numbered places for date and signature, run together in one text that wraps inside the
    // label. The tenth is written "10-" without the space of "9 -", so that its number takes as
    // many characters as the others.
    for (int i = 1; i <= 10; ++i)
        datas += (i < 10 ? QStringLiteral("%1 -").arg(i) : QStringLiteral("10-"))
                 + QStringLiteral("        /         /          _____________   ");
    auto* d63 = rod->addLabel({0, 43, 270, 8}, QStringLiteral("63-Data e Assinatura de Procedimentos em Série   ") + datas);
    d63->font = report::font(QStringLiteral("Arial"), 5);
    d63->wordWrap = true;
    legenda(*rod, 0, 53, 270,
            QStringLiteral("64-Observação   65-Total Procedimentos R$  66-Total Taxas e Aluguéis R$  67-Total Materiais R$  "
                           "68-Total Medicamentos R$  69-Total Diárias R$  70-Total Gases Medicinais R$  71-Total Geral da Guia R$"));
    legenda(*rod, 0, 80, 65, QStringLiteral("86-Data e Assinatura do Solicitante"));
    legenda(*rod, 68, 80, 65, QStringLiteral("87-Data e Assinatura do Responsável pela Autorização"));
    legenda(*rod, 136, 80, 65, QStringLiteral("88-Data e Assinatura do Beneficiário ou Responsável"));
    legenda(*rod, 204, 80, 66, QStringLiteral("89-Data e Assinatura do Prestador Executante"));
    legenda(*rod, 0, 96, 65, QStringLiteral("       /       /"));
    legenda(*rod, 68, 96, 65, QStringLiteral("      /       /"));
    legenda(*rod, 136, 96, 65, QStringLiteral("       /       /"));
    legenda(*rod, 204, 96, 66, QStringLiteral("       /       /"));
    // The picture runs from 84 to 96, filling the gap between the title of box 86 at 80 and its
    // date line at 96.
    Assinatura = AssinaturaSolicitacaoTiss(*rod, QRectF(0, 84, 60, 12));
    // The page label ends at 240 + 18 = 258, where the total begins, so the two read as one text.
    w_Pagina = rod->addLabel({240, 101, 18, 4}, {});
    TotalPaginas = rod->addLabel({258, 101, 12, 4}, {});
    rod->beforePrint = [this](report::Band&, bool&) { w_RodapeBeforePrint(); };

    cab->beforePrint = [this](report::Band&, bool&) { QRBand3BeforePrint(); };
    // This event fills the members that the band handlers read, so the loading belongs here and
    // not in a band, whose handler runs again on later pages.
    beforePrint = [this](report::Report&, bool& imprime) { QuickRepBeforePrint(imprime); };
    // convenioAntes_ is not cleared after the company is put back. A second print from the same
    // object would return to the company noted by the first.
    afterPrint = [this](report::Report&) { restauraConvenio(d_, convenioAntes_); };
    // QuickRepBeforePrint sets atual_ to -1, before the first item, and the band handlers just
    // read it. The step from one line to the next therefore belongs to this callback, which also
    // gets the count left after the chosen pages were dropped.
    needData = [this](report::Report&) { return ProximaLinhaSolicitacao(atual_, int(itens_.size())); };
}

TFicha_Tiss2Sol::~TFicha_Tiss2Sol() = default;
