/*
 * Lays out and fills a printed list of physiotherapy sessions, with one group per modality and one
 * per day inside it. The constructor builds the bands once and keeps pointers to the shapes and
 * texts whose colours can change. Prepara must run before printing: it writes the query, its
 * parameters and the period captions, but does not open the query. The beforePrint hook then calls
 * colore, which opens the query and applies the company's colours, so a second print of the same
 * report reads the data again.
 */
#include "consultation/xRelMarcacaoFisio.h"
#include "data/xCorEmpresa.h"

#include "data/xDados.h"
#include "data/xDataSetFatura.h"
#include "platform/db/DataSet.h"
#include "platform/report/DataPicture.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"
#include "platform/util/BrFormat.h"
#include "registry/PacientesListas.h"

namespace {
namespace WS_UNIDADE {

// Reads one column of the company record as text. A missing, closed or empty dataset, or a column
// it does not have, gives an empty string, so the title prints blanks instead of failing.
QString empresaFisio(TDados& d, const char* coluna)
{
    db::DataSet* e = d.Empresas;
    db::Field* f = e && e->active() && !e->isEmpty() ? e->findField(QLatin1String(coluna)) : nullptr;
    return f ? f->asString() : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

TRelMarcacaoFisio::TRelMarcacaoFisio(TDados& dados) : dados_(dados)
{
    using report::px;
    namespace d = WS_UNIDADE;
    title = QStringLiteral("RelMarcacaoFisio");
    page.setPaper(report::Paper::A4);
    footerOnLastPage = true;
    // Both groups, the day texts and the detail columns below bind to this dataset, so it has to
    // exist before any band is filled.
    Query1 = DataSetFatura(dados, nullptr, "Query1");
    setDataSet(Query1);
    const qreal largura = page.contentWidth();

    // Title: the company and the period.
    auto* t = addBand(report::BandType::Title, px(130));
    t->name = QStringLiteral("TitleBand1");
    // The picture is bound to the company dataset itself, so it is added only when there is one.
    // The text labels need no such test because empresaFisio makes it when they print.
    if (dados.Empresas)
        t->add<report::DataPicture>(QRectF(0, 0, px(90), px(70)), dados.Empresas, QStringLiteral("LOGO"));
    auto* razao = t->addLabel(QRectF(px(100), 0, largura - px(100), px(24)), {});
    razao->font = report::font(QStringLiteral("Arial"), 16, report::Bold | report::Italic);
    razao->onPrint = [this](report::TextControl&, QString& s) { s = WS_UNIDADE::empresaFisio(dados_, "RAZAOSOCIAL"); };
    // Adds one caption and its value to the title. The value starts 62 units after the caption, so
    // a caption at 100 puts its value at 162. The print handler keeps the bare `coluna` pointer
    // after the constructor ends, which works because the calls pass string literals.
    const auto linha = [&](qreal x, qreal y, const char* rotulo, const char* coluna) {
        t->addLabel(QRectF(x, y, px(60), px(14)), QString::fromUtf8(rotulo));
        auto* v = t->addLabel(QRectF(x + px(62), y, px(260), px(14)), {});
        v->onPrint = [this, coluna](report::TextControl&, QString& s) { s = WS_UNIDADE::empresaFisio(dados_, coluna); };
    };
    linha(px(100), px(28), "Endereço:", "ENDERECO");
    linha(px(100), px(42), "Cidade..:", "CIDADE");
    linha(px(100), px(56), "CNPJ:", "CNPJ");
    linha(px(420), px(28), "Telefone:", "TELEFONE");
    linha(px(420), px(42), "e-mail...", "EMAIL");
    auto* titulo = t->addLabel(QRectF(0, px(80), largura, px(20)), QStringLiteral("Relatório de Sessões da Fisioterapia"));
    titulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold | report::Italic);
    titulo->color = QColor(0, 0, 128);
    titulo->alignment = Qt::AlignHCenter;
    t->addLabel(QRectF(px(160), px(104), px(36), px(14)), QStringLiteral("Data:"));
    t->addLabel(QRectF(px(198), px(104), px(20), px(14)), QStringLiteral("de"));
    // Created empty, like w_DataFinal below; Prepara writes the dates into both.
    w_DataInicial = t->addLabel(QRectF(px(220), px(104), px(80), px(14)), {});
    t->addLabel(QRectF(px(302), px(104), px(22), px(14)), QStringLiteral("até"));
    w_DataFinal = t->addLabel(QRectF(px(326), px(104), px(80), px(14)), {});
    t->add<report::Shape>(QRectF(0, px(124), largura, px(2)), report::ShapeType::HorizontalLine);

    // A group per modality, and within it per day with the column titles.
    auto* gm = addGroup(px(22), report::fieldValue(Query1, QStringLiteral("NOME")));
    gm->name = QStringLiteral("GrupoModalidade");
    // Shapes and texts that take the company's colours are collected in the member lists as they
    // are created. A new element of this group that should follow the colour must be added to its
    // list, or colore will not reach it.
    formasModalidade_.push_back(gm->add<report::Shape>(QRectF(0, px(4), px(12), px(12)), report::ShapeType::Rectangle));
    formasModalidade_.push_back(gm->add<report::Shape>(QRectF(px(16), px(4), px(12), px(12)), report::ShapeType::Circle));
    auto* rotMod = gm->addLabel(QRectF(px(34), px(3), px(80), px(14)), QStringLiteral("Modalidade:"));
    rotMod->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    auto* nomeMod = gm->add<report::DataText>(QRectF(px(116), px(3), px(300), px(14)), Query1, QStringLiteral("NOME"));
    nomeMod->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    textosModalidade_ = {rotMod, nomeMod};

    // Nested in the modality group, so the query has to sort by NOME first and DATA second. With
    // another order the same day or modality would print as several separate groups.
    auto* gd = addGroup(px(38), report::fieldValue(Query1, QStringLiteral("DATA")));
    gd->name = QStringLiteral("GrupoData");
    formasData_.push_back(gd->add<report::Shape>(QRectF(px(20), px(4), px(12), px(12)), report::ShapeType::Circle));
    auto* data = gd->add<report::DataText>(QRectF(px(38), px(3), px(100), px(14)), Query1, QStringLiteral("DATA"),
                                           QStringLiteral("dd/mm/yyyy"));
    data->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    textosData_ = {data};
    // One printed column. A null `campo` means the running row number instead of a field, and a
    // null `mascara` means no display format. `x` and `largura` are unscaled and go through px
    // when used.
    struct Coluna {
        const char* titulo;
        const char* campo;
        qreal x, largura;
        const char* mascara;
    };
    static const Coluna colunas[] = {
        {"Ord.", nullptr, 0, 30, nullptr},
        {"Hora", "HORAENTRADA", 34, 40, "hh:nn"},
        {"Saída", "HORASAIDA", 78, 40, "hh:nn"},
        {"Código", "CODIGOPAC", 122, 50, nullptr},
        {"Paciente", "A_NOME", 176, 250, nullptr},
        {"Telefone", "TELEFONE", 430, 100, nullptr},
        {"Intensidade", "INTENSIDADE", 534, 100, nullptr},
    };
    auto* det = addBand(report::BandType::Detail, px(15));
    det->name = QStringLiteral("DetailBand1");
    // Each entry yields a heading in the day group and a value in the detail band at the same x
    // and width, which keeps the two aligned. "Hora" runs from 34 to 74 and "Saída" starts at 78,
    // leaving a gap of 4.
    for (const Coluna& c : colunas) {
        gd->addLabel(QRectF(px(c.x), px(22), px(c.largura), px(14)), QString::fromUtf8(c.titulo))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
        if (c.campo)
            det->add<report::DataText>(QRectF(px(c.x), px(1), px(c.largura), px(13)), Query1,
                                       QString::fromLatin1(c.campo), c.mascara ? QString::fromLatin1(c.mascara) : QString());
        else
            det->add<report::SystemData>(QRectF(px(c.x), px(1), px(c.largura), px(13)), report::SystemKind::DetailNumber);
    }

    // Footer.
    rodape_ = addBand(report::BandType::PageFooter, px(18));
    rodape_->name = QStringLiteral("PageFooterBand1");
    // This grey is a starting value; colore sets the footer colour again at each print.
    rodape_->color = QColor(192, 192, 192);
    rodape_->add<report::SystemData>(QRectF(0, px(2), px(110), px(14)), report::SystemKind::Time, QStringLiteral("Horário: "));
    rodape_->add<report::SystemData>(QRectF(px(112), px(2), px(110), px(14)), report::SystemKind::Date, QStringLiteral("Data: "));
    auto* pagina = rodape_->add<report::SystemData>(QRectF(px(224), px(2), px(90), px(14)), report::SystemKind::PageNumber,
                                                    QStringLiteral("Página:"));
    pagina->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    auto* usuario = rodape_->addLabel(QRectF(px(320), px(2), px(250), px(14)), {});
    // The name is looked up while printing, so it follows the current Vendedor record and stays
    // blank when that dataset is absent, closed or empty.
    usuario->onPrint = [this](report::TextControl&, QString& s) {
        db::DataSet* v = dados_.Vendedor;
        s = v && v->active() && !v->isEmpty() ? v->field(QStringLiteral("A_NOME")).asString() : QString();
    };
    rodape_->addLabel(QRectF(largura - px(120), px(2), px(120), px(14)), QStringLiteral("RelMarcacaoFisio"))->alignment =
        Qt::AlignRight;

    beforePrint = [this](report::Report&, bool&) { colore(); };
}

TRelMarcacaoFisio::~TRelMarcacaoFisio()
{
    // The report owns Query1 although the pointer is public, so callers must neither delete it nor
    // use it after the report is gone.
    delete Query1;
}

void TRelMarcacaoFisio::Prepara(const QDate& inicio, const QDate& fim, std::optional<int> modalidade)
{
    Query1->close();
    // The inner joins leave out sessions without a matching attendance, patient or modality. The
    // ORDER BY begins with the two group fields and must change together with the groups.
    Query1->sql().setLines({
        "SELECT MODALIDADE.NOME, CPSFISIO.HORAENTRADA, CPSFISIO.HORASAIDA, CPSFISIO.INTENSIDADE, CPSFISIO.DATA,",
        "  PACIENTE.CODIGOPAC, PACIENTE.A_NOME, PACIENTE.TELEFONE",
        "FROM CPSFISIO",
        "JOIN CPS1 ON (CPS1.CODIGOCPS = CPSFISIO.CODIGOCPS)",
        "JOIN PACIENTE ON (PACIENTE.CODIGOPAC = CPS1.CODIGOPAC)",
        "JOIN MODALIDADE ON (MODALIDADE.INDICE = CPSFISIO.MODALIDADE)",
        "WHERE CPSFISIO.DATA >= :INICIO AND CPSFISIO.DATA < :FIM",
        modalidade ? "AND CPSFISIO.MODALIDADE = :MODALIDADE" : "",
        "ORDER BY MODALIDADE.NOME, CPSFISIO.DATA, CPSFISIO.HORAENTRADA",
    });
    Query1->param(QStringLiteral("INICIO")).setValue(QDateTime(inicio, QTime(0, 0)));
    // The upper limit is midnight after the last day and is compared with "<". For 1 to 3 March it
    // is 4 March 00:00, so a session on 3 March at 18:00 still counts.
    Query1->param(QStringLiteral("FIM")).setValue(QDateTime(fim.addDays(1), QTime(0, 0)));
    // This parameter exists only when the matching line was put into the SQL, so both places must
    // test the same condition.
    if (modalidade)
        Query1->param(QStringLiteral("MODALIDADE")).setValue(*modalidade);
    w_DataInicial->caption = util::formatDate(inicio);
    w_DataFinal->caption = util::formatDate(fim);
}

void TRelMarcacaoFisio::colore()
{
    // Closing first makes the open run the query again with the parameters from Prepara, so each
    // print starts from fresh rows.
    Query1->close();
    Query1->open();
    const QColor titulo = LeCorDaEmpresa("CORRELATORIO").ou();
    const QColor data = LeCorDaEmpresa("CORRELATORIO1").ou();
    for (report::Shape* s : formasModalidade_)
        s->brush = titulo;
    // The colour may be invalid, in which case the text falls back to black. The day texts do the
    // same with the second colour, and the footer returns to its grey.
    for (report::TextControl* c : textosModalidade_)
        c->color = titulo.isValid() ? titulo : QColor(Qt::black);
    for (report::Shape* s : formasData_)
        s->brush = data;
    for (report::TextControl* c : textosData_)
        c->color = data.isValid() ? data : QColor(Qt::black);
    rodape_->color = titulo.isValid() ? titulo : QColor(192, 192, 192);
}
