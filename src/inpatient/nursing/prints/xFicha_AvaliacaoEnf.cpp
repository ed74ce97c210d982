/*
 * Prints the physical examination of one nursing assessment, in eight sections laid out from a
 * static table. The constructor builds the header and the bands once, with empty labels; a later
 * run reopens the assessment's row and writes the captions. Layout and filling meet only in
 * `Marcas`, which maps a name from the table to its label, so a name changed on one side must be
 * changed on the other. `DefineAvaliacao` has to choose the assessment before the run starts.
 */
#include "inpatient/nursing/prints/xFicha_AvaliacaoEnf.h"

#include <QVariantMap>

#include "data/xDados.h"
#include "inpatient/nursing/prints/xMarcasAvaliacaoEnf.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// A section: its heading and its lines; a name in a line is a label filled at print,
// "#text" a fixed caption.
struct SecaoFicha {
    const char* titulo;
    // Outer list: lines from top to bottom. Inner list: cells from left to right, sharing the
    // line's width equally.
    std::vector<std::vector<const char*>> linhas;
};

// The table is built on the first call and then shared by reference, so the `const char*` names
// and the sections outlive every caller.
const std::vector<SecaoFicha>& Secoes()
{
    // Each name may appear once: `Marcas` keeps one label per name, so a repeated one would leave
    // the earlier label unfilled. The "ESCALA" names and "BRONCOASPIRACAO" must stay, because the
    // print step uses their labels without testing for null.
    static const std::vector<SecaoFicha> secoes = {
        {"1 - Avaliação Neurológica",
         {{"ESCALA3", "ESCALA1", "ESCALA2", "ESCALA9", "ESCALA10"},
          {"ESCALA6", "ESCALA12", "ESCALA7", "ESCALA8"},
          {"#Risco para broncoaspiração", "BRONCOASPIRACAO"},
          {"CONFUSAO_MENTAL", "DEMENCIA", "RISCO_CONVULSAO", "POI"},
          {"PUPILAS", "MIDRIASE", "FOTORREACAO"},
          {"ORIENTADO", "LUCIDO"}}},
        {"2 - Avaliação Cutânea / Mucosa",
         {{"HIDRATADO", "CORADO", "LESAO"},
          {"ICTERICO", "EXANTEMA", "PRURIDO", "RUSHCUTANEO"},
          {"PELEINTEGRA", "CIANOTICO", "DAI", "EDEMALOCALEDIT"},
          {"OUTRASDERMATITES", "OUTRASLESOESPELE", "HIPEREMIAFIXA"}}},
        {"3 - Avaliação Cardiovascular",
         {{"FRECARDIACA", "RITMO", "PRESSAOARTERIAL", "AUSCULTACARD"},
          {"#Pulsos:", "#Direito", "#Esquerdo"},
          {"#Carotídeos", "CAROTIDEOSDIR", "CAROTIDEOSESQ"},
          {"#Radiais", "RADIAISDIR", "RADIAISESQ"},
          {"#Femurais", "FEMURAISDIR", "FEMURAISESQ"},
          {"#Pediosos", "PEDIOSOSDIR", "PEDIOSOSESQ"}}},
        {"4 - Avaliação Respiratória",
         {{"PADRAO1", "PADRAO2", "PADRAO3", "PADRAO4", "PADRAO5"},
          {"O2", "MASCARAVENTURI"},
          {"NEBULIZACAO", "TRAQUEOSTOMIA", "MASCARARESERVATORIO"},
          {"VENTMECANICA", "FIO2", "FIO2EDIT", "RESPVOLUME"},
          {"#Murmúrio Vesicular:", "MURMURIO", "LOCALMURMURIO"},
          {"#Ruídos Adventícos:", "RUIDOS", "LOCALRUIDOS"},
          {"SECRECOES", "ASPQUANT", "TOSSE"}}},
        {"5 - Avaliação Gastrointestinal",
         {{"PLANO", "FLACIDO", "DISTENDIDO", "TENSO", "DOLOROSOPAL"},
          {"TIMPANICO", "GLOBOSO", "ASCITICO", "ANTIPANICO"},
          {"RHAPRESENTE", "RHAAUMENTADO", "RHADIMINUIDO"}}},
        {"6 - Nutrição", {{"DIETAZERO"}, {"RESIDUOGASTRICO", "DIALITICO"}}},
        {"7 - Avaliação Genito-urinário", {{"TRATOGENITO", "ESTIMULO"}, {"ASPECTOURINA", "VOLUMEURINA24H"}}},
        {"8 - Eliminação Intestinal",
         {{"ELIMINACAOINTES", "ELIMINACAOINTESTINAL"}, {"PASTOSA", "FLATOS"}}},
    };
    return secoes;
}

// The assessment's row by column name.
QVariantMap LinhaAvaliacao(db::DataSet& evol)
{
    // Stays empty when the dataset is closed or has no row.
    QVariantMap linha;
    if (evol.active() && !evol.isEmpty())
        for (const auto& f : evol.fields())
            linha.insert(f->fieldName(), f->value());
    return linha;
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_AvaliacaoEnf::TFicha_AvaliacaoEnf()
{
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    title = QStringLiteral("Evolução de Enfermagem");
    Evol = CriaEvolAvaliacaoEnf();
    Cabecalho.Monta(*this, QStringLiteral("Ficha_AvaliacaoEnf"), true);
    MontaSecoes();
    // The lambda holds `this`, and filling waits for the run, so `Titulo` and the assessment can
    // still be set after construction.
    beforePrint = [this](report::Report&, bool& imprime) { QuickRepBeforePrint(imprime); };
}

TFicha_AvaliacaoEnf::~TFicha_AvaliacaoEnf()
{
    delete Evol;
}

// Runs no query: it closes the dataset and stores the key, and the row is read when the print step
// reopens it.
void TFicha_AvaliacaoEnf::DefineAvaliacao(int indice)
{
    Evol->close();
    Evol->param(QStringLiteral("INDICE")).setValue(indice);
}

void TFicha_AvaliacaoEnf::MontaSecoes()
{
    using namespace WS_UNIDADE;
    using report::px;
    const qreal largura = page.contentWidth();
    report::Band* anterior = nullptr;
    for (const SecaoFicha& s : Secoes()) {
        // Heading, 15 per line and a small gap below: the neurological section, with 6 lines,
        // takes 18 + 90 + 4 = 112 px.
        const qreal altura = px(18) + px(15) * qreal(s.linhas.size()) + px(4);
        // Only the first section is a detail band; each later one is a child of the section before
        // it, which keeps the table's order within a single detail.
        report::Band* b = anterior ? anterior->addChild(altura) : addBand(report::BandType::Detail, altura);
        b->name = QString::fromUtf8(s.titulo);
        report::Label* t = b->addLabel(QRectF(0, px(2), largura, px(15)), QString::fromUtf8(s.titulo));
        t->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
        t->background = QColor(225, 225, 225);
        qreal y = px(18);
        for (const auto& linha : s.linhas) {
            // Divides by at least three, so short lines keep a column width: five names get a
            // fifth each, while "DIETAZERO", alone on its line, gets a third.
            const qreal w = largura / qreal(qMax<size_t>(linha.size(), 3));
            qreal x = 0;
            for (const char* nome : linha) {
                const QString n = QString::fromUtf8(nome);
                report::Label* l = b->addLabel(QRectF(x, y, w - px(4), px(14)), {});
                if (n.startsWith(QLatin1Char('#'))) {
                    // Drops the "#" and leaves the label out of `Marcas`, so the filling step
                    // can't overwrite a fixed caption.
                    l->caption = n.mid(1);
                } else {
                    l->name = n;
                    Marcas.insert(n, l);
                }
                x += w;
            }
            y += px(15);
        }
        anterior = b;
    }
}

// Fills the header, then the examination marks, then the scales. The scales come last, so their
// text stands if a mark has the same name.
void TFicha_AvaliacaoEnf::QuickRepBeforePrint(bool& imprime)
{
    using namespace WS_UNIDADE;
    // Without a row the run is cancelled before any label is touched.
    if (!ReabreEvolAvaliacaoEnf(*Evol)) {
        imprime = false;
        return;
    }
    const int codigocps = Evol->field(QStringLiteral("CODIGOCPS")).asInteger();
    const QDateTime datahora = Evol->field(QStringLiteral("DATAHORA")).asDateTime();
    Cabecalho.Preenche(codigocps, datahora, TituloFichaAvaliacaoEnf(Titulo, false));

    // The row becomes captions keyed by label name; a key with no label in the layout is skipped.
    const QMap<QString, QString> marcas = MarcasAvaliacaoEnf(LinhaAvaliacao(*Evol));
    for (auto it = marcas.cbegin(); it != marcas.cend(); ++it)
        if (report::Label* l = Marcas.value(it.key()))
            l->caption = it.value();
    // The scale lookups use the dataset's own connection and transaction, the same ones the
    // assessment is read through.
    db::Database& banco = *Evol->database();
    db::Transaction* t = Evol->transaction();
    // Scales are looked up by the date of the assessment, not the date of printing; the time of
    // day is dropped.
    const QDate dia = datahora.date();
    // The label name is built from the scale's code, so type 3 goes to "ESCALA3". A code added to
    // `kEscalasDoDia` needs its name in the section table too.
    for (const EscalaDoDia& e : kEscalasDoDia)
        Marcas.value(QStringLiteral("ESCALA") + QString::number(e.tipo))->caption =
            QString::fromLatin1(e.rotulo) + ResultadoEscalaDoDia(banco, t, codigocps, e.tipo, dia);
    // Handled outside the loop because the result is first turned into a risk text, and its
    // heading is already the fixed caption beside it.
    Marcas.value(QStringLiteral("BRONCOASPIRACAO"))->caption =
        RiscoBroncoaspiracao(ResultadoEscalaDoDia(banco, t, codigocps, kEscalaBroncoaspiracao, dia));
}
