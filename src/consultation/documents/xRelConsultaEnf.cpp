/*
 * Prints the questions and answers recorded for one attendance, followed by the notes of its
 * consultations. The constructor builds the query and the bands; Prepara then binds codigocps,
 * opens the query, loads the notes and renders, and Visualiza adds the preview and closes the
 * query. Two reads feed the page: the grouped query drives the detail bands, while a separate
 * statement fills the summary memo. The caller sets codigocps first.
 */
#include "consultation/documents/xRelConsultaEnf.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Units.h"

TRelConsultaEnf::TRelConsultaEnf()
{
    using report::px;
    title = QStringLiteral("Consulta de Enfermagem");
    page.setPaper(report::Paper::A4);
    headerOnFirstPage = true;
    footerOnLastPage = true;
    // The content width expressed in px units, so that the positions below can mix it with pixel
    // offsets and pass everything through px(); px(largura - 160), for example, is what remains to
    // the right of x = 160.
    const qreal largura = page.contentWidth() / px(1);
    const QFont rotulo = report::font(QStringLiteral("Arial"), 8, report::Bold);
    const QFont normal = report::font(QStringLiteral("Arial"), 9);

    const auto& c = Dados->conexoes();
    // Owned through a raw pointer and deleted in the destructor; the data bands and the lambdas
    // below keep using it for the life of the report.
    Query = new db::DataSet(c.Fatura, c.TransFatura);
    // Equal answers of several consultations of the attendance print once.
    Query->sql().setLines({
        QStringLiteral("select cod_cps, cod_pac, pergunta, resposta, observ,"),
        QStringLiteral("(select p.a_nome from paciente p where p.codigopac = consultaenf.cod_pac) as nomepac"),
        QStringLiteral("from consultaenf inner join consultaenf2 on (consultaenf.indice=consultaenf2.ind_consenf)"),
        QStringLiteral("where (cod_cps = :codigocps)"),
        QStringLiteral("group by cod_cps, cod_pac, pergunta, resposta, observ"),
        QStringLiteral("order by cod_cps, min(consultaenf2.indice2)"),
    });
    setDataSet(Query);

    report::Band* titulo = addBand(report::BandType::Title, px(100));
    empresa_ = modelosdoc::MontaCabecalhoEmpresa(*titulo, largura);
    titulo->addLabel(QRectF(0, px(82), px(largura), px(16)), QStringLiteral("Consulta de Enfermagem"))->font =
        report::font(QStringLiteral("Arial"), 12, report::Bold);

    report::Band* colunas = addBand(report::BandType::ColumnHeader, px(16));
    colunas->addLabel(QRectF(0, px(2), px(70), px(12)), QStringLiteral("Cód. CPS"))->font = rotulo;
    colunas->addLabel(QRectF(px(75), px(2), px(80), px(12)), QStringLiteral("Cód. Paciente"))->font = rotulo;
    colunas->addLabel(QRectF(px(160), px(2), px(300), px(12)), QStringLiteral("Paciente"))->font = rotulo;

    // Breaks on COD_CPS, the query's first sort key, so the rows of one attendance stay together
    // under one heading.
    report::GroupBand* grupo = addGroup(px(16), report::fieldValue(Query, QStringLiteral("COD_CPS")));
    grupo->add<report::DataText>(QRectF(0, px(2), px(70), px(12)), Query, QStringLiteral("COD_CPS"))->font = normal;
    grupo->add<report::DataText>(QRectF(px(75), px(2), px(80), px(12)), Query, QStringLiteral("COD_PAC"))->font = normal;
    grupo->add<report::DataText>(QRectF(px(160), px(2), px(largura - 160), px(12)), Query, QStringLiteral("NOMEPAC"))
        ->font = normal;

    // An unanswered question does not print.
    const auto respondida = [this] { return !Query->field(QStringLiteral("RESPOSTA")).asString().trimmed().isEmpty(); };
    report::Band* pergunta = addBand(report::BandType::Detail, px(22));
    auto* textoPergunta = pergunta->add<report::DataText>(QRectF(0, px(4), px(largura), px(14)), Query,
                                                           QStringLiteral("PERGUNTA"));
    textoPergunta->font = rotulo;
    // Question and answer sit in two bands and each runs the same test, so an unanswered question
    // drops both and leaves no lone heading or gap.
    pergunta->beforePrint = [respondida](report::Band&, bool& imprime) { imprime = respondida(); };
    report::Band* resposta = pergunta->addChild(px(22));
    resposta->add<report::DataText>(QRectF(px(20), px(4), px(largura - 20), px(14)), Query, QStringLiteral("RESPOSTA"))
        ->font = normal;
    resposta->beforePrint = [respondida](report::Band&, bool& imprime) { imprime = respondida(); };

    report::Band* resumo = addBand(report::BandType::Summary, px(45));
    resumo->addLabel(QRectF(0, px(4), px(100), px(12)), QStringLiteral("Observações:"))->font = rotulo;
    Observacoes = resumo->add<report::Memo>(QRectF(0, px(18), px(largura), px(24)));
    Observacoes->font = normal;
    Observacoes->autoStretch = true;
    // Joins all the notes and tests the result, so the summary band, with its caption, prints only
    // when there is some text. It relies on Prepara filling the memo before render().
    resumo->beforePrint = [this](report::Band&, bool& imprime) { imprime = !Observacoes->lines.join(QString()).trimmed().isEmpty(); };

    report::Band* rodape = addBand(report::BandType::PageFooter, px(30));
    rodape_ = modelosdoc::MontaRodapeModelos(*rodape, largura, QStringLiteral("RelConsultaEnf"));
}

TRelConsultaEnf::~TRelConsultaEnf()
{
    delete Query;
}

// The order matters: the query is reopened and the memo, footer and heading are filled before
// render(), which lays out the pages from what they hold at that moment.
void TRelConsultaEnf::Prepara()
{
    // Closed first so that a second print runs the select again with the new codigocps instead of
    // keeping the earlier rows.
    Query->close();
    Query->param(QStringLiteral("codigocps")).setValue(codigocps);
    Query->open();
    // The notes of the attendance's consultations (a long text, read beside the answers).
    QStringList notas;
    // Runs on the query's own database and transaction, so notes and answers are read in the same
    // transaction.
    db::Statement q(*Query->database(), Query->transaction());
    q.setSql(QStringLiteral("select obs from consultaenf where cod_cps = :codigocps order by indice"));
    q.param(QStringLiteral("codigocps")).setValue(codigocps);
    q.execute();
    while (q.next()) {
        const QString nota = modelosdoc::TextoImpresso(q.value(0));
        // Blank notes are skipped so they add no empty lines among the others.
        if (!nota.trimmed().isEmpty())
            notas << nota;
    }
    // Replaces the whole list, so notes of a previously printed attendance do not linger.
    Observacoes->lines = notas;
    modelosdoc::PreencheRodapeModelos(rodape_);
    modelosdoc::PreencheCabecalhoEmpresa(empresa_);
    render();
}

void TRelConsultaEnf::Visualiza()
{
    Prepara();
    previewDocument(document());
    // Closed only after previewDocument returns; the preview is given the document already
    // rendered by Prepara.
    Query->close();
}
