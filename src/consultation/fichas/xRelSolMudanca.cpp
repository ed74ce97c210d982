/*
 * Lays out an A4 letter whose fixed parts are placed once in the constructor, while the labels
 * that depend on data stay empty until the detail band is about to print. At that point preenche
 * reads the patient, company and attendance datasets, so they must already stand on the right
 * records. The report keeps only a reference to its TDados, which therefore has to outlive it. The
 * text builders are free functions that take plain strings and touch no dataset.
 */
#include "consultation/fichas/xRelSolMudanca.h"

#include <QDir>

#include "consultation/fichas/xGinecoVersoGestacao.h"
#include "consultation/fichas/xRelProgramaPlanserv.h"
#include "core/xParametros.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"

namespace {
namespace WS_UNIDADE {

// A dataset that is null, closed or empty, or that lacks the column, yields an empty string, so
// the letter prints with a gap instead of reading through a null pointer.
QString campoMudanca(db::DataSet* ds, const char* coluna)
{
    db::Field* f = ds && ds->active() && !ds->isEmpty() ? ds->findField(QLatin1String(coluna)) : nullptr;
    return f ? f->asString() : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

QString TextoSolMudanca(const QString& nome, const QString& matricula, const QString& razaoSocial)
{
    return QStringLiteral("Eu, ") + nome + QStringLiteral(", cadastro no Planserv  n° ") + matricula +
           QStringLiteral(", solicito a mudança e atendimento  ") +
           QStringLiteral("no  programa  de endocrinopatias da clinica / Hospital ") +
           QStringLiteral(" em que fui atendido por endocrinologista anteriormente, para a nova Clínica/") +
           QStringLiteral("Hospital ") + razaoSocial;
}

QString LinhaTelefoneSolMudanca(int ordem, const QString& telefone)
{
    // Trimmed before the test, so a phone made only of blanks counts as missing: order 2 with "  "
    // gives "2 - " and the underscores to fill in by hand.
    const QString t = telefone.trimmed();
    return QString::number(ordem) + QStringLiteral(" - ") + (t.isEmpty() ? QStringLiteral("__________________") : t);
}

TRelSolMudanca::TRelSolMudanca(TDados& dados) : dados_(dados)
{
    using report::px;
    title = QStringLiteral("SOLICITAÇÃO DE MUDANÇA DE PRESTADOR");
    page.setPaper(report::Paper::A4);
    // Read after setPaper, since the width depends on the paper; it is already in report units, so
    // it combines directly with px() values.
    const qreal largura = page.contentWidth();
    auto* t = addBand(report::BandType::Title, px(100));
    t->name = QStringLiteral("TitleBand1");
    t->add<report::Picture>(QRectF(0, 0, px(80), px(50)))->load(QDir(PastaFiguras()).filePath(QStringLiteral("planserv.bmp")));
    t->add<report::Picture>(QRectF(largura - px(80), 0, px(80), px(50)))
        ->load(QDir(PastaFiguras()).filePath(QStringLiteral("bahia.bmp")));
    TitulosCentrados(*t, largura, 11,
                     {{px(56), QStringLiteral("SOLICITAÇÃO DE MUDANÇA DE PRESTADOR")},
                      {px(76), QStringLiteral("PROGRAMA DE ENDOCRINOPATIAS")}});
    auto* d = addBand(report::BandType::Detail, px(260));
    d->name = QStringLiteral("DetailBand1");
    w_Paciente = d->addLabel(QRectF(0, px(10), largura, px(60)), {});
    w_Paciente->wordWrap = true;
    w_LocalData = d->addLabel(QRectF(0, px(90), largura, px(14)), {});
    d->add<report::Shape>(QRectF(px(150), px(150), px(300), px(1)), report::ShapeType::HorizontalLine);
    d->addLabel(QRectF(px(150), px(154), px(300), px(14)), QStringLiteral("Assinatura do Beneficiário"))->alignment =
        Qt::AlignHCenter;
    d->addLabel(QRectF(0, px(190), px(200), px(14)), QStringLiteral("Telefones para contato :"));
    w_Telefone1 = d->addLabel(QRectF(0, px(206), px(300), px(14)), {});
    w_Telefone2 = d->addLabel(QRectF(0, px(222), px(300), px(14)), {});
    auto* r = addBand(report::BandType::PageFooter, px(48));
    r->name = QStringLiteral("PageFooterBand1");
    // The lines start at 2, 17 and 32 px and are 14 px high, so the last ends at 46, inside the 48
    // px band.
    for (int i = 0; i < 3; ++i) {
        w_Rodape[i] = r->addLabel(QRectF(0, px(2 + 15 * i), largura, px(14)), {});
        w_Rodape[i]->alignment = Qt::AlignHCenter;
    }
    // Filling here rather than in the constructor makes each print use the records current at that
    // moment.
    d->beforePrint = [this](report::Band&, bool&) { preenche(); };
}

void TRelSolMudanca::preenche()
{
    using namespace WS_UNIDADE;
    db::DataSet* pac = dados_.Paciente;
    w_Paciente->caption = TextoSolMudanca(campoMudanca(pac, "A_NOME"), campoMudanca(pac, "MATRICULA"),
                                          campoMudanca(dados_.Empresas, "RAZAOSOCIAL"));
    w_Telefone1->caption = LinhaTelefoneSolMudanca(1, campoMudanca(pac, "TELEFONE"));
    w_Telefone2->caption = LinhaTelefoneSolMudanca(2, campoMudanca(pac, "CELULAR"));
    // The guards of campoMudanca are repeated because the field is needed as a date, not as text;
    // without it a null QDate goes to the date line.
    db::Field* fat = dados_.CPS1 && dados_.CPS1->active() && !dados_.CPS1->isEmpty()
                         ? dados_.CPS1->findField(QStringLiteral("A_DATAFAT"))
                         : nullptr;
    w_LocalData->caption = LinhaDataPrograma(campoMudanca(dados_.Empresas, "CIDADE"), fat ? fat->asDate() : QDate());
    // The plan's service centre, as the installation sets it.
    for (int i = 0; i < 3; ++i) {
        // Declared inside the loop so that a parameter which leaves it untouched gives an empty
        // line, not the previous line's text.
        QString linha;
        BuscaParametro(QStringLiteral("PlanservRodape%1").arg(i + 1), linha);
        w_Rodape[i]->caption = linha;
    }
}
