/*
 * Lays out and fills a printed fee guide: the constructor builds a page header, an item line and a
 * page footer with empty value labels and hooks a callback on each band. When printing starts,
 * QuickRepBeforePrint fills the boxes that hold for the whole print and opens Inter3 on the chosen
 * fee items. The header callback then reads the professional from the row Inter3 stands on, the
 * line callback fills the current row, and the footer shows the sum gathered in total_ as lines
 * are placed. The plan dataset belongs to the shared TDados: it is moved to the period's plan for
 * the print and must be put back, which QuickRepAfterPrint does.
 */
#include "billing/tiss_guides/xFicha_Tiss_HonoIndividualInt.h"

#include <QStringList>

#include "billing/tiss_guides/xFichaTissConsulta_03_00_01.h"
#include "billing/tiss_guides/xGuiaImpressa.h"
#include "billing/tiss_guides/xLeituraGuia.h"
#include "billing/tiss_guides/xNumeroGuiaImpresso.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "data/xCodigosConsulta.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/DataPicture.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/util/BrFormat.h"
#include "platform/util/Exact.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// Adds one Arial label and hands it back, so that the caller can name, align or frame it; caixaMm
// builds its two-part boxes from it.
report::Label* rotuloMm(report::Band& b, qreal x, qreal y, qreal w, qreal h, const QString& t, qreal pontos = 7,
                        int estilo = report::Regular)
{
    auto* l = b.addLabel(QRectF(x, y, w, h), t);
    l->font = report::font(QStringLiteral("Arial"), pontos, estilo);
    return l;
}

// A captioned box in millimetres: the value label returned.
report::Label* caixaMm(report::Band& b, qreal x, qreal y, qreal w, const QString& legenda)
{
    // The caption draws the left, top and right sides and the value the left, bottom and right
    // ones, so that the pair reads as a single box 7.5 mm high. A box at y 17 has its caption down
    // to 20 and its value down to 24.5, just above the section title at 25.
    auto* cap = rotuloMm(b, x, y, w, 3, legenda, 5.5);
    cap->frame.left = cap->frame.top = cap->frame.right = true;
    auto* v = rotuloMm(b, x, y + 3, w, 4.5, {}, 8);
    v->frame.left = v->frame.bottom = v->frame.right = true;
    return v;
}

// Writes a date column as dd/MM/yyyy; an invalid date gives an empty text, so the box stays blank.
QString data(db::DataSet& ds, const char* nome)
{
    const QDate d = ds.field(QString::fromLatin1(nome)).asDateTime().date();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Item line columns (mm from the band's left): x, width, caption.
struct ColunaHono {
    qreal x, w;
    const char* legenda;
};
// The columns lie edge to edge: an x is the previous x plus its width, as in 54 + 24 = 78, and the
// last one ends at 246 + 24 = 270, the right edge of the header boxes. The same table places the
// captions in the header and the values in the item line, and the constructor picks value labels
// by their index here, so a change of order must be carried there too.
const ColunaHono kColunas[12] = {
    {0, 18, "23-Data"},   {18, 12, "24-Inicio"}, {30, 12, "25-Final"},  {42, 12, "26-Tabela"},
    {54, 24, "27-Codigo"}, {78, 90, "28-Descrição do Procedimento"}, {168, 10, "29-Qtde"}, {178, 8, "30-Via"},
    {186, 20, "31-Tec."}, {206, 16, "32-Red./Acresc."}, {222, 24, "33-Valor Unitário R$"}, {246, 24, "34-Valor Total R$"},
};

}  // namespace WS_UNIDADE
}  // namespace

// Builds the layout and the callbacks without reading a fee item; the query waits for
// QuickRepBeforePrint. The TDados reference is kept, so it must outlive the guide.
TFicha_TISS_HonoIndividualInt::TFicha_TISS_HonoIndividualInt(TDados& d, const PedidoHonorarioInternacao& pedido)
    : d_(d), pedido_(pedido), profissional_(pedido.medico)
{
    using namespace WS_UNIDADE;
    PaginaGuiaTiss(*this, {15, 8, 12, 10});
    previewMinimizeButton = false;
    // A dataset of the guide's own on the billing connection and transaction, so that stepping
    // through the items does not move one of the shared datasets. It has to exist before it is
    // made the report's source and before the group expression below refers to it.
    Inter3 = std::make_unique<db::DataSet>(d.conexoes().Fatura, d.conexoes().TransFatura);
    setDataSet(Inter3.get());

    QRBand3 = addBand(report::BandType::PageHeader, 79.1);
    QRBand3->name = QStringLiteral("QRBand3");
    QRBand3->stretch = false;
    auto& h = *QRBand3;
    h.add<report::DataPicture>(QRectF(0, 0, 40, 13), d.Convenio, QStringLiteral("LOGOMARCA"))->name = QStringLiteral("QRDBImage1");
    h.add<report::DataPicture>(QRectF(230, 0, 40, 13), d.Empresas, QStringLiteral("LOGO"))->name = QStringLiteral("QRDBImage2");
    auto* titulo = rotuloMm(h, 70, 1, 130, 6, QStringLiteral("GUIA DE HONORÁRIO INDIVIDUAL"), 12, report::Bold);
    titulo->alignment = Qt::AlignHCenter;
    // A box without a member pointer is found again by its name in QuickRepBeforePrint, so the two
    // spellings must match.
    rotuloMm(h, 230, 13.5, 40, 3.5, {}, 7)->name = QStringLiteral("w_CodigoCPS");
    auto* ans = caixaMm(h, 0, 17, 40, QStringLiteral("1- Registro ANS"));
    ans->name = QStringLiteral("w_ANS");
    w_Guia = caixaMm(h, 42, 17, 70, QStringLiteral("2- Nº"));
    QRLabel13 = caixaMm(h, 114, 17, 70, QStringLiteral("3-Nº Guia de Solicitação / Senha"));
    auto* emissao = caixaMm(h, 186, 17, 40, QStringLiteral("4 -Data de Emissão da Guia"));
    emissao->name = QStringLiteral("w_Emissao");
    rotuloMm(h, 0, 25, 120, 3.5, QStringLiteral("Dados do beneficiário"), 7, report::Bold);
    auto* carteira = caixaMm(h, 0, 28.5, 60, QStringLiteral("5 -Número da Carteira"));
    carteira->name = QStringLiteral("w_Matricula");
    w_Plano = caixaMm(h, 62, 28.5, 60, QStringLiteral("6 -Plano"));
    auto* validade = caixaMm(h, 124, 28.5, 30, QStringLiteral("7 -Validade da Carteira"));
    validade->name = QStringLiteral("w_Validade");
    auto* nome = caixaMm(h, 156, 28.5, 70, QStringLiteral("8 -Nome"));
    nome->name = QStringLiteral("w_Paciente");
    auto* cartao = caixaMm(h, 228, 28.5, 42, QStringLiteral("9 -Nº do Cartão Nacional de Saúde"));
    cartao->name = QStringLiteral("w_Cartao");
    rotuloMm(h, 0, 36.5, 200, 3.5, QStringLiteral("Dados do Contratado (onde foi executado o procedimento)"), 7, report::Bold);
    w_cnpj2 = caixaMm(h, 0, 40, 60, QStringLiteral("10 -Código na Operadora / CNPJ / CPF"));
    auto* contratado = caixaMm(h, 62, 40, 160, QStringLiteral("11 -Nome do Contratado"));
    contratado->name = QStringLiteral("w_RazaoSocial");
    auto* cnes = caixaMm(h, 224, 40, 46, QStringLiteral("12 - Código CNES"));
    cnes->name = QStringLiteral("w_CNES");
    rotuloMm(h, 0, 48, 120, 3.5, QStringLiteral("Dados do Contratado Executante"), 7, report::Bold);
    w_CNPJ = caixaMm(h, 0, 51.5, 50, QStringLiteral("13 - Código na Operadora / CNPJ / CPF"));
    w_Nome14 = caixaMm(h, 52, 51.5, 110, QStringLiteral("14 - Nome do Contratado Executante"));
    auto* cnes15 = caixaMm(h, 164, 51.5, 40, QStringLiteral("15- Código CNES"));
    cnes15->name = QStringLiteral("w_CNES15");
    w_Acomodacao = caixaMm(h, 206, 51.5, 64, QStringLiteral("16 -Tipo de Acomodação Autorizada"));
    w_Grau = caixaMm(h, 0, 60, 50, QStringLiteral("17 -Grau Part."));
    w_Profissional = caixaMm(h, 52, 60, 90, QStringLiteral("18 -Nome do Profissional Executante"));
    w_Conselho = caixaMm(h, 144, 60, 30, QStringLiteral("19 -Conselho Profissional"));
    w_Cremeb = caixaMm(h, 176, 60, 34, QStringLiteral("20 - Numero no  Conselho "));
    w_UF = caixaMm(h, 212, 60, 14, QStringLiteral("21 - UF"));
    w_CPF = caixaMm(h, 228, 60, 42, QStringLiteral("22 - Número do CPF"));
    rotuloMm(h, 0, 69, 120, 3.5, QStringLiteral("Procedimento e Exames realizados"), 7, report::Bold);
    for (const ColunaHono& c : kColunas)
        rotuloMm(h, c.x, 74, c.w, 4, QString::fromUtf8(c.legenda), 5);
    // Runs again for the header of a new page, which is how the professional's boxes follow the
    // row that starts it.
    QRBand3->beforePrint = [this](report::Band&, bool&) { QRBand3BeforePrint(); };

    SubDetServ = addBand(report::BandType::Detail, 4.23);
    SubDetServ->name = QStringLiteral("SubDetServ");
    report::Label* linha[12];
    for (int i = 0; i < 12; ++i) {
        linha[i] = rotuloMm(*SubDetServ, kColunas[i].x, 0.2, kColunas[i].w, 3.8, {}, 7);
        // The quantity (6) and the last three columns, increase, unit value and total (9 to 11),
        // are aligned to the right.
        if (i >= 9 || i == 6)
            linha[i]->alignment = Qt::AlignRight;
    }
    // These names are what SubDetServBeforePrint looks the labels up by; the other six columns are
    // reached through members.
    linha[0]->name = QStringLiteral("DATA");
    linha[1]->name = QStringLiteral("HORA");
    linha[2]->name = QStringLiteral("HORASAIDA");
    linha[6]->name = QStringLiteral("QUANTIDADE");
    linha[7]->name = QStringLiteral("VIA");
    linha[8]->name = QStringLiteral("NOME_TECNICA");
    w_Tabela = linha[3];
    w_CodAmb = linha[4];
    w_Nome = linha[5];
    // The specialty and the password may be appended to the service's name, so the description
    // wraps and lets its label grow instead of being cut at 90 mm.
    w_Nome->wordWrap = true;
    w_Nome->autoStretch = true;
    w_acrescimo = linha[9];
    w_Unitario = linha[10];
    w_Valor = linha[11];
    SubDetServ->beforePrint = [this](report::Band&, bool&) { SubDetServBeforePrint(); };
    // Counted once placed: a line moved to the next page counts there.
    SubDetServ->afterPrint = [this](report::Band&, bool impresso) {
        // The amount comes from the dataset and not from the printed text, so Inter3 must still
        // stand on the row just placed.
        if (impresso)
            total_ += util::Currency::cents(Inter3->field(QStringLiteral("VALOR")).asFloat());
    };

    // With one professional asked for, the query filters by him and no break is needed. With 0 the
    // rows are grouped by A_MEDICOS, which works because the query then sorts by that column
    // first; otherwise the same professional could open several groups.
    if (profissional_ == 0) {
        // Each professional on pages of its own, with a total of its own.
        auto* grupo = addGroup(0, report::fieldValue(Inter3.get(), QStringLiteral("A_MEDICOS")));
        grupo->forceNewPage = true;
        grupo->beforePrint = [this](report::Band&, bool&) { total_ = {}; };
    }

    // A page footer, so the total box and the signature lines are repeated at the foot of the
    // pages, at a fixed height.
    rodape = addBand(report::BandType::PageFooter, 43.4);
    rodape->name = QStringLiteral("rodape");
    rodape->stretch = false;
    auto& f = *rodape;
    w_TotalGeral = caixaMm(f, 200, 1, 70, QStringLiteral("35-Total Geral de Honorários"));
    w_TotalGeral->alignment = Qt::AlignRight;
    auto* obs = caixaMm(f, 0, 10, 270, QStringLiteral("36-Observação"));
    obs->frame.setAll(true);
    rotuloMm(f, 0, 22, 130, 3, QStringLiteral("37-Data e Hora e Assinatura do Prestador"), 5.5);
    rotuloMm(f, 0, 27, 60, 4, QStringLiteral("       /       /"), 8);
    rotuloMm(f, 30, 35, 90, 3, QStringLiteral("_________________________________________"), 7);
    rotuloMm(f, 140, 22, 130, 3, QStringLiteral("38-Data/Hora e  Assinatura do Beneficiário ou Responsável"), 5.5);
    rotuloMm(f, 140, 27, 60, 4, QStringLiteral("       /       /"), 8);
    rotuloMm(f, 170, 35, 90, 3, QStringLiteral("_________________________________________"), 7);
    rodape->beforePrint = [this](report::Band&, bool&) { rodapeBeforePrint(); };

    // The end-of-print callback undoes what the start-of-print callback does to the shared plan
    // dataset; the two must stay paired.
    beforePrint = [this](report::Report&, bool&) { QuickRepBeforePrint(); };
    afterPrint = [this](report::Report&) { QuickRepAfterPrint(); };
}

TFicha_TISS_HonoIndividualInt::~TFicha_TISS_HonoIndividualInt()
{
    // Covers a guide destroyed before its print reached the end. After a normal print
    // convenioOriginal_ is already 0, so the plan is not moved a second time.
    QuickRepAfterPrint();
}

// Prepares a print in a fixed order: guide type, shared plan, header boxes, then the item query.
// The plan has to be positioned before its ANS number and the other plan columns are read, here
// and in the band callbacks.
void TFicha_TISS_HonoIndividualInt::QuickRepBeforePrint()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    // The plan and accommodation of the window's current period head the guide.
    tipoGuia_.clear();
    {
        db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        // Without a matching row tipoGuia_ stays empty, and the accommodation box is then left
        // blank.
        q.setSql(QStringLiteral("SELECT FIRST 1 TIPOGUIA FROM INTER2 WHERE CODIGOINT = :CPS AND TRATAMENTO = :TRATAMENTO"));
        q.param(QStringLiteral("CPS")).setValue(pedido_.codigocps);
        q.param(QStringLiteral("TRATAMENTO")).setValue(pedido_.tratamentoAtual);
        q.execute();
        if (q.next()) {
            tipoGuia_ = q.value(0).toString().trimmed();
            q.close();
        }
        db::DataSet& planos = *d_.Convenio;
        // Taken only while it is 0, so that a second start before the clean-up does not record the
        // plan this method has moved to as the one to return to.
        if (convenioOriginal_ == 0)
            convenioOriginal_ = planos.field(QStringLiteral("CONVENIO")).asInteger();
        // A period may have a plan other than the one the shared dataset stands on. The request's
        // 0 means that no plan was given, and the dataset then stays where it is.
        if (pedido_.convenioAtual != 0 && planos.field(QStringLiteral("CONVENIO")).asInteger() != pedido_.convenioAtual)
            planos.locate(QStringLiteral("CONVENIO"), pedido_.convenioAtual);
    }
    db::DataSet& plano = *d_.Convenio;
    const QString aGuia = TextoDaGuia(cps, "A_GUIA");
    // The attendance's own guide number goes first; the authorisation is printed when that is
    // empty.
    QRLabel13->caption = aGuia.isEmpty() ? TextoDaGuia(cps, "AUTORIZA") : aGuia;
    // The company's logo is hidden only by the setting "1"; without the setting the default "0"
    // keeps it visible.
    if (auto* logo = QRBand3->control(QStringLiteral("QRDBImage2")))
        logo->enabled = util::readString(IniConfig, "tiss", "ocultalogo", QStringLiteral("0")) != QStringLiteral("1");
    // The same object may be started more than once. Without this reset a second run would add to
    // the first one's sum, and with a single professional there is no group to clear it.
    total_ = {};
    w_Plano->caption = PlanoDoAtendimentoDaGuia(d_);
    // Finds a header box by the name given in the constructor; the cast holds because the names
    // passed below are those of labels.
    const auto cabecalho = [this](const char* nome) {
        return static_cast<report::Label*>(QRBand3->control(QString::fromLatin1(nome)));
    };
    cabecalho("w_CodigoCPS")->caption = TextoDaGuia(cps, "CODIGOCPS");
    cabecalho("w_ANS")->caption = TextoDaGuia(plano, "ANS");
    cabecalho("w_Emissao")->caption = data(cps, "A_DATA");
    cabecalho("w_Matricula")->caption = TextoDaGuia(cps, "MATRICULA");
    cabecalho("w_Validade")->caption = data(cps, "A_VALIDADE");
    cabecalho("w_Paciente")->caption = TextoDaGuia(cps, "A_NOME");
    cabecalho("w_Cartao")->caption = TextoDaGuia(*d_.Paciente, "CARTAO");
    cabecalho("w_RazaoSocial")->caption = TextoDaGuia(*d_.Empresas, "RAZAOSOCIAL");
    cabecalho("w_CNES")->caption = TextoDaGuia(*d_.Empresas, "CNES");
    cabecalho("w_CNES15")->caption = TextoDaGuia(*d_.Empresas, "CNES");

    // The fee items of the ticked periods' treatments, by the charge flag asked.
    QStringList tratamentos;
    // Makes one placeholder per ticked treatment. Treatments 3 and 5 give "IN (:T0, :T1, 0)", and
    // with none ticked the closing literal leaves "IN (0)", since an empty list would not be valid
    // SQL.
    for (int i = 0; i < pedido_.tratamentos.size(); ++i)
        tratamentos << QStringLiteral(":T%1").arg(i);
    tratamentos << QStringLiteral("0");
    // The fee flag 'H' is the starting value and also serves a choice that has no case below.
    QString cobrar = QStringLiteral("I.COBRAR = 'H'");
    switch (pedido_.cobrar) {
    case CobrancaResumo::Sim:
        // Items whose flag is blank or null count as charged. Null needs a test of its own because
        // a comparison with it is not true in SQL.
        cobrar = QStringLiteral("(I.COBRAR = 'S' OR I.COBRAR = '' OR I.COBRAR IS NULL)");
        break;
    case CobrancaResumo::Nao:
        cobrar = QStringLiteral("I.COBRAR = 'N'");
        break;
    case CobrancaResumo::Bloqueado:
        cobrar = QStringLiteral("I.COBRAR = 'B'");
        break;
    default:
        break;
    }
    // Closed before its text is replaced, as the dataset may still be open from an earlier run.
    Inter3->close();
    // The outer joins keep an item that lacks a service, a participation degree or a technique; an
    // inner join would drop its line and its amount. The exit hour is the start hour under a
    // second name and the access route is the constant '0'. The sort starts with A_MEDICOS when
    // several professionals are printed, as the page group requires.
    Inter3->sql().setLines({
        QStringLiteral("SELECT I.INTER3NO, I.A_DATA AS DATA, I.A_HORA AS HORA, I.A_HORA AS HORASAIDA, I.DATAFIM AS DATASAIDA,"),
        QStringLiteral("  I.QUANTIDADE, I.VALOR, I.CODIGOAMB, I.CODIGOAMB1, I.DHE, I.SENHA, I.CODESP AS ESPECIALIDADE,"),
        QStringLiteral("  I.A_MEDICOS, I.GRAUPARTICIPACAO, G.DESCRICAO, T.DESCRICAO AS NOME_TECNICA, S.A_NOME, '0' AS VIA"),
        QStringLiteral("FROM INTER3 I LEFT JOIN SERVICOS S ON S.CODIGOSERV = I.CODIGOSERV"),
        QStringLiteral("LEFT JOIN TISS119 G ON G.CODIGO = I.GRAUPARTICIPACAO LEFT JOIN TISS118 T ON T.CODIGO = I.TECNICA"),
        QStringLiteral("WHERE I.CODIGOINT = :CODIGOINT AND I.TRATAMENTO IN (%1)").arg(tratamentos.join(QStringLiteral(", "))),
        profissional_ != 0 ? QStringLiteral("AND I.A_MEDICOS = :MEDICO") : QString(),
        QStringLiteral("AND ") + cobrar,
        profissional_ != 0 ? QStringLiteral("ORDER BY I.INTER3NO") : QStringLiteral("ORDER BY I.A_MEDICOS, I.INTER3NO"),
    });
    Inter3->param(QStringLiteral("CODIGOINT")).setValue(pedido_.codigocps);
    // The numbering has to run as in the loop that wrote the placeholders, so that :T0 receives
    // the first treatment.
    for (int i = 0; i < pedido_.tratamentos.size(); ++i)
        Inter3->param(QStringLiteral("T%1").arg(i)).setValue(pedido_.tratamentos.at(i));
    // This parameter is in the text only when one professional was asked for, so it is set under
    // the same condition.
    if (profissional_ != 0)
        Inter3->param(QStringLiteral("MEDICO")).setValue(profissional_);
    Inter3->open();
    Inter3->first();
}

// Fills the boxes that may change from page to page. It works from the current row of Inter3, so
// it relies on the dataset already standing on the first item of the page.
void TFicha_TISS_HonoIndividualInt::QRBand3BeforePrint()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    const int tipo = plano.field(QStringLiteral("FROMCONVENIO")).asInteger();
    // Cleared first, so that a page without items, or whose professional is not found, does not
    // show the previous page's data.
    for (report::Label* l : {w_CNPJ, w_Nome14, w_Acomodacao, w_Grau, w_Profissional, w_Conselho, w_Cremeb, w_UF, w_CPF})
        l->caption.clear();
    // The professional of the row that starts the page.
    if (!Inter3->isEmpty()) {
        db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT A_NOME, A_CREMEB, TIPOCONSELHO, A_CPF, UFCREMEB, UNIMED FROM MEDICOS\n"
                                "WHERE A_MEDICOS = :MEDICO"));
        q.param(QStringLiteral("MEDICO")).setValue(Inter3->field(QStringLiteral("A_MEDICOS")).value());
        q.execute();
        if (q.next()) {
            w_Profissional->caption = q.value(0).toString();
            w_Nome14->caption = w_Profissional->caption;
            w_Cremeb->caption = q.value(1).toString();
            w_Conselho->caption = q.value(2).toString();
            w_CPF->caption = q.value(3).toString();
            w_UF->caption = q.value(4).toString();
            const QString unimed = q.value(5).toString().trimmed();
            // A plan of kind 3 gets the professional's UNIMED code when he has one, and the other
            // cases get his CPF. The CPF box is read back here and therefore has to be filled
            // before.
            w_CNPJ->caption = tipo == 3 && !unimed.isEmpty() ? unimed : w_CPF->caption;
            q.close();
        }
        w_Grau->caption =
            TextoDaGuia(*Inter3, "GRAUPARTICIPACAO") + QLatin1Char(' ') + TextoDaGuia(*Inter3, "DESCRICAO");
    }
    // The code the plan gave the company wins; a blank one is replaced by the company's CNPJ.
    w_cnpj2->caption = plano.field(QStringLiteral("CODCRED")).asString().trimmed().isEmpty()
                           ? TextoDaGuia(*d_.Empresas, "CNPJ")
                           : TextoDaGuia(plano, "CODCRED");
    // A type other than these three codes leaves the box blank.
    w_Acomodacao->caption = tipoGuia_ == QStringLiteral("1")   ? QStringLiteral("Enfermaria")
                            : tipoGuia_ == QStringLiteral("2") ? QStringLiteral("Apartamento")
                            : tipoGuia_ == QStringLiteral("+") ? QStringLiteral("UTI")
                                                               : QString();
    // Collects what the number is made from and leaves its composition to NumeroGuiaImpresso,
    // under the variant for inpatient fees. The plan columns come from the plan that
    // QuickRepBeforePrint selected.
    DadosNumeroGuia n;
    n.tipoConvenio = tipo;
    n.aGuia = TextoDaGuia(cps, "A_GUIA");
    n.autoriza = TextoDaGuia(cps, "AUTORIZA");
    n.codigocps = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    n.codcred = TextoDaGuia(plano, "CODCRED");
    w_Guia->caption = NumeroGuiaImpresso(n, VarianteNumeroGuia::HonorarioInternacao);
}

// Looks a procedure code up in one fee table and returns the TISS code that table is mapped to.
// The result is empty when the table does not hold the procedure or has no match in TISS15, and
// the caller uses that to try a second table.
QString TFicha_TISS_HonoIndividualInt::tabela(int numero, const QString& codigo)
{
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT FIRST 1 T.CODIGO FROM SERVICOS S JOIN TABELAHON H ON H.NUMERO = S.TABELA\n"
                            "JOIN TISS15 T ON T.CODIGO = H.PADRAOTISS WHERE S.TABELA = :TABELA AND S.A_CODAMB = :CODIGOAMB"));
    q.param(QStringLiteral("TABELA")).setValue(numero);
    q.param(QStringLiteral("CODIGOAMB")).setValue(codigo);
    q.execute();
    if (!q.next())
        return {};
    const QString r = q.value(0).toString().trimmed();
    q.close();
    return r;
}

// Fills one item line from the current row. The labels are reused from row to row, so a value set
// under a condition has to be cleared or overwritten on the next one.
void TFicha_TISS_HonoIndividualInt::SubDetServBeforePrint()
{
    using namespace WS_UNIDADE;
    db::DataSet& item = *Inter3;
    db::DataSet& plano = *d_.Convenio;
    // Set below only for some items; without this the mark of an earlier line would stay.
    w_acrescimo->caption.clear();
    const QString codigo = TextoDaGuia(item, "CODIGOAMB");
    const QDate dia = item.field(QStringLiteral("DATA")).asDateTime().date();
    // The code box may be written up to three times and the last one wins: the plan's usual mask,
    // then CODIGOAMB1 in the fixed mask for codes that ask for it, then the plan's emergency code.
    w_CodAmb->caption = d_.MascaraCodAmb(apelidos_.ApelidoProc(d_, codigo));
    if (CodigoComMascaraFixa(codigo))
        w_CodAmb->caption = MascaraProcedimento(apelidos_.ApelidoProc(d_, TextoDaGuia(item, "CODIGOAMB1")));
    const QString emergencia = TextoDaGuia(plano, "CODEMERG");
    // A consultation code gives way to the plan's emergency code when the attendance has CODIGOPLA
    // 2 and the plan has such a code filled in.
    if (CodigoDeConsulta(codigo) && d_.CPS1->field(QStringLiteral("CODIGOPLA")).asInteger() == 2 && !emergencia.isEmpty())
        w_CodAmb->caption = MascaraProcedimento(emergencia);
    QString nome = item.field(QStringLiteral("A_NOME")).asString();
    // Plans marked "S" want the specialty after the name, for consultation codes and for the two
    // codes listed here.
    if (TextoDaGuia(plano, "ESPECIALIDADE") == QStringLiteral("S")
        && (CodigoDeConsulta(codigo) || codigo == QStringLiteral("00020010") || codigo == QStringLiteral("10102019"))) {
        db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        const QString codesp = TextoDaGuia(item, "ESPECIALIDADE");
        // The item's own specialty is preferred; without one the professional's registered
        // specialty is used. If neither query finds a row, the name stays as it was.
        if (!codesp.isEmpty()) {
            q.setSql(QStringLiteral("SELECT FIRST 1 NOME FROM ESPECIALIDADE WHERE CODESP = :CODESP"));
            q.param(QStringLiteral("CODESP")).setValue(codesp);
        } else {
            q.setSql(QStringLiteral("SELECT FIRST 1 E.NOME FROM MEDICOS M JOIN ESPECIALIDADE E ON E.CODESP = M.ESPECIAL\n"
                                    "WHERE M.A_MEDICOS = :MEDICO"));
            q.param(QStringLiteral("MEDICO")).setValue(item.field(QStringLiteral("A_MEDICOS")).value());
        }
        q.execute();
        if (q.next()) {
            nome += QStringLiteral(" (") + q.value(0).toString().trimmed() + QStringLiteral(")");
            q.close();
        }
    }
    // Added after the specialty, so a line may read "Consulta (Cardiologia) (4471)".
    const QString senha = TextoDaGuia(item, "SENHA");
    if (!senha.isEmpty())
        nome += QStringLiteral(" (") + senha + QStringLiteral(")");
    w_Nome->caption = nome;
    // VALOR is the amount of the whole line and the unit value is derived from it: 150 with a
    // quantity of 3 gives 50.
    const double valor = item.field(QStringLiteral("VALOR")).asFloat();
    const int quantidade = item.field(QStringLiteral("QUANTIDADE")).asInteger();
    w_Valor->caption = util::formatFloat(QStringLiteral("#,##0.00"), valor);
    // No unit value without a quantity.
    w_Unitario->caption = quantidade > 0 ? util::formatFloat(QStringLiteral("#,##0.00"), valor / quantidade) : QString();
    // A mark for the reader; the amounts on the line are printed as stored and are not raised
    // here.
    if (TextoDaGuia(item, "DHE") == QStringLiteral("S"))
        w_acrescimo->caption = QStringLiteral("30%");
    // Each line's own fee table.
    w_Tabela->caption = tabela(plano.field(QStringLiteral("TABHON")).asInteger(), codigo);
    // The plan's second table is tried when the first does not give a TISS code. Both searches use
    // the stored code, not the masked one in the box.
    if (w_Tabela->caption.isEmpty())
        w_Tabela->caption = tabela(plano.field(QStringLiteral("TABTAXA")).asInteger(), codigo);
    auto campo = [this](const char* coluna) {
        return static_cast<report::Label*>(SubDetServ->control(QString::fromLatin1(coluna)));
    };
    campo("DATA")->caption = dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    // An invalid time leaves the start and the end box blank, as the end is copied from the start.
    const QTime hora = item.field(QStringLiteral("HORA")).asDateTime().time();
    campo("HORA")->caption = hora.isValid() ? hora.toString(QStringLiteral("hh:mm")) : QString();
    campo("HORASAIDA")->caption = campo("HORA")->caption;
    campo("QUANTIDADE")->caption = QString::number(quantidade);
    campo("VIA")->caption = QStringLiteral("0");
    campo("NOME_TECNICA")->caption = TextoDaGuia(item, "NOME_TECNICA");
}

void TFicha_TISS_HonoIndividualInt::rodapeBeforePrint()
{
    // The sum of the lines placed so far, so on a guide of several pages an earlier page shows a
    // partial total and the last one the full amount of that professional.
    w_TotalGeral->caption = total_.toBrazilian();
}

// Closes the items and returns the shared plan dataset to the row it was on. It is reached from
// the end of the print and from the destructor, so it must bear being run twice.
void TFicha_TISS_HonoIndividualInt::QuickRepAfterPrint()
{
    Inter3->close();
    // Moves only when a plan was recorded, the dataset is still open and it stands on another
    // plan.
    if (convenioOriginal_ != 0 && d_.Convenio->active()
        && d_.Convenio->field(QStringLiteral("CONVENIO")).asInteger() != convenioOriginal_)
        d_.Convenio->locate(QStringLiteral("CONVENIO"), convenioOriginal_);
    // Marks the plan as returned, so that the next print records its own starting point.
    convenioOriginal_ = 0;
}
