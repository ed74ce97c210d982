/*
 * Lays out and runs a landscape A4 report with one line per professional and fourteen weekday
 * hours, seven for the morning and seven for the afternoon. The constructor creates the query,
 * gives it its default text and builds the bands over it. Prepara may then replace that text with
 * a narrower or differently ordered one. The data is read only at printing, when the query is
 * reopened, and it is closed again afterwards.
 */
#include "reception/xRelConfigAGENDA.h"
#include "data/xCorEmpresa.h"

#include "data/xDataSetFatura.h"
#include "platform/db/DataSet.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "reception/xRelMarcacaoMoldura.h"
#include "registry/PacientesListas.h"

namespace {
namespace WS_UNIDADE {

// Stems of the MEDICOS columns: "SEGUNDA" gives SEGUNDAH for the morning and SEGUNDAHT for the
// afternoon. The query and the detail band both build their names from this list, and its order
// must match the titles below.
const char* const kDias[] = {"SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO", "DOMINGO"};
const char* const kTitulosDias[] = {"Seg.", "Ter.", "Qua.", "Qui.", "Sex.", "Sáb.", "Dom."};

}  // namespace WS_UNIDADE
}  // namespace

TRelConfigAGENDA::TRelConfigAGENDA(TDados& dados) : dados_(dados)
{
    using report::px;
    namespace d = WS_UNIDADE;
    title = QStringLiteral("RelConfigAGENDA");
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    // Created without an owner, so the destructor deletes it. It must exist before Prepara and
    // before the detail controls that take its pointer.
    Query1 = DataSetFatura(dados, nullptr, "Query1");
    setDataSet(Query1);
    // The default text lets the report print without another call to Prepara; it then lists the
    // professionals with no extra condition.
    Prepara();
    MontaMoldura(dados, QStringLiteral("Configuração da Agenda"), QStringLiteral("RelConfigAGENDA"));

    // Column titles: the two names, then the morning and the afternoon weeks.
    auto* cab = addBand(report::BandType::ColumnHeader, px(34));
    cab->name = QStringLiteral("ColumnHeaderBand1");
    // Keeps each title in titulos_ as well, because the colour is applied only when printing
    // starts.
    const auto titulo = [&](qreal x, qreal y, qreal w, const QString& texto) {
        auto* l = cab->addLabel(QRectF(px(x), px(y), px(w), px(14)), texto);
        l->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
        titulos_.push_back(l);
    };
    titulo(0, 18, 150, QStringLiteral("Especialidade"));
    titulo(152, 18, 200, QStringLiteral("Nome Prof."));
    titulo(354, 2, 300, QStringLiteral("Manhã"));
    titulo(704, 2, 300, QStringLiteral("Tarde"));
    auto* det = addBand(report::BandType::Detail, px(16));
    det->name = QStringLiteral("DetailBand1");
    det->add<report::DataText>(QRectF(0, px(1), px(150), px(13)), Query1, QStringLiteral("NOME_ESPECIALIDADE"));
    det->add<report::DataText>(QRectF(px(152), px(1), px(200), px(13)), Query1, QStringLiteral("A_NOME"));
    for (int i = 0; i < 7; ++i) {
        // Columns are 50 apart and 48 wide. The last morning one starts at 354 + 6 * 50 = 654 and
        // ends at 702, just before the afternoon starts at 704; widening them would make the two
        // weeks overlap.
        const qreal manha = 354 + i * 50, tarde = 704 + i * 50;
        titulo(manha, 18, 48, QString::fromUtf8(d::kTitulosDias[i]));
        titulo(tarde, 18, 48, QString::fromUtf8(d::kTitulosDias[i]));
        det->add<report::DataText>(QRectF(px(manha), px(1), px(48), px(13)), Query1,
                                   QString::fromLatin1(d::kDias[i]) + QStringLiteral("H"), QStringLiteral("hh:nn"));
        det->add<report::DataText>(QRectF(px(tarde), px(1), px(48), px(13)), Query1,
                                   QString::fromLatin1(d::kDias[i]) + QStringLiteral("HT"), QStringLiteral("hh:nn"));
    }

    // The colour is read at each print, so a changed setting shows without rebuilding the report;
    // with no valid colour the titles fall back to black. Closing before opening makes the query
    // run again with its current text and values.
    beforePrint = [this](report::Report&, bool&) {
        const QColor cor = LeCorDaEmpresa("CORRELATORIO").ou();
        for (report::TextControl* t : titulos_)
            t->color = cor.isValid() ? cor : QColor(Qt::black);
        rodape_->color = cor;
        Query1->close();
        Query1->open();
    };
    afterPrint = [this](report::Report&) { Query1->close(); };
}

TRelConfigAGENDA::~TRelConfigAGENDA()
{
    delete Query1;
}

// Rewrites the whole statement at each call, so a condition from an earlier call does not linger.
// The query stays closed until printing.
void TRelConfigAGENDA::Prepara(const QString& condicao, const QVariantMap& parametros, const QString& ordem)
{
    namespace d = WS_UNIDADE;
    QStringList colunas;
    for (const char* dia : d::kDias)
        colunas << QStringLiteral("MEDICOS.%1H, MEDICOS.%1HT").arg(QString::fromLatin1(dia));
    Query1->close();
    // The left join keeps professionals whose specialty has no match, with a null name. The
    // parentheses around the condition keep an OR inside it from bypassing the three fixed
    // filters. An empty condition just leaves a blank line in the SQL.
    Query1->sql().setLines({
        QStringLiteral("SELECT MEDICOS.A_MEDICOS, MEDICOS.A_NOME, ESPECIALIDADE.NOME AS NOME_ESPECIALIDADE,"),
        QStringLiteral("  ") + colunas.join(QStringLiteral(", ")),
        // One name per specialty code: the table does not hold its codes unique.
        QStringLiteral("FROM MEDICOS LEFT JOIN (SELECT CODESP, MIN(NOME) AS NOME FROM ESPECIALIDADE GROUP BY CODESP)"),
        QStringLiteral("  ESPECIALIDADE ON (ESPECIALIDADE.CODESP = MEDICOS.ESPECIAL)"),
        QStringLiteral("WHERE MEDICOS.AGENDA = 'S' AND MEDICOS.ATIVO = 'S' AND MEDICOS.AMB = 'S'"),
        condicao.isEmpty() ? QString() : QStringLiteral("AND (") + condicao + QStringLiteral(")"),
        QStringLiteral("ORDER BY ") +
            (ordem.isEmpty() ? QStringLiteral("ESPECIALIDADE.NOME, MEDICOS.A_NOME") : ordem),
    });
    // Bound after the text is set, since the parameters belong to the statement; the keys must be
    // the parameter names used in the condition.
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        Query1->param(it.key()).setValue(it.value());
}
