/*
 * Builds the page layout once, in the constructor, and supplies its data in Prepara. The
 * constructor writes the SQL of three datasets and ties bands and texts to them, but opens none,
 * so Prepara has to run before printing. The occurrence itself drives the detail band; staff and
 * events are sub-details hung under that band, each with a dataset of its own. What joins the
 * three is the ID parameter, which Prepara sets to the same number in each query.
 */
#include "tools/xRelatorioOcorrencia.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"

namespace {
namespace WS_UNIDADE {

// Sets the SQL on the main connection and its transaction and leaves the dataset closed. Dados is
// dereferenced here, so the data module must exist before a report is constructed.
std::unique_ptr<db::DataSet> conjunto(const QStringList& linhas)
{
    const auto& c = Dados->conexoes();
    auto ds = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    ds->sql().setLines(linhas);
    return ds;
}

report::Label* negrito(report::Band& b, const QRectF& r, const QString& texto)
{
    report::Label* l = b.addLabel(r, texto);
    l->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    return l;
}

}  // namespace WS_UNIDADE
}  // namespace

TRelatorioOcorrencia::TRelatorioOcorrencia()
{
    namespace x = WS_UNIDADE;
    using report::BandType;
    title = QStringLiteral("Relatório Ocorrência");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 8, 10};
    // Works together with the INNER JOIN below: an occurrence whose PROFISSIONAL has no row in
    // USUARIOS yields no header row, and the report then counts as empty.
    printIfEmpty = false;
    Cabecalho = x::conjunto({QStringLiteral("SELECT O.ID, O.DATA, O.PROFISSIONAL, O.OBSERVACAO, U.A_NOME FROM OCORRENCIA O"),
                             QStringLiteral("INNER JOIN USUARIOS U ON (U.CODIGO = O.PROFISSIONAL)"),
                             QStringLiteral("WHERE O.ID = :ID")});
    // The LEFT JOIN keeps staff without a department, and COALESCE gives them a text instead of
    // null. ORDER BY 4 is the fourth column, SETOR; the group band further down needs the rows of
    // one department to be adjacent.
    Equipe = x::conjunto({QStringLiteral("SELECT O.PROFISSIONAL, O.TURNO, U.A_NOME, COALESCE(D.NOME, '') AS SETOR"),
                          QStringLiteral("FROM OCORRENCIA2 O INNER JOIN USUARIOS U ON (U.CODIGO = O.PROFISSIONAL)"),
                          QStringLiteral("LEFT JOIN DEPTO D ON (D.DEPTO = U.DEPTO)"),
                          QStringLiteral("WHERE O.OCORRENCIA = :ID ORDER BY 4, U.A_NOME")});
    // ID comes last in the order to settle events that share the same date and time.
    Eventos = x::conjunto({QStringLiteral("SELECT DATA, HORA, DESCRICAO FROM OCORRENCIA3 WHERE OCORRENCIA = :ID"),
                           QStringLiteral("ORDER BY DATA, HORA, ID")});
    setDataSet(Cabecalho.get());

    auto* cab = addBand(BandType::PageHeader, 34);
    empresa_.cria(*cab);
    cab->addLabel({0, 27, 190, 6}, title)->alignment = Qt::AlignHCenter;

    auto* det = addBand(BandType::Detail, 22);
    x::negrito(*det, {0, 0, 24, 4}, QStringLiteral("nº:"));
    det->add<report::DataText>(QRectF(24, 0, 30, 4), Cabecalho.get(), QStringLiteral("ID"));
    x::negrito(*det, {0, 5, 24, 4}, QStringLiteral("Data........:"));
    det->add<report::DataText>(QRectF(24, 5, 30, 4), Cabecalho.get(), QStringLiteral("DATA"));
    x::negrito(*det, {0, 10, 24, 4}, QStringLiteral("Profissional:"));
    det->add<report::DataText>(QRectF(24, 10, 16, 4), Cabecalho.get(), QStringLiteral("PROFISSIONAL"));
    det->add<report::DataText>(QRectF(40, 10, 150, 4), Cabecalho.get(), QStringLiteral("A_NOME"));
    x::negrito(*det, {0, 15, 24, 4}, QStringLiteral("Observação..:"));
    auto* obs = det->add<report::DataText>(QRectF(24, 15, 166, 4), Cabecalho.get(), QStringLiteral("OBSERVACAO"));
    // Wrapping and stretching go together: a long observation continues on further lines and the
    // field grows with them, instead of being cut at the 4 units of its height.
    obs->wordWrap = true;
    obs->autoStretch = true;

    auto* equipe = addSubDetail(5, det);
    equipe->setDataSet(Equipe.get());
    equipe->printIfEmpty = false;
    x::negrito(*equipe->addHeader(7), {0, 1, 190, 5}, QStringLiteral("Listagem da Equipe"));
    // A new group starts when SETOR changes from one row to the next, so it depends on the sort
    // order of the Equipe query.
    auto* setor = addGroup(5, report::fieldValue(Equipe.get(), QStringLiteral("SETOR")), equipe);
    setor->add<report::DataText>(QRectF(0, 0, 190, 4), Equipe.get(), QStringLiteral("SETOR"))->font =
        report::font(QStringLiteral("Arial"), 8, report::Bold);
    equipe->add<report::DataText>(QRectF(4, 0, 16, 4), Equipe.get(), QStringLiteral("PROFISSIONAL"));
    equipe->add<report::DataText>(QRectF(20, 0, 140, 4), Equipe.get(), QStringLiteral("A_NOME"));
    equipe->add<report::DataText>(QRectF(160, 0, 20, 4), Equipe.get(), QStringLiteral("TURNO"));

    auto* eventos = addSubDetail(5, det);
    eventos->setDataSet(Eventos.get());
    eventos->printIfEmpty = false;
    x::negrito(*eventos->addHeader(7), {0, 1, 190, 5}, QStringLiteral("Ocorrências"));
    eventos->add<report::DataText>(QRectF(0, 0, 22, 4), Eventos.get(), QStringLiteral("DATA"));
    eventos->add<report::DataText>(QRectF(22, 0, 14, 4), Eventos.get(), QStringLiteral("HORA"), QStringLiteral("hh:nn"));
    // Date and time take 22 + 14 = 36, so the description starts at 36 and its width of 154 ends
    // at 190, level with the heading.
    auto* descricao = eventos->add<report::DataText>(QRectF(36, 0, 154, 4), Eventos.get(), QStringLiteral("DESCRICAO"));
    descricao->wordWrap = true;
    descricao->autoStretch = true;

    auto* resumo = addBand(BandType::Summary, 20);
    resumo->add<report::Shape>(QRectF(55, 12, 80, 1), report::ShapeType::HorizontalLine);
    // The name under the line is the professional of the header dataset, not a member of the staff
    // list. Line and name are 80 wide and start at (190 - 80) / 2 = 55, which centres them.
    auto* assinatura = resumo->add<report::DataText>(QRectF(55, 14, 80, 4), Cabecalho.get(), QStringLiteral("A_NOME"));
    assinatura->alignment = Qt::AlignHCenter;

    rodape_ = addBand(BandType::PageFooter, 6);
    RodapeFerramentas(*this, *rodape_, QStringLiteral("RelatorioOcorrencia"));
}

// Defined here because the header only forward-declares db::DataSet, and the unique_ptr members
// need the complete type to delete it.
TRelatorioOcorrencia::~TRelatorioOcorrencia() = default;

void TRelatorioOcorrencia::Prepara(int id)
{
    empresa_.preenche();
    // Read after preenche, so the footer takes the colour that call leaves in empresa_.
    rodape_->color = empresa_.corRelatorio;
    for (db::DataSet* ds : {Cabecalho.get(), Equipe.get(), Eventos.get()}) {
        // Closing first lets the same report be prepared again for another number; the parameter
        // has to be in place before the query opens.
        ds->close();
        ds->param(QStringLiteral("ID")).setValue(id);
        ds->open();
    }
}
