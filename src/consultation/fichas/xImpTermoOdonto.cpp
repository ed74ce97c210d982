/*
 * Fills a dental form holding two treatment plans from one PLODONTO row and renders it. Two tables
 * of captions and column names drive both halves: the constructor walks them to create the labels,
 * and Prepara walks them again to write the values into those labels, found by name. Text fields
 * are kept in campos and the tick marks in marcas. The plan and patient codes must be set before
 * Prepara is called.
 */
#include "consultation/fichas/xImpTermoOdonto.h"

#include <QDate>

#include "printing/sheets/xDadosFicha.h"
#include "data/xCores.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// One plan's rows: caption, column (the flags get their boxes and date).
struct LinhaPlano {
    // Converted with fromUtf8 because captions carry accents; the column names go through
    // fromLatin1 and so must stay plain ASCII.
    const char* legenda;
    // Serves as the key into the row read and as the field's name; for a flag it is the prefix of
    // its two mark names, as in PREVENCAO_SIM.
    const char* coluna;
    const char* data;   // the flags' "REALIZADA EM" column, else null
};

// A date column is what makes a row a flag with two boxes; a null one makes it a text field. The
// names must match the row's keys, since a key missing from the map silently yields an empty
// value.
const LinhaPlano kPlano1[] = {{"PREVENÇÃO - PALESTRA", "PREVENCAO", "DATAREALIZADA1"},
                              {"PREVENÇÃO - TERAPIA BASICA:", "PREVENCAOTERAPIA", "DATAREALIZADA2"},
                              {"CIRURGIA ORAL:", "CIRURGIAORAL", nullptr},
                              {"PERIODONTIA: REGIAO ELEMENTO", "PERIODONTIA", nullptr},
                              {"DENTISTICA:", "DENTISTICA", nullptr},
                              {"ENDODONTIA:", "ENDODONTIA", nullptr},
                              {"PROTESE FIXA:", "PROTESEFIXA", nullptr},
                              {"PROTESE REMOVIVEL:", "PROTESEREMOVIVEL", nullptr}};
// Needs the same eight rows as the first table, because the constructor's lambda and the loop in
// Prepara both take arrays of exactly that length.
const LinhaPlano kPlano2[] = {{"PREVENÇÃO - PALESTRA", "PREVENCAO2", "DATAREALIZADA3"},
                              {"PREVENÇÃO - TERAPIA BASICA:", "PREVENCAOTERAPIA2", "DATAREALIZADA4"},
                              {"CIRURGIA ORAL:", "CIRURGIAORAL2", nullptr},
                              {"PERIODONTIA: REGIAO ELEMENTO", "PREIODONTIA2", nullptr},
                              {"DENTISTICA:", "DENTISTICA2", nullptr},
                              {"ENDODONTIA:", "ENDODONTIA2", nullptr},
                              {"PROTESE FIXA:", "PROTESEFIXA2", nullptr},
                              {"PROTESE REMOVIVEL:", "PROTESEREMOVIVEL2", nullptr}};

// The pieces join into one string, so the space that ends a piece is what separates the words
// across the break.
const char* const kConsentimento =
    "Declaro que fui devidamente informado(a) sobre as finalidades, os riscos, os custos e as alternativas do "
    "tratamento proposto, que o aceito e autorizo a sua realização conforme as normas desta organização, que me "
    "comprometo a seguir as orientações do profissional e a arcar com os custos que me cabem, e que autorizo o uso "
    "dos dados clínicos do meu prontuário odontológico para fins estatísticos e de pesquisa, preservado o sigilo.";

}  // namespace WS_UNIDADE
}  // namespace

TImpTermoOdonto::TImpTermoOdonto()
{
    namespace d = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Termo de Consentimento Esclarecido");
    page.setPaper(report::Paper::A4);
    const qreal w = page.contentWidth() / px(1);
    cabecalho = CriaCabecalhoFicha(*this, QString(), false);
    cabecalho.banda->name = QStringLiteral("Titulo");
    cabecalho.razao->font = report::font(QStringLiteral("Arial"), 16, report::Bold | report::Italic);
    // The shared header's parts are switched off, not removed, so the struct stays complete when
    // Prepara passes it to be filled.
    cabecalho.circulo->enabled = false;
    for (report::Label* l : {cabecalho.numero, cabecalho.data, cabecalho.hora})
        l->enabled = false;
    report::Band* corpo = addBand(report::BandType::Detail, px(560));
    corpo->name = QStringLiteral("Corpo");
    // The name given here, A_NOME, is the key under which Prepara later writes the value.
    campos.campo(corpo, 0, 0, 120, 400, QStringLiteral("NOME DO PACIENTE"), QStringLiteral("A_NOME"), true);
    campos.campo(corpo, 0, 16, 120, 200, QStringLiteral("NIP"), QStringLiteral("MATRICULA"));
    const qreal metade = w / 2;
    // Taking the array by reference fixes its length: a table without exactly eight rows does not
    // compile.
    const auto plano = [&](const d::LinhaPlano (&linhas)[8], qreal x, const QString& titulo) {
        corpo->addLabel(QRectF(px(x), px(40), px(metade - 10), px(16)), titulo)->font =
            report::font(QStringLiteral("Arial"), 10, report::Bold);
        // Eight rows of 34 units run from 62 to 334, just above the notes heading at 340; a ninth
        // would run into it.
        qreal y = 62;
        for (const d::LinhaPlano& l : linhas) {
            corpo->addLabel(QRectF(px(x), px(y), px(metade - 10), px(14)), QString::fromUtf8(l.legenda));
            if (l.data) {
                corpo->addLabel(QRectF(px(x), px(y + 15), px(150), px(14)), QStringLiteral("(   ) SIM     (   ) NÃO"));
                // The marks are separate labels laid over the gaps in the caption above, 3 and 60
                // units in. Changing that text or its font means adjusting these offsets.
                for (const auto& [caixa, dx] : {std::pair{"SIM", 3.0}, std::pair{"NAO", 60.0}}) {
                    report::Label* m = corpo->addLabel(QRectF(px(x + dx), px(y + 15), px(12), px(14)), QString());
                    // Gives names such as PREVENCAO2_NAO. Prepara rebuilds the same name and uses
                    // the label it finds without a test, so both places must change together.
                    m->name = QString::fromLatin1(l.coluna) + QLatin1Char('_') + QString::fromLatin1(caixa);
                    marcas.insert(m->name, m);
                }
                // Keyed by the date column, so a flag's own column has no text field and shows
                // through its marks.
                campos.campo(corpo, x + 160, y + 15, 75, 90, QStringLiteral("REALIZADA EM"), QString::fromLatin1(l.data));
                y += 34;
            } else {
                campos.campo(corpo, x, y + 15, 0, metade - 10, QString(), QString::fromLatin1(l.coluna));
                y += 34;
            }
        }
    };
    plano(d::kPlano1, 0, QStringLiteral("PLANO DE TRATAMENTO 1"));
    plano(d::kPlano2, metade, QStringLiteral("PLANO DE TRATAMENTO 2"));
    corpo->addLabel(QRectF(0, px(340), px(w), px(14)), QStringLiteral("OBSERVACOES IMPORTANTES:"))->font =
        report::font(QStringLiteral("Arial"), 9, report::Bold);
    // The consent text starts at 392, so wrapped notes have 36 units before they reach it.
    campos.campo(corpo, 0, 356, 0, w, QString(), QStringLiteral("OBS1"))->wordWrap = true;
    auto* termo = corpo->add<report::Memo>(QRectF(0, px(392), px(w), px(80)), QStringList{QString::fromUtf8(d::kConsentimento)});
    termo->name = QStringLiteral("Consentimento");
    campos.campo(corpo, 0, 478, 0, w, QString(), QStringLiteral("LOCALDATA"));
    // The 0.0 matters: both pairs must have the same type for the braced list to be deduced, and
    // metade is a qreal.
    for (const auto& [x, legenda] : {std::pair{0.0, "ASSINATURA DO PACIENTE"}, std::pair{metade, "ASSINATURA DO DENTISTA"}}) {
        corpo->add<report::Shape>(QRectF(px(x + 10), px(530), px(metade - 30), px(4)), report::ShapeType::HorizontalLine);
        corpo->addLabel(QRectF(px(x + 10), px(536), px(metade - 30), px(14)), QString::fromLatin1(legenda))->alignment =
            Qt::AlignHCenter;
    }
    report::Band* rodape = addBand(report::BandType::PageFooter, px(30));
    rodape->name = QStringLiteral("Rodape");
    rodape->add<report::SystemData>(QRectF(0, px(4), px(80), px(14)), report::SystemKind::Date);
    rodape->add<report::SystemData>(QRectF(px(85), px(4), px(60), px(14)), report::SystemKind::Time);
    auto* pagina = rodape->add<report::SystemData>(QRectF(px(w / 2 - 40), px(2), px(80), px(20)), report::SystemKind::PageNumber);
    pagina->font = report::font(QStringLiteral("Arial"), 14);
    pagina->alignment = Qt::AlignHCenter;
    campos.campo(rodape, w - 250, 4, 0, 250, QString(), QStringLiteral("USUARIO"));
}

bool TImpTermoOdonto::Prepara()
{
    namespace d = WS_UNIDADE;
    const QVariantMap plano = LinhaFicha(QStringLiteral("SELECT * FROM PLODONTO WHERE INDICE = :INDICE"),
                                         {{QStringLiteral("INDICE"), indice}});
    // Everything that can stop the print is tested before the form is touched, so a false return
    // leaves the earlier contents in place. The order also guards the field read below, which
    // needs an open set with a row.
    if (plano.isEmpty() || !Dados || !Dados->Empresas || !Dados->Empresas->active() || Dados->Empresas->isEmpty())
        return false;
    DadosFicha dados;
    dados.empresa = EmpresaFicha(Dados->Empresas->field(QStringLiteral("CODIGO")).value());
    PreencheCabecalhoFicha(cabecalho, dados, true);
    if (report::Band* b = band(QStringLiteral("Rodape")))
        b->color = CorRelatorioFicha(dados);
    // Comes before the new values, since the same form can be prepared again for another plan. The
    // marks need no such step: the loop below rewrites both boxes of every flag, with empty text
    // where there is no tick.
    campos.limpa();
    const QVariantMap paciente = LinhaFicha(QStringLiteral("SELECT A_NOME, MATRICULA FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"),
                                            {{QStringLiteral("CODIGOPAC"), codigopac}});
    // The patient is no condition for printing: if none is found, the empty map supplies null
    // values and the sheet is still rendered.
    campos.poe(QStringLiteral("A_NOME"), ValorFicha(paciente.value(QStringLiteral("A_NOME"))));
    campos.poe(QStringLiteral("MATRICULA"), ValorFicha(paciente.value(QStringLiteral("MATRICULA"))));
    // Pointers let one loop cover both tables; they share a type because the arrays are equally
    // long.
    for (const auto* linhas : {&d::kPlano1, &d::kPlano2})
        for (const d::LinhaPlano& l : *linhas) {
            // Trimmed because the comparisons below are exact: a padded "S " must still tick the
            // box.
            const QString valor = ValorFicha(plano.value(QString::fromLatin1(l.coluna))).trimmed();
            if (!l.data) {
                campos.poe(QString::fromLatin1(l.coluna), valor);
                continue;
            }
            // Written whatever the flag holds, so a date can appear with neither box ticked.
            campos.poe(QString::fromLatin1(l.data), ValorFicha(plano.value(QString::fromLatin1(l.data))));
            // Ticked as stored: "S" yes, "N" no, anything else neither box.
            marcas.value(QString::fromLatin1(l.coluna) + QStringLiteral("_SIM"))->caption =
                valor == QLatin1String("S") ? QStringLiteral("X") : QString();
            marcas.value(QString::fromLatin1(l.coluna) + QStringLiteral("_NAO"))->caption =
                valor == QLatin1String("N") ? QStringLiteral("X") : QString();
        }
    campos.poe(QStringLiteral("OBS1"), ValorFicha(plano.value(QStringLiteral("OBS1"))));
    // Uses the day of printing and not a date from the plan, so a reprint carries the new day.
    campos.poe(QStringLiteral("LOCALDATA"),
               dados.emp("CIDADE").trimmed() + QStringLiteral(", ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    campos.poe(QStringLiteral("USUARIO"), AtendenteAtualFicha());
    render();
    return true;
}
