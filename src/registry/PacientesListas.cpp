/*
 * Builds and prints two listings for one patient: the services received, and the billing with its
 * status and totals. Each constructor lays out the bands once over a query of its own, and Prepara
 * or Imprime then fills in the patient's code, opens the query, produces the output and closes it.
 * The header reads the shared Dados->Paciente while printing, so that dataset must stand on the
 * same patient whose code is passed in, or header and rows will disagree. Colours are reloaded at
 * the start of each print into members that the bands read through pointers. One instance of each
 * list is kept until DestroiListasPacServicos.
 */
#include "registry/PacientesListas.h"
#include "data/xCorEmpresa.h"

#include "data/xDados.h"
#include "data/xCores.h"
#include "data/xDadosCampos.h"
#include "platform/db/Statement.h"
#include "platform/db/DataSet.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/SystemData.h"
#include "platform/util/BrFormat.h"

namespace {
namespace WS_UNIDADE {

std::unique_ptr<TListaPacServicos> lista;
std::unique_ptr<TListaPacServicosFin> listaFin;

// Reads a column of the current company, giving empty text when Dados does not exist, the dataset
// is closed or empty, or the column is unknown. The header can therefore print without a company
// selected.
QString empresa(const char* coluna)
{
    db::DataSet* e = Dados ? Dados->Empresas : nullptr;
    db::Field* f = e && e->active() && !e->isEmpty() ? e->findField(QLatin1String(coluna)) : nullptr;
    return f ? f->asString() : QString();
}

QString paciente(const char* coluna)
{
    db::DataSet* p = Dados ? Dados->Paciente : nullptr;
    db::Field* f = p && p->active() && !p->isEmpty() ? p->findField(QLatin1String(coluna)) : nullptr;
    if (!f)
        return {};
    // The birth date is the one column formatted here, and the null test comes first so that a
    // patient without a date prints a blank.
    if (QLatin1String(coluna) == QLatin1String("NASC"))
        return f->isNull() ? QString() : util::formatDate(f->asDate());
    return f->asString();
}

// The header both lists share: the company and the patient.
void cabecalho(report::Report& r, const QString& titulo)
{
    using report::px;
    // The width is taken from the page at this moment, so paper and orientation must be set before
    // the header is built. The footer depends on the same order.
    const qreal largura = r.page.contentWidth();
    auto* b = r.addBand(report::BandType::PageHeader, px(110));
    b->name = QStringLiteral("PageHeaderBand1");
    auto* razao = b->addLabel(QRectF(0, 0, largura, px(18)), {});
    razao->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    razao->onPrint = [](report::TextControl&, QString& t) { t = empresa("RAZAOSOCIAL"); };
    // Adds a caption and, 72 units to its right, its value; note that y comes before x. The value
    // arrives as a function, called at print time, because the bands are built once while company
    // and patient change. It is captured by copy since the parameter is gone by then.
    const auto linha = [&](qreal y, qreal x, const QString& rotulo, std::function<QString()> valor) {
        b->addLabel(QRectF(x, y, px(70), px(14)), rotulo);
        auto* v = b->addLabel(QRectF(x + px(72), y, px(330), px(14)), {});
        v->onPrint = [valor](report::TextControl&, QString& t) { t = valor(); };
    };
    linha(px(20), 0, QStringLiteral("CNPJ:"), [] { return empresa("CNPJ"); });
    linha(px(34), 0, QStringLiteral("Endereço:"), [] { return empresa("ENDERECO"); });
    linha(px(48), 0, QStringLiteral("Cidade..:"), [] { return empresa("CIDADE"); });
    linha(px(20), px(420), QStringLiteral("Telefone:"), [] { return empresa("TELEFONE"); });
    linha(px(34), px(420), QStringLiteral("E-mail..:"), [] { return empresa("EMAIL"); });
    auto* t = b->addLabel(QRectF(0, px(64), largura, px(16)), titulo);
    t->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
    t->alignment = Qt::AlignHCenter;
    linha(px(84), 0, QStringLiteral("Cod."), [] { return paciente("CODIGOPAC"); });
    linha(px(84), px(140), QStringLiteral("Nome Completo"), [] { return paciente("A_NOME"); });
    linha(px(98), 0, QStringLiteral("Identidade"), [] { return paciente("IDENTIDADE"); });
    linha(px(98), px(280), QStringLiteral("Nascimento"), [] { return paciente("NASC"); });
    linha(px(98), px(500), QStringLiteral("Telefone"), [] { return paciente("TELEFONE"); });
}

void rodape(report::Report& r, const QString& nome, const QColor* cor)
{
    using report::px;
    auto* b = r.addBand(report::BandType::PageFooter, px(18));
    b->name = QStringLiteral("PageFooterBand1");
    // The colour is read through the pointer each time the band prints, so it follows the value
    // loaded for that print. The pointer must refer to something that lives as long as the report;
    // both lists pass a member of their own.
    b->beforePrint = [cor](report::Band& banda, bool&) { banda.color = *cor; };
    b->add<report::SystemData>(QRectF(0, px(2), px(150), px(14)), report::SystemKind::DateTime);
    b->add<report::SystemData>(QRectF(px(160), px(2), px(90), px(14)), report::SystemKind::PageNumber,
                               QStringLiteral("Página: "));
    auto* usuario = b->addLabel(QRectF(px(260), px(2), px(250), px(14)), {});
    usuario->onPrint = [](report::TextControl&, QString& t) {
        db::DataSet* v = Dados ? Dados->Vendedor : nullptr;
        t = v && v->active() && !v->isEmpty() ? v->field(QStringLiteral("A_NOME")).asString() : QString();
    };
    // Anchored to the right edge: the box starts 150 units before the end of the content width,
    // whatever the orientation.
    b->addLabel(QRectF(r.page.contentWidth() - px(150), px(2), px(150), px(14)), nome)->alignment = Qt::AlignRight;
}

// One column of a list, given in the order of printing from left to right.
struct Coluna {
    const char* titulo;
    // Null marks a column with no dataset field behind it, whose text the report supplies itself.
    const char* campo;
    // In the units that px converts, not yet converted.
    qreal largura;
};

// The column titles, and the detail band whose rows alternate white and the company's
// second colour, starting white on each page.
report::Band* colunas(report::Report& r, db::DataSet* ds, std::initializer_list<Coluna> cols, const QColor* titulo,
                      const QColor* alternada, std::vector<report::Label*>* livres = nullptr)
{
    using report::px;
    auto* cab = r.addBand(report::BandType::ColumnHeader, px(16));
    auto* det = r.addBand(report::BandType::Detail, px(15));
    det->name = QStringLiteral("DetailBand1");
    qreal x = 0;
    // Title and value of a column share the same x and width, so they stay aligned. With the first
    // widths 70 and 40, the columns start at 0, 72 and 114 because of the gap of 2 after each.
    for (const Coluna& c : cols) {
        cab->addLabel(QRectF(x, px(1), px(c.largura), px(14)), QString::fromUtf8(c.titulo))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
        // Columns without a field become empty labels, handed back through `livres` in column
        // order. When the caller passes no list, such a column gets only its title.
        if (c.campo)
            det->add<report::DataText>(QRectF(x, px(1), px(c.largura), px(13)), ds, QString::fromLatin1(c.campo));
        else if (livres)
            livres->push_back(det->addLabel(QRectF(x, px(1), px(c.largura), px(13)), {}));
        x += px(c.largura) + px(2);
    }
    // Painting the detail band with the title colour prepares the alternation: the first row finds
    // a colour that is not white and so turns white. Without this, a page would continue from the
    // last row of the page before.
    cab->beforePrint = [det, titulo](report::Band& b, bool&) {
        b.color = *titulo;
        det->color = *titulo;
    };
    // The band's own colour is the memory between rows. After the title colour the first row turns
    // white, the second takes the alternate colour, the third is white again. A title colour that
    // is itself white would reverse the order.
    det->beforePrint = [alternada](report::Band& b, bool&) {
        const bool branca = !b.color.isValid() || b.color == QColor(Qt::white);
        b.color = branca ? *alternada : QColor(Qt::white);
    };
    return det;
}

}  // namespace WS_UNIDADE
}  // namespace


// ---------------------------------------------------------------- services by patient

TListaPacServicos::TListaPacServicos()
{
    namespace d = WS_UNIDADE;
    // This is the list's own dataset, separate from the registry's Dados->Paciente despite the
    // shared name. It has no parent, so the destructor deletes it.
    Paciente = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    Paciente->setObjectName(QStringLiteral("Paciente"));
    // The inner joins leave out a service whose procedure, professional, plan or type has no
    // matching row. The specialty is a left join, so an attendance without one still appears, with
    // that column blank. The newest dates come first.
    Paciente->sql().setLines(
        {"SELECT CPS1.A_DATAFAT, CPS2.HORA, CONVENIO.A_NOME AS NOMECONVENIO, MEDICOS.A_NOME AS NOMEPROF,",
         "  ESPECIALIDADE.NOME AS NOMEESPECIALIDADE, TIPO.DESCRICAO, SERVICOS.A_NOME AS PROCEDIMENTO, SERVICOS.A_CODAMB,",
         "  CPS1.CODIGOCPS, CPS1.A_CID, CPS2.DHE",
         "FROM CPS2 INNER JOIN CPS1 ON (CPS1.CODIGOCPS = CPS2.CODIGOCPS2)",
         "INNER JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS2.CODIGOSERV)",
         "INNER JOIN MEDICOS ON (MEDICOS.A_MEDICOS = CPS2.A_MEDICOS)",
         "INNER JOIN CONVENIO ON (CONVENIO.CONVENIO = CPS1.CONVENIO)", "INNER JOIN TIPO ON (TIPO.TIPO = CPS1.CODIGOPLA)",
         "LEFT JOIN ESPECIALIDADE ON (ESPECIALIDADE.CODESP = CPS1.ESPECIALIDADE)", "WHERE CPS1.CODIGOPAC = :CODIGOPAC",
         "ORDER BY CPS1.A_DATAFAT DESC"});
    title = QStringLiteral("Listagem de Serviços por Paciente - Amb  ou Emerg");
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    setDataSet(Paciente);
    d::cabecalho(*this, title);
    // The widths add up to 910 and the ten gaps between columns to 20, so the last column ends at
    // 930 units; check this against the landscape width when adding a column. The colours go in as
    // addresses because they are loaded only when a print begins.
    report::Band* det = d::colunas(*this, Paciente,
                                   {{"Data", "A_DATAFAT", 70}, {"Hora", "HORA", 40}, {"Convênio", "NOMECONVENIO", 110},
                                    {"Profissional", "NOMEPROF", 130}, {"Especialidade", "NOMEESPECIALIDADE", 100},
                                    {"Tipo", "DESCRICAO", 70}, {"Procedimento", "PROCEDIMENTO", 200},
                                    {"Cod. AMB", "A_CODAMB", 60}, {"Atend. Nº", "CODIGOCPS", 55}, {"Cid-10", "A_CID", 45},
                                    {"DHE", "DHE", 30}},
                                   &titulo_, &alternada_);
    // `colunas` returns just the band, so the time column is found again by its field name to
    // receive its mask. Renaming the field in the query means changing it here as well.
    for (const auto& c : det->controls())
        if (auto* t = dynamic_cast<report::DataText*>(c.get()); t && t->fieldName == QLatin1String("HORA"))
            t->mask = QStringLiteral("hh:mm");
    d::rodape(*this, QStringLiteral("ListaPacServicos"), &titulo_);
    beforePrint = [this](report::Report&, bool&) {
        // Loaded at each print, not in the constructor, so a change in the company's colours takes
        // effect on a list that already exists.
        titulo_ = LeCorDaEmpresa("CORRELATORIO").ou();
        alternada_ = LeCorDaEmpresa("CORRELATORIO1").ou();
    };
    // The query lives only while a print runs.
    afterPrint = [this](report::Report&) { Paciente->close(); };
}

TListaPacServicos::~TListaPacServicos()
{
    delete Paciente;
}

const report::Document& TListaPacServicos::Prepara(qint64 codigopac)
{
    // Closing first covers a query left open by an earlier call that threw, and makes the open
    // below run with the new patient's code.
    Paciente->close();
    Paciente->param(QStringLiteral("CODIGOPAC")).setValue(codigopac);
    Paciente->open();
    // The document is returned by reference, not copied. It is complete by the time the query
    // closes, but should not be used after the list has been destroyed.
    const report::Document& doc = render();
    Paciente->close();
    return doc;
}

void TListaPacServicos::Imprime(qint64 codigopac, bool direto)
{
    Paciente->close();
    Paciente->param(QStringLiteral("CODIGOPAC")).setValue(codigopac);
    Paciente->open();
    if (direto)
        print();
    else
        preview();
    Paciente->close();
}

// ---------------------------------------------------------------- billing by patient

QString TListaPacServicosFin::Status(const QString& situacao)
{
    static const QStringList textos{"Normal",      "pendente", "a faturar", "fat. online",
                                    "credenciado", "orcamento", "perda"};
    const QString s = situacao.trimmed();
    // The code is the position in the list above: "3" gives "fat. online". Anything but a single
    // digit becomes -1, so "", "12" and "A" give empty text, as does a digit beyond the list, such
    // as "7".
    const int n = s.size() == 1 && s.at(0).isDigit() ? s.toInt() : -1;
    return n >= 0 && n < textos.size() ? textos.at(n) : QString();
}

TListaPacServicosFin::TListaPacServicosFin()
{
    namespace d = WS_UNIDADE;
    using report::px;
    pacfin = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    pacfin->setObjectName(QStringLiteral("pacfin"));
    // CPS takes the patient's code as an argument, like a stored procedure. Lines equal in all the
    // grouped columns merge into one row: two lines of 10.00 and 15.00 with the same keys print
    // once, as 25.00. Any column added to the select must also enter the grouping.
    pacfin->sql().setLines({"SELECT CPS.CODIGOCPS, CPS.CODIGOSERV, CPS.DHE, CPS.A_SITUACAO, CPS.A_DATAFAT,",
                            "  M.A_NOME AS NMEDICO, C.A_NOME AS CONVNOME, CPS.FATURA, CPS.GLOSATIPO,",
                            "  SUM(CPS.VALOR) AS VALORTOTALCPS, SUM(CPS.GLOSA) AS GLOSATOTAL",
                            "FROM CPS(:CODIGOPAC) CPS", "LEFT JOIN CONVENIO C ON (C.CONVENIO = CPS.CONVENIO)",
                            "LEFT JOIN MEDICOS M ON (M.A_MEDICOS = CPS.A_MEDICOS)",
                            "GROUP BY CPS.CODIGOCPS, CPS.CODIGOSERV, CPS.DHE, CPS.A_SITUACAO, CPS.A_DATAFAT, M.A_NOME,",
                            "  C.A_NOME, CPS.FATURA, CPS.GLOSATIPO",
                            "ORDER BY CPS.CODIGOCPS DESC"});
    dados::declaraCampos(*pacfin, {{"NOME", db::FieldType::String, 600, dados::Calculado}});
    // CODIGOSERV points to different tables: with DHE equal to "M" it is a code in MATMED,
    // otherwise one in SERVICOS. The name is fetched by its own query for each row calculated, and
    // a code that is not found leaves it empty.
    pacfin->onCalcFields = [](db::DataSet& ds) {
        const bool material = ds.field(QStringLiteral("DHE")).asString() == QLatin1String("M");
        const QVariant nome = db::scalar(*Dados->conexoes().Fatura,
                                         material ? QStringLiteral("SELECT A_NOME FROM MATMED WHERE CODIGOMM = :CODIGO")
                                                  : QStringLiteral("SELECT A_NOME FROM SERVICOS WHERE CODIGOSERV = :CODIGO"),
                                         {{"CODIGO", ds.field(QStringLiteral("CODIGOSERV")).value()}},
                                         Dados->conexoes().TransFatura);
        ds.field(QStringLiteral("NOME")).setValue(nome.isValid() ? nome.toString() : QString());
    };
    title = QStringLiteral("Faturamento por Paciente ");
    page.setPaper(report::Paper::A4);
    setDataSet(pacfin);
    d::cabecalho(*this, title);
    std::vector<report::Label*> livres;
    report::Band* det = d::colunas(*this, pacfin,
                                   {{"Data", "A_DATAFAT", 60}, {"Atend. Nº", "CODIGOCPS", 50}, {"Procedimento", "NOME", 190},
                                    {"Convênio", "CONVNOME", 90}, {"Prof.", "NMEDICO", 90}, {"Valor", "VALORTOTALCPS", 60},
                                    {"Status", nullptr, 55}, {"Fatura", nullptr, 60}},
                                   &titulo_, &alternada_, &livres);
    for (const auto& c : det->controls())
        if (auto* t = dynamic_cast<report::DataText*>(c.get())) {
            if (t->fieldName == QLatin1String("VALORTOTALCPS")) {
                t->mask = QStringLiteral("#,##0.00");
                t->alignment = Qt::AlignRight;
            } else if (t->fieldName == QLatin1String("A_DATAFAT")) {
                t->mask = QStringLiteral("dd/mm/yyyy");
            }
        }
    // The positions follow the order of the columns declared without a field: Status first, Fatura
    // second. Swapping those columns above means swapping these indexes.
    report::Label* status = livres.at(0);
    report::Label* fatura = livres.at(1);
    status->onPrint = [this](report::TextControl&, QString& t) {
        t = Status(pacfin->field(QStringLiteral("A_SITUACAO")).asString());
    };
    fatura->onPrint = [this](report::TextControl&, QString& t) {
        const db::Field& f = pacfin->field(QStringLiteral("FATURA"));
        t = f.isNull() || f.asInteger() == 0 ? QStringLiteral("Não Faturado") : f.asString();
    };
    // The handler set by `colunas` is copied before being replaced, and the new one calls it
    // first. Without that call the rows would lose their alternating colours.
    const auto corDaLinha = det->beforePrint;
    det->beforePrint = [this, corDaLinha](report::Band& b, bool& imprime) {
        corDaLinha(b, imprime);
        // The totals grow as each detail row is about to print, so they are complete only when the
        // summary band is reached.
        const util::Currency valor = util::Currency::fromDouble(pacfin->field(QStringLiteral("VALORTOTALCPS")).asFloat());
        ValorFaturado += valor;
        ValorGlosado += util::Currency::fromDouble(pacfin->field(QStringLiteral("GLOSATOTAL")).asFloat());
        // An item never invoiced (no invoice, or 0) was not sent for billing.
        const db::Field& f = pacfin->field(QStringLiteral("FATURA"));
        // Each row counts in the overall total and in exactly one of these two. A row of 100.00
        // with invoice 0 and another of 50.00 with invoice 12 give 150.00 overall, 100.00 not sent
        // and 50.00 sent. The disallowed amount is summed apart and not deducted.
        if (f.isNull() || f.asInteger() == 0)
            ValorNaoEnviado += valor;
        else
            ValorEnviado += valor;
    };

    auto* resumo = addBand(report::BandType::Summary, px(70));
    resumo->name = QStringLiteral("SummaryBand1");
    // Receives a pointer to the member, not its value, since every total is still zero while the
    // constructor runs. The print handler copies that pointer and reads the member when the
    // summary prints.
    const auto total = [&](qreal y, const QString& rotulo, util::Currency TListaPacServicosFin::*valor) {
        resumo->addLabel(QRectF(px(300), y, px(180), px(14)), rotulo)->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
        auto* v = resumo->addLabel(QRectF(px(490), y, px(100), px(14)), {});
        v->alignment = Qt::AlignRight;
        v->onPrint = [this, valor](report::TextControl&, QString& t) {
            t = util::formatFloat(QStringLiteral("#,##0.00"), (this->*valor).toDouble());
        };
    };
    total(px(2), QStringLiteral("Valor Total Faturado R$"), &TListaPacServicosFin::ValorFaturado);
    total(px(18), QStringLiteral("Valor Total Glosado R$"), &TListaPacServicosFin::ValorGlosado);
    total(px(34), QStringLiteral("Valor Não Enviado R$"), &TListaPacServicosFin::ValorNaoEnviado);
    total(px(50), QStringLiteral("Total Enviado R$"), &TListaPacServicosFin::ValorEnviado);
    d::rodape(*this, QStringLiteral("ListaPacServicosFin"), &titulo_);
    // Every pass (and every print) starts its totals again.
    beforePrint = [this](report::Report&, bool&) {
        titulo_ = LeCorDaEmpresa("CORRELATORIO").ou();
        alternada_ = LeCorDaEmpresa("CORRELATORIO1").ou();
        ValorFaturado = ValorGlosado = ValorNaoEnviado = ValorEnviado = util::Currency();
    };
    afterPrint = [this](report::Report&) { pacfin->close(); };
}

TListaPacServicosFin::~TListaPacServicosFin()
{
    delete pacfin;
}

const report::Document& TListaPacServicosFin::Prepara(qint64 codigopac)
{
    pacfin->close();
    pacfin->param(QStringLiteral("CODIGOPAC")).setValue(codigopac);
    pacfin->open();
    const report::Document& doc = render();
    pacfin->close();
    return doc;
}

void TListaPacServicosFin::Imprime(qint64 codigopac, bool direto)
{
    // Same sequence as the services list: the query is closed, receives the patient and is
    // reopened before either output, and is closed again once print or preview returns.
    pacfin->close();
    pacfin->param(QStringLiteral("CODIGOPAC")).setValue(codigopac);
    pacfin->open();
    if (direto)
        print();
    else
        preview();
    pacfin->close();
}

TListaPacServicos& CriaListaPacServicos()
{
    // The list is built on the first request and reused afterwards. Dados and its connections must
    // already exist, because the constructor creates its dataset on them.
    auto& l = WS_UNIDADE::lista;
    if (!l)
        l = std::make_unique<TListaPacServicos>();
    return *l;
}

TListaPacServicosFin& CriaListaPacServicosFin()
{
    auto& l = WS_UNIDADE::listaFin;
    if (!l)
        l = std::make_unique<TListaPacServicosFin>();
    return *l;
}

// Deletes both lists and, with them, their datasets. References obtained from the two Cria
// functions become invalid, and a later request builds a new list. The datasets were created on
// the connections held by Dados, so this should run before those go away; otherwise the lists
// would last until the static objects are destroyed, after main.
void DestroiListasPacServicos()
{
    WS_UNIDADE::lista.reset();
    WS_UNIDADE::listaFin.reset();
}
