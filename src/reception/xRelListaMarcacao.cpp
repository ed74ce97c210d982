/*
 * Common base for appointment lists that differ in their SELECT, groups and columns. The
 * constructor receives a statement template in which %1 is the condition and %2 the order, and
 * Prepara fills both in for a given period. The group and detail builders add bands over the same
 * query and record the controls to be coloured. When printing starts, the colours are applied, the
 * row counter returns to zero and the query is reopened.
 */
#include "reception/xRelListaMarcacao.h"
#include "data/xCorEmpresa.h"

#include "data/xDataSetFatura.h"
#include "platform/db/DataSet.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/util/BrFormat.h"
#include "reception/xRelMarcacaoMoldura.h"
#include "registry/PacientesListas.h"

TRelListaMarcacao::TRelListaMarcacao(TDados& dados, const QString& titulo, const QString& nome, bool paisagem,
                                     const char* selecao, const QString& ordemPadrao)
    : dados_(dados), selecao_(selecao), ordemPadrao_(ordemPadrao)
{
    title = nome;
    page.setPaper(report::Paper::A4);
    page.orientation = paisagem ? report::Orientation::Landscape : report::Orientation::Portrait;
    Query1 = DataSetFatura(dados, nullptr, "Query1");
    // The condition 1 = 0 matches no row, so the statement is complete from the start but the list
    // stays empty until Prepara supplies a real condition.
    Query1->sql().setText(QString::fromLatin1(selecao_).arg(QStringLiteral("1 = 0"), ordemPadrao_));
    setDataSet(Query1);
    MontaMoldura(dados, titulo, nome);
    // Runs at the start of each print. Text without a valid company colour falls back to black,
    // while shapes and footer take the colour as read.
    beforePrint = [this](report::Report&, bool&) {
        const QColor cor = LeCorDaEmpresa("CORRELATORIO").ou(), cor1 = LeCorDaEmpresa("CORRELATORIO1").ou();
        for (report::Shape* s : formas1_)
            s->brush = cor;
        for (report::Shape* s : formas2_)
            s->brush = cor1;
        for (report::TextControl* t : textos1_)
            t->color = cor.isValid() ? cor : QColor(Qt::black);
        for (report::TextControl* t : textos2_)
            t->color = cor1.isValid() ? cor1 : QColor(Qt::black);
        rodape_->color = cor;
        // Without this reset, a second print of the same report would go on counting from the last
        // row of the first.
        contador_ = 0;
        // The optional hook runs before the query is reopened, so a change it makes to the text or
        // parameters takes effect in this print.
        if (antes)
            antes();
        Query1->close();
        Query1->open();
    };
    afterPrint = [this](report::Report&) { Query1->close(); };
}

TRelListaMarcacao::~TRelListaMarcacao()
{
    // The query was created without an owner, so it is released here.
    delete Query1;
}

void TRelListaMarcacao::Prepara(const QString& condicao, const QVariantMap& parametros, const QDate& inicio,
                                const QDate& fim, const QString& ordem)
{
    Query1->close();
    // Both markers are replaced in a single pass, so a %2 inside the condition, as in a LIKE
    // pattern, is not taken for the order. Only the order has a default; the condition goes in as
    // given.
    Query1->sql().setText(QString::fromLatin1(selecao_).arg(condicao, ordem.isEmpty() ? ordemPadrao_ : ordem));
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        Query1->param(it.key()).setValue(it.value());
    // The dates feed only the printed period. They do not filter the rows, so the condition and
    // its parameters must express the same interval.
    w_DataInicial->caption = util::formatDate(inicio);
    w_DataFinal->caption = util::formatDate(fim);
}

// The group follows the value of A_MEDICOS, so the order must keep each professional's rows
// together: codes 5, 5, 8 give two groups, but 5, 8, 5 give three. The band is returned so that it
// can carry the column titles.
report::GroupBand* TRelListaMarcacao::GrupoProfissional(const QString& rotulo, bool novaPagina)
{
    using report::px;
    auto* g = addGroup(px(22), report::fieldValue(Query1, QStringLiteral("A_MEDICOS")));
    g->name = QStringLiteral("BarraMedico");
    // The next professional on a new page: the first one follows the title on the first.
    if (novaPagina)
        g->addFooter(0)->afterPrint = [this](report::Band&, bool) { newPage(); };
    formas1_.push_back(g->add<report::Shape>(QRectF(0, px(4), px(12), px(12)), report::ShapeType::Circle));
    auto* r = g->addLabel(QRectF(px(16), px(3), px(130), px(14)), rotulo);
    r->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    auto* n = g->add<report::DataText>(QRectF(px(150), px(3), px(300), px(14)), Query1, QStringLiteral("NOME_MEDICO"));
    n->font = r->font;
    auto* gr = g->add<report::DataText>(QRectF(px(460), px(3), px(200), px(14)), Query1, QStringLiteral("A_NOMEGRUPO"));
    // Controls in textos1_ take the first company colour at printing; one left out of the list
    // would keep its own colour.
    textos1_.insert(textos1_.end(), {r, n, gr});
    return g;
}

// Starts a group at each change of DATA. Its circle and text go to the second lists, which take
// the second company colour and so set the dates apart from the professionals.
report::GroupBand* TRelListaMarcacao::GrupoData()
{
    using report::px;
    auto* g = addGroup(px(22), report::fieldValue(Query1, QStringLiteral("DATA")));
    g->name = QStringLiteral("QRGroup2");
    formas2_.push_back(g->add<report::Shape>(QRectF(px(20), px(4), px(12), px(12)), report::ShapeType::Circle));
    auto* d = g->add<report::DataText>(QRectF(px(38), px(3), px(100), px(14)), Query1, QStringLiteral("DATA"),
                                       QStringLiteral("dd/mm/yyyy"));
    d->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    textos2_.push_back(d);
    return g;
}

// The titles go in a child band of the given header, so they accompany it, while the values go in
// the detail band at the same x and width. That shared position keeps each title over its column.
report::Band* TRelListaMarcacao::Detalhe(report::Band* cabecalho, const std::vector<Coluna>& colunas,
                                         std::function<QString(int coluna)> texto)
{
    using report::px;
    auto* titulos = cabecalho->addChild(px(19));
    titulos->name = QStringLiteral("ChildBand1");
    auto* det = addBand(report::BandType::Detail, px(16));
    det->name = QStringLiteral("QRBand4");
    // The running number of the rows over the whole report.
    det->beforePrint = [this](report::Band&, bool&) { ++contador_; };
    // The index counts every column, not just the computed ones: with a field, a computed column
    // and another field, the text function receives 1.
    for (int i = 0; i < int(colunas.size()); ++i) {
        const Coluna& c = colunas[size_t(i)];
        titulos->addLabel(QRectF(px(c.x), px(2), px(c.largura), px(14)), QString::fromUtf8(c.titulo))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
        const QRectF caixa(px(c.x), px(1), px(c.largura), px(13));
        if (c.campo) {
            auto* t = det->add<report::DataText>(caixa, Query1, QString::fromLatin1(c.campo),
                                                 c.mascara ? QString::fromLatin1(c.mascara) : QString());
            // Wrapping and stretching are switched together, so a long value in a multi-line
            // column can make its box grow.
            t->wordWrap = t->autoStretch = c.varias;
        } else {
            auto* l = det->addLabel(caixa, {});
            l->wordWrap = l->autoStretch = c.varias;
            // The function and the index are captured by copy because this runs at printing, long
            // after Detalhe has returned. Any column without a field needs a non-empty text
            // function, since calling an empty std::function throws.
            l->onPrint = [texto, i](report::TextControl&, QString& s) { s = texto(i); };
        }
    }
    return det;
}
