/*
 * Prints the individual fee guide of the current attendance, one line per charged item. The
 * constructor lays out the bands once; at each run the report's beforePrint loads the logos, opens
 * the items and resets the total. Header, detail and footer handlers then fill their labels from
 * the shared data sets and the current item. The detail lines add to the total that the footer
 * shows, and afterPrint closes the items so that the next run reads them again. CPS1, Convenio,
 * Paciente and Empresas must already stand on the right rows.
 */
#include "billing/extratos/xFicha_Tiss_HonoIndividual.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include "core/xParametros.h"
#include "core/xRotinasTexto.h"
#include "data/xCodigosConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/util/BrFormat.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// A column the query does not bring and a null value both give an empty text, so the boxes stay
// blank instead of failing. The two functions below follow the same rule for hours and dates.
QString texto(db::DataSet& ds, const char* campo)
{
    db::Field* f = ds.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asString() : QString();
}

QString hora(db::DataSet& ds, const char* campo)
{
    db::Field* f = ds.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asDateTime().time().toString(QStringLiteral("hh:mm")) : QString();
}

QString dia(db::DataSet& ds, const char* campo)
{
    db::Field* f = ds.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A framed box: its caption in small type on top, its value label returned.
report::Label* caixaGuia(report::Band& b, const QRectF& r, const QString& legenda, qreal pontos = 8)
{
    // Two labels make one box: the caption has no bottom line and the value no top line, so their
    // frames close around both. The caption takes 3.2 mm, so a box 8 mm high leaves 4.8 mm for the
    // value.
    auto* cap = b.addLabel({r.x(), r.y(), r.width(), 3.2}, legenda);
    cap->font = report::font(QStringLiteral("Arial"), 5.5);
    cap->frame.left = cap->frame.top = cap->frame.right = true;
    auto* v = b.addLabel({r.x(), r.y() + 3.2, r.width(), r.height() - 3.2}, {});
    v->font = report::font(QStringLiteral("Arial"), pontos);
    v->frame.left = v->frame.bottom = v->frame.right = true;
    return v;
}

report::Label* rotuloGuia(report::Band& b, const QRectF& r, const QString& t, qreal pontos = 7, int estilo = 0)
{
    auto* l = b.addLabel(r, t);
    l->font = report::font(QStringLiteral("Arial"), pontos, estilo);
    return l;
}

}  // namespace WS_UNIDADE

// The item columns: caption, left and width, shared by the header's captions and the lines.
struct ColunaHonorario {
    const char* titulo;
    qreal x, largura;
};
// The columns touch: each left edge is the previous one plus its width, ending at 260 + 21 = 281
// mm, the landscape A4 width less two margins of 8. montaItens picks columns by their position
// here, so inserting or reordering one means renumbering its calls.
const ColunaHonorario kColunasHonorario[] = {
    {"23-Data", 0, 18},        {"24-Inicio", 18, 12},  {"25-Final", 30, 12},
    {"26-Tabela", 42, 14},     {"27-Codigo", 56, 24},  {"28-Descrição do Procedimento", 80, 95},
    {"29-Qtde", 175, 12},      {"30-Via", 187, 10},    {"31-Tec.", 197, 22},
    {"32-Red./Acresc.", 219, 20}, {"33-Valor Unitário R$", 239, 21},
    {"34-Valor Total R$", 260, 21}};

}  // namespace

// The form keeps a reference to the data module, which must outlive it. CPS2 has to exist before
// monta, which hands its pointer to the report.
TFicha_TISS_HonoIndividual::TFicha_TISS_HonoIndividual(TDados& d) : d_(d)
{
    CPS2 = std::make_unique<db::DataSet>(d.conexoes().Fatura, d.conexoes().TransFatura);
    monta();
}

// Defined here, where db::DataSet is a complete type, as the smart pointer's deletion of CPS2
// requires.
TFicha_TISS_HonoIndividual::~TFicha_TISS_HonoIndividual() = default;

// The item stores its total, so the unit value is derived: 150 for a quantity of 3 gives 50 with
// two decimals. A zero quantity returns an empty text and avoids the division.
QString TFicha_TISS_HonoIndividual::ValorUnitario(double valor, double quantidade)
{
    if (quantidade == 0)
        return {};
    return util::formatFloat(QStringLiteral("#,##0.00"), valor / quantidade);
}

// Opens the items in one of two selections. With a professional set in medico_, it takes that
// person's items marked 'H' or 'N'; without one, the attendance's 'N' items of all professionals.
// The result tells whether there is anything to print.
bool TFicha_TISS_HonoIndividual::AbreItens()
{
    db::DataSet& itens = *CPS2;
    itens.close();
    const bool porProfissional = !medico_.isNull();
    // The left joins keep items whose service, participation degree or technique has no match;
    // their descriptions just come back null. INDICE fixes the printing order, and with it which
    // item the first page's header takes its professional from.
    itens.sql().setLines({
        QStringLiteral("SELECT CPS2.*, SERVICOS.A_NOME AS NOMEPROCEDIMENTO, SERVICOS.A_TIPO, TISS119.DESCRICAO,\n"
                       "  TISS118.DESCRICAO AS NOME_TECNICA"),
        QStringLiteral("FROM CPS2\n"
                       "LEFT JOIN SERVICOS ON SERVICOS.CODIGOSERV = CPS2.CODIGOSERV\n"
                       "LEFT JOIN TISS119 ON TISS119.CODIGO = CPS2.GRAUPARTICIPACAO\n"
                       "LEFT JOIN TISS118 ON TISS118.CODIGO = CPS2.TECNICA"),
        porProfissional ? QStringLiteral("WHERE CPS2.CODIGOCPS2 = :CODIGOCPS AND CPS2.COBRAR IN ('H', 'N') "
                                         "AND CPS2.A_MEDICOS = :MEDICO")
                        : QStringLiteral("WHERE CPS2.CODIGOCPS2 = :CODIGOCPS AND CPS2.COBRAR = 'N'"),
        QStringLiteral("ORDER BY CPS2.INDICE"),
    });
    itens.param(QStringLiteral("CODIGOCPS")).setValue(d_.CPS1->field(QStringLiteral("CODIGOCPS")).value());
    // The :MEDICO placeholder exists only in the professional's selection, so it is bound under
    // the same condition that chose the SQL.
    if (porProfissional)
        itens.param(QStringLiteral("MEDICO")).setValue(medico_);
    itens.open();
    return !itens.isEmpty();
}

void TFicha_TISS_HonoIndividual::monta()
{
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    page.margins = {8, 8, 8, 8};
    previewMinimizeButton = false;
    // The items drive the report: the detail band runs once per row of CPS2, and its handler reads
    // whichever row is current.
    setDataSet(CPS2.get());
    const qreal w = page.contentWidth();
    montaCabecalho(w);
    montaItens();
    montaRodape(w);
    ligaImpressao();
}

// The page header: logos, title, the beneficiary's, contractor's and executant's boxes and
// the item columns' captions, filled on every page.
void TFicha_TISS_HonoIndividual::montaCabecalho(qreal w)
{
    namespace u = WS_UNIDADE;
    auto* cab = addBand(report::BandType::PageHeader, 92);
    logoConvenio_ = cab->add<report::Picture>(QRectF(0, 0, 35, 12));
    logoConvenio_->stretch = true;
    logoConvenio_->keepRatio = true;
    logoEmpresa_ = cab->add<report::Picture>(QRectF(38, 0, 35, 12));
    logoEmpresa_->stretch = true;
    logoEmpresa_->keepRatio = true;
    auto* t = u::rotuloGuia(*cab, {75, 0, 120, 6}, QStringLiteral("GUIA DE HONORÁRIO INDIVIDUAL"), 12, report::Bold);
    t->alignment = Qt::AlignHCenter;
    auto* nomeConvenio = u::rotuloGuia(*cab, {75, 6, 120, 4}, {}, 8);
    nomeConvenio->alignment = Qt::AlignHCenter;
    nomeConvenio->name = QStringLiteral("w_NomeConvenio");
    w_Guia = u::caixaGuia(*cab, {w - 70, 0, 70, 10}, QStringLiteral("2- Nº"), 11);
    w_CodigoCPS = u::rotuloGuia(*cab, {w - 70, 10.5, 70, 3}, {}, 6);
    w_ANS = u::caixaGuia(*cab, {0, 14, 35, 8}, QStringLiteral("1- Registro ANS"));
    w_Autoriza = u::caixaGuia(*cab, {37, 14, 80, 8}, QStringLiteral("3-Nº Guia de Solicitação / Senha"));
    w_Emissao = u::caixaGuia(*cab, {119, 14, 40, 8}, QStringLiteral("4 -Data de Emissão da Guia"));
    u::rotuloGuia(*cab, {0, 23, w, 3.5}, QStringLiteral("Dados do beneficiário"), 7, report::Bold);
    w_Matricula = u::caixaGuia(*cab, {0, 26.5, 60, 8}, QStringLiteral("5 -Número da Carteira"));
    w_Plano = u::caixaGuia(*cab, {62, 26.5, 70, 8}, QStringLiteral("6 -Plano"));
    w_Validade = u::caixaGuia(*cab, {134, 26.5, 35, 8}, QStringLiteral("7 -Validade da Carteira"));
    // The name box absorbs the spare width: with 281 mm it is 281 - 171 - 62 = 48 mm wide and ends
    // at 219, leaving the usual 2 mm gap before the card box at 221.
    w_Nome = u::caixaGuia(*cab, {171, 26.5, w - 171 - 62, 8}, QStringLiteral("8 -Nome"));
    w_Cartao = u::caixaGuia(*cab, {w - 60, 26.5, 60, 8}, QStringLiteral("9 -Nº do Cartão Nacional de Saúde"));
    u::rotuloGuia(*cab, {0, 35.5, w, 3.5}, QStringLiteral("Dados do Contratado (onde foi executado o procedimento)"), 7,
                  report::Bold);
    w_cnpj2Rotulo = u::caixaGuia(*cab, {0, 39, 60, 8}, QStringLiteral("10 -Código na Operadora / CNPJ / CPF"));
    w_RazaoRotulo = u::caixaGuia(*cab, {62, 39, 150, 8}, QStringLiteral("11 -Nome do Contratado"));
    w_CNESRotulo = u::caixaGuia(*cab, {214, 39, w - 214, 8}, QStringLiteral("12 - Código CNES"));
    u::rotuloGuia(*cab, {0, 48, w, 3.5}, QStringLiteral("Dados do Contratado Executante"), 7, report::Bold);
    w_cnpj = u::caixaGuia(*cab, {0, 51.5, 60, 8}, QStringLiteral("13 - Código na Operadora / CNPJ / CPF"));
    w_Executante = u::caixaGuia(*cab, {62, 51.5, 120, 8}, QStringLiteral("14 - Nome do Contratado Executante"));
    w_CNESExecutante = u::caixaGuia(*cab, {184, 51.5, 30, 8}, QStringLiteral("15- Código CNES"));
    u::caixaGuia(*cab, {216, 51.5, w - 216, 8}, QStringLiteral("16 -Tipo de Acomodação Autorizada"));
    w_Grau = u::caixaGuia(*cab, {0, 60.5, 50, 8}, QStringLiteral("17 -Grau Part."));
    w_Medico = u::caixaGuia(*cab, {52, 60.5, 100, 8}, QStringLiteral("18 -Nome do Profissional Executante"));
    w_TipoConselho = u::caixaGuia(*cab, {154, 60.5, 30, 8}, QStringLiteral("19 -Conselho Profissional"));
    w_CREMEB = u::caixaGuia(*cab, {186, 60.5, 35, 8}, QStringLiteral("20 - Numero no  Conselho "));
    w_UFCREMEB = u::caixaGuia(*cab, {223, 60.5, 12, 8}, QStringLiteral("21 - UF"));
    w_CPF = u::caixaGuia(*cab, {237, 60.5, w - 237, 8}, QStringLiteral("22 - Número do CPF"));
    u::rotuloGuia(*cab, {0, 70, w, 3.5}, QStringLiteral("Procedimento e Exames realizados"), 7, report::Bold);
    for (const ColunaHonorario& c : kColunasHonorario) {
        auto* l = u::rotuloGuia(*cab, {c.x, 74, c.largura, 6}, QString::fromUtf8(c.titulo), 5.5);
        l->frame.left = l->frame.top = l->frame.right = l->frame.bottom = true;
        l->wordWrap = true;
    }
    cab->beforePrint = [this, nomeConvenio](report::Band&, bool&) {
        db::DataSet& cps = *d_.CPS1;
        db::DataSet& plano = *d_.Convenio;
        nomeConvenio->caption = WS_UNIDADE::texto(plano, "A_NOME");
        w_Guia->caption = WS_UNIDADE::texto(cps, "A_GUIA");
        w_ANS->caption = WS_UNIDADE::texto(plano, "ANS");
        w_Autoriza->caption = WS_UNIDADE::texto(cps, "AUTORIZA");
        w_Emissao->caption = WS_UNIDADE::dia(cps, "A_DATA");
        w_CodigoCPS->caption = WS_UNIDADE::texto(cps, "CODIGOCPS");
        w_Matricula->caption = WS_UNIDADE::texto(cps, "MATRICULA");
        w_Validade->caption = WS_UNIDADE::dia(cps, "A_VALIDADE");
        w_Nome->caption = WS_UNIDADE::texto(cps, "A_NOME");
        w_Cartao->caption = WS_UNIDADE::texto(*d_.Paciente, "CARTAO");
        // These three boxes copy texts held by the form itself, not fields of a data set, so they
        // must be assigned before the output starts.
        w_cnpj2Rotulo->caption = w_cnpj2;
        w_RazaoRotulo->caption = w_RazaoSocial;
        w_CNESRotulo->caption = w_CNES;
        w_Executante->caption = WS_UNIDADE::texto(*d_.Empresas, "RAZAOSOCIAL");
        w_CNESExecutante->caption = WS_UNIDADE::texto(*d_.Empresas, "CNES");
        // Comes last because it depends on the item current when the page begins, while the boxes
        // above depend on the attendance, the plan and the company.
        cabecalhoDaPagina();
    };
}

// One line per item, under the header's columns.
void TFicha_TISS_HonoIndividual::montaItens()
{
    namespace u = WS_UNIDADE;
    auto* det = addBand(report::BandType::Detail, 5);
    // Takes the column's position in kColunasHonorario, so each value lands exactly under its
    // caption; the calls below must keep the table's order.
    const auto celula = [&](int i) {
        auto* l = u::rotuloGuia(*det, {kColunasHonorario[i].x, 0.5, kColunasHonorario[i].largura, 4}, {}, 7);
        return l;
    };
    w_Data = celula(0);
    w_Inicio = celula(1);
    w_Final = celula(2);
    w_Tabela = celula(3);
    w_CodAmb = celula(4);
    w_Nome2 = celula(5);
    w_Qtde = celula(6);
    w_Via = celula(7);
    w_Tecnica = celula(8);
    w_acrescimo = celula(9);
    w_Unitario = celula(10);
    w_Unitario->alignment = Qt::AlignRight;
    w_Valor = celula(11);
    w_Valor->alignment = Qt::AlignRight;
    det->beforePrint = [this](report::Band&, bool&) { linhaDoItem(); };
}

// The footer's signature boxes and the running total.
void TFicha_TISS_HonoIndividual::montaRodape(qreal w)
{
    namespace u = WS_UNIDADE;
    auto* rodape = addBand(report::BandType::PageFooter, 30);
    u::rotuloGuia(*rodape, {0, 0, 120, 4}, QStringLiteral("   E - Eletiva    U - Urgência/Emergencia"), 7);
    u::caixaGuia(*rodape, {0, 5, 120, 10}, QStringLiteral("36-Observação"));
    u::caixaGuia(*rodape, {0, 16, 120, 12}, QStringLiteral("37-Data e Hora e Assinatura do Prestador"));
    u::caixaGuia(*rodape, {122, 16, 110, 12}, QStringLiteral("38-Data/Hora e  Assinatura do Beneficiário ou Responsável"));
    w_TotalGeral = u::caixaGuia(*rodape, {w - 50, 5, 50, 10}, QStringLiteral("35-Total Geral de Honorários"), 9);
    w_TotalGeral->alignment = Qt::AlignRight;
    rodape->beforePrint = [this](report::Band&, bool&) {
        // The total covers the items printed so far, not just this page's: with 150 on the first
        // page and 30 on the second, the footers show 150 and then 180.
        w_TotalGeral->caption = util::formatFloat(QStringLiteral("#,##0.00"), total_.toDouble());
    };
}

// Each run reloads the logos, the items and the plan product's name.
void TFicha_TISS_HonoIndividual::ligaImpressao()
{
    beforePrint = [this](report::Report&, bool&) {
        // Only "1" hides the company's logo; a missing entry counts as "0". The plan's logo does
        // not depend on this setting.
        const QString oculta = util::readString(IniConfig, "tiss", "ocultalogo", QStringLiteral("0")).trimmed();
        logoEmpresa_->enabled = oculta != QLatin1String("1");
        // Both pictures are emptied before loading, since a company or plan without a logo would
        // otherwise show the one from the previous run.
        logoEmpresa_->clear();
        if (db::Field* f = d_.Empresas->findField(QStringLiteral("LOGO")); f && !f->isNull())
            logoEmpresa_->loadFromData(f->asBytes());
        logoConvenio_->clear();
        if (db::Field* f = d_.Convenio->findField(QStringLiteral("LOGOMARCA")); f && !f->isNull())
            logoConvenio_->loadFromData(f->asBytes());
        // Without this reset, a second output of the same form, such as printing after a preview,
        // would add its items to the previous total.
        total_ = {};
        // A set that is already open is used as it is, so a caller may run AbreItens first to
        // learn whether there are items. It is then rewound, because the print must start at the
        // first row.
        if (!CPS2->active())
            AbreItens();
        CPS2->first();
        w_Plano->caption.clear();
        // The product name is shown only if the attendance names a product and ConvPlano is
        // present, open and not empty. The caption was cleared just before, so a failed condition
        // leaves the box blank.
        if (!WS_UNIDADE::texto(*d_.CPS1, "PLANO").trimmed().isEmpty() && d_.ConvPlano && d_.ConvPlano->active()
            && !d_.ConvPlano->isEmpty())
            w_Plano->caption = WS_UNIDADE::texto(*d_.ConvPlano, "DESCRICAO");
    };
    // Closing makes the next run go through AbreItens again, with the attendance and professional
    // chosen by then; left open, it would reprint the old items.
    afterPrint = [this](report::Report&) { CPS2->close(); };
}

void TFicha_TISS_HonoIndividual::cabecalhoDaPagina()
{
    // Labels keep their text from page to page, and the early return or an unknown professional
    // below would leave the previous person's data in these boxes.
    for (report::Label* l : {w_Medico, w_CREMEB, w_TipoConselho, w_CPF, w_UFCREMEB, w_Grau})
        l->caption.clear();
    db::DataSet& itens = *CPS2;
    db::DataSet& plano = *d_.Convenio;
    const QString codcred = WS_UNIDADE::texto(plano, "CODCRED");
    // The plan's accreditation code has priority, and the company's CNPJ stands in when that field
    // is null. This is done before the check for items, so an empty guide still identifies the
    // executant.
    w_cnpj->caption = !plano.field(QStringLiteral("CODCRED")).isNull() ? codcred
                                                                       : WS_UNIDADE::texto(*d_.Empresas, "CNPJ");
    if (!itens.active() || itens.isEmpty())
        return;
    // Degree and professional come from the item current when the page starts. With a professional
    // selected, all items share the same one; otherwise each page's header follows its own current
    // item.
    const QString grau = WS_UNIDADE::texto(itens, "GRAUPARTICIPACAO");
    w_Grau->caption = grau.isEmpty() ? QString() : grau + QStringLiteral(" - ") + WS_UNIDADE::texto(itens, "DESCRICAO");
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT A_NOME, A_CREMEB, TIPOCONSELHO, A_CPF, UFCREMEB FROM MEDICOS WHERE A_MEDICOS = :MEDICO"));
    q.param(QStringLiteral("MEDICO")).setValue(itens.field(QStringLiteral("A_MEDICOS")).value());
    q.execute();
    if (q.next()) {
        w_Medico->caption = q.value(0).toString();
        w_CREMEB->caption = q.value(1).toString();
        w_TipoConselho->caption = q.value(2).toString();
        w_CPF->caption = q.value(3).toString();
        w_UFCREMEB->caption = q.value(4).toString();
        q.close();
    }
}

// Builds the description in up to three parts: the service's name, the specialty in brackets for
// consultations of plans whose ESPECIALIDADE is "S", and the item's SENHA in brackets when not
// null. A consultation with both reads "Consulta (Cardiologia) (123)".
QString TFicha_TISS_HonoIndividual::nomeDoItem(const QString& codigo) const
{
    db::DataSet& itens = *CPS2;
    QString nome = WS_UNIDADE::texto(itens, "NOMEPROCEDIMENTO");
    if (CodigoDeConsulta(codigo)
        && WS_UNIDADE::texto(*d_.Convenio, "ESPECIALIDADE").trimmed() == QLatin1String("S")) {
        // The item's specialty, else its professional's.
        db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        const QString especialidade = WS_UNIDADE::texto(itens, "ESPECIALIDADE").trimmed();
        if (!especialidade.isEmpty()) {
            q.setSql(QStringLiteral("SELECT NOME FROM ESPECIALIDADE WHERE CODESP = :CODESP"));
            q.param(QStringLiteral("CODESP")).setValue(especialidade);
        } else {
            // These are inner joins, so a professional without a registered specialty yields no
            // row and the name stays without that bracket.
            q.setSql(QStringLiteral("SELECT ESPECIALIDADE.NOME FROM MEDICOS\n"
                                    "JOIN ESPECIALIDADE ON ESPECIALIDADE.CODESP = MEDICOS.ESPECIAL\n"
                                    "WHERE MEDICOS.A_MEDICOS = :MEDICO"));
            q.param(QStringLiteral("MEDICO")).setValue(itens.field(QStringLiteral("A_MEDICOS")).value());
        }
        q.execute();
        if (q.next()) {
            nome += QStringLiteral(" (") + q.value(0).toString().trimmed() + u')';
            q.close();
        }
    }
    if (!itens.field(QStringLiteral("SENHA")).isNull())
        nome += QStringLiteral(" (") + itens.field(QStringLiteral("SENHA")).asString() + u')';
    return nome;
}

// Finds the TISS code of the price table that holds the procedure. The plan's TABHON is tried
// before TABTAXA, and the first match wins. A service, a table or a TISS entry missing from the
// chain gives no row, and after both attempts the column stays blank.
QString TFicha_TISS_HonoIndividual::tabelaDoItem(const QString& codigo) const
{
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT FIRST 1 TISS15.CODIGO, TISS15.DESCRICAO FROM SERVICOS\n"
                            "JOIN TABELAHON ON TABELAHON.NUMERO = SERVICOS.TABELA\n"
                            "JOIN TISS15 ON TISS15.CODIGO = TABELAHON.PADRAOTISS\n"
                            "WHERE SERVICOS.TABELA = :TABELA AND SERVICOS.A_CODAMB = :A_CODAMB"));
    for (const char* tabela : {"TABHON", "TABTAXA"}) {
        q.param(QStringLiteral("TABELA")).setValue(d_.Convenio->field(QString::fromLatin1(tabela)).value());
        q.param(QStringLiteral("A_CODAMB")).setValue(codigo);
        q.execute();
        if (q.next()) {
            // The code is copied out before the statement is closed, since the row is no longer
            // available afterwards.
            const QString c = q.value(0).toString();
            q.close();
            return c;
        }
    }
    return {};
}

void TFicha_TISS_HonoIndividual::linhaDoItem()
{
    namespace u = WS_UNIDADE;
    db::DataSet& itens = *CPS2;
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    // Filled further down only for some items, so it must be emptied first or the previous line's
    // percentage would remain.
    w_acrescimo->caption.clear();
    const QString codigo = u::texto(itens, "CODIGOAMB").trimmed();
    // The code is settled in three steps, each overriding the one before: the plan's alias, then
    // the item's alternative code, then the plan's emergency code. The order of these blocks is
    // therefore the order of priority.
    w_CodAmb->caption = d_.MascaraCodAmb(apelidos_.ApelidoProc(d_, codigo));
    const QString alternativo = u::texto(itens, "CODIGOAMB1").trimmed();
    QString auxiliares;
    BuscaParametro(QStringLiteral("LancaAux&PortAMBEMG"), auxiliares);
    // The alternative replaces the alias only for codes beginning with "1712", when the item has
    // one and the parameter is "S"; with the parameter off, such an item keeps its alias.
    if (codigo.startsWith(QLatin1String("1712")) && !alternativo.isEmpty() && auxiliares == QLatin1String("S"))
        w_CodAmb->caption = MascaraCodAmb(alternativo);
    const QString emergencia = u::texto(plano, "CODEMERG").trimmed();
    // Needs a consultation code, CODIGOPLA equal to 2 and an emergency code on the plan; a
    // consultation under another CODIGOPLA keeps the code set above.
    if (CodigoDeConsulta(codigo) && cps.field(QStringLiteral("CODIGOPLA")).asInteger() == 2
        && !emergencia.isEmpty())
        w_CodAmb->caption = MascaraCodAmb(emergencia);
    w_Nome2->caption = nomeDoItem(codigo);
    const double valor = itens.field(QStringLiteral("VALOR")).asFloat();
    const double quantidade = itens.field(QStringLiteral("QUANTIDADE")).asFloat();
    w_Valor->caption = util::formatFloat(QStringLiteral("#,##0.00"), valor);
    // VALOR is the whole line's amount, so a line of 300 with quantity 2 shows 150 as unit value
    // and 300 as total.
    w_Unitario->caption = ValorUnitario(valor, quantidade);
    // The sum grows as lines print, so this handler must run once per item; calling it again for
    // the same row would count that row twice.
    total_ += util::Currency::cents(valor);
    // The percentage is only a note on the line: the amounts above are printed as stored and are
    // not raised here.
    if (u::texto(itens, "DHE").trimmed() == QLatin1String("S"))
        w_acrescimo->caption = QStringLiteral("30%");
    // Uses the item's own code, not the alias or emergency code shown in the code column, because
    // the table is looked up by the code under which the service is registered.
    w_Tabela->caption = tabelaDoItem(codigo);
    w_Data->caption = u::dia(itens, "DATA");
    w_Inicio->caption = u::hora(itens, "HORA");
    w_Final->caption = u::hora(itens, "HORASAIDA");
    w_Qtde->caption = u::texto(itens, "QUANTIDADE");
    w_Via->caption = u::texto(itens, "VIA");
    w_Tecnica->caption = u::texto(itens, "NOME_TECNICA");
}
