/*
 * Builds the operating-room map grouped by procedure: the constructor gives the base class the
 * title, extra columns and sort order, then lays out a procedure header, a day-and-room header, a
 * detail row and the footer. The content comes from the base's MarcaCirurgia data set, through
 * bound controls or through beforePrint handlers that read the row current at that moment. The
 * sort order and the two group expressions depend on each other and must change together. The
 * handlers keep raw pointers to the data set and the controls, so these must live as long as the
 * report can print.
 */
#include "inpatient/surgery/xRelMarcacaoCir2.h"
#include "data/xCorEmpresa.h"

#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "registry/profissionais/xCabecalhoImpressos.h"

// Rows of one procedure, and within it of one room and day, must arrive next to each other,
// because a new group starts when its expression changes. Sorting by hour first, for instance,
// would repeat the same headers down the page.
TRelMarcacaoCir2::TRelMarcacaoCir2()
    : TMapaMarcacao(QStringLiteral("Mapa do Centro Cirurgico por Procedimentos"),
                    QStringLiteral("Servicos.A_NOME as NOMEPROCEDIMENTO, Sala.SALA AS SALA1, Sala.NOME"), {},
                    QStringLiteral("ORDER BY Servicos.A_NOME, Sala.NOME, MarcaCirurgia.DATA, MarcaCirurgia.HORA"),
                    LinhaCondicao)
{
    using report::px;
    // GRUPO is calculated, not selected: it turns day and room into one value, so a single group
    // expression can break on either of them.
    MarcaCirurgia->addField(QStringLiteral("GRUPO"), db::FieldType::String, 60, db::FieldKind::Calculated);
    MarcaCirurgia->onCalcFields = [](db::DataSet& d) {
        d.field(QStringLiteral("GRUPO"))
            .setValue(GrupoDiaSala(d.field(QStringLiteral("DATA")).asDate(), d.field(QStringLiteral("NOME")).asString()));
    };

    db::DataSet* m = MarcaCirurgia.get();
    report::GroupBand* porProcedimento =
        Relatorio.addGroup(px(22), [m] { return m->field(QStringLiteral("NOMEPROCEDIMENTO")).asString(); });
    moldura_ = porProcedimento->add<report::Shape>(QRectF(0, 0, px(900), px(20)), report::ShapeType::Rectangle);
    circuloProcedimento_ = porProcedimento->add<report::Shape>(QRectF(px(4), px(4), px(12), px(12)), report::ShapeType::Circle);
    rotuloProcedimento_ = porProcedimento->addLabel(QRectF(px(20), px(2), px(90), px(16)), QStringLiteral("Procedimento:"));
    procedimento_ = porProcedimento->addLabel(QRectF(px(112), px(2), px(480), px(16)), {});
    procedimento_->name = QStringLiteral("NOMEPROCEDIMENTO");
    especialidade_ = porProcedimento->addLabel(QRectF(px(600), px(2), px(290), px(16)), {});
    for (report::Label* l : {rotuloProcedimento_, procedimento_, especialidade_})
        l->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
    // The specialty belongs to the professional of the row that is current when the header prints,
    // not to the procedure itself.
    porProcedimento->beforePrint = [this, m](report::Band&, bool&) {
        const QColor cor = LeCorDaEmpresa("CORRELATORIO").ou();
        // Without a valid company colour the heading falls back to black.
        const QColor c = cor.isValid() ? cor : QColor(Qt::black);
        moldura_->penColor = c;
        circuloProcedimento_->brush = c;
        circuloProcedimento_->penColor = c;
        for (report::Label* l : {rotuloProcedimento_, procedimento_, especialidade_})
            l->color = c;
        procedimento_->caption = m->field(QStringLiteral("NOMEPROCEDIMENTO")).asString();
        // One query runs for each header printed. The label stays blank when Dados is null or when
        // the LEFT JOIN finds no specialty for the professional.
        especialidade_->caption =
            Dados ? agenda::Valor(*Dados,
                                  QStringLiteral("SELECT ESPECIALIDADE.NOME FROM MEDICOS LEFT JOIN ESPECIALIDADE ON "
                                                 "(ESPECIALIDADE.CODESP = MEDICOS.ESPECIAL) WHERE MEDICOS.A_MEDICOS = :A_MEDICOS"),
                                  {{QStringLiteral("A_MEDICOS"), m->field(QStringLiteral("A_MEDICOS")).asInteger()}})
                        .toString()
                  : QString();
    };

    report::GroupBand* porDia = Relatorio.addGroup(px(38), [m] { return m->field(QStringLiteral("GRUPO")).asString(); });
    circuloDia_ = porDia->add<report::Shape>(QRectF(0, px(2), px(12), px(12)), report::ShapeType::Circle);
    diaGrupo_ = porDia->addLabel(QRectF(px(16), 0, px(80), px(16)), {});
    salaGrupo_ = porDia->addLabel(QRectF(px(100), 0, px(300), px(16)), {});
    salaGrupo_->name = QStringLiteral("NomeSala");
    // Positions and widths are in the units px converts and must agree with the detail controls
    // below. "Procedimento" is 170 wide because it covers two of them: the procedure from 476 to
    // 586 and the anaesthesia from 588 to 646.
    const struct {
        const char* titulo;
        qreal x, w;
    } colunas[] = {{"Ord.", 0, 28},         {"Hora", 30, 36},       {"Paciente", 68, 180}, {"Cod. Pac.", 250, 50},
                   {"Telefone", 302, 70},   {"Convênio", 374, 100}, {"Procedimento", 476, 170},
                   {"Marcado em", 648, 80}, {"Observação", 730, 160}};
    for (const auto& c : colunas)
        porDia->addLabel(QRectF(px(c.x), px(20), px(c.w), px(16)), QString::fromUtf8(c.titulo))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
    // The day heading has its own colour setting, separate from that of the procedure heading,
    // with the same fallback to black.
    porDia->beforePrint = [this, m](report::Band&, bool&) {
        const QColor cor = LeCorDaEmpresa("CORRELATORIO1").ou();
        const QColor c = cor.isValid() ? cor : QColor(Qt::black);
        circuloDia_->brush = c;
        circuloDia_->penColor = c;
        diaGrupo_->color = c;
        diaGrupo_->caption = m->field(QStringLiteral("DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
        salaGrupo_->caption = m->field(QStringLiteral("NOME")).asString();
    };

    report::Band* detalhe = Relatorio.addBand(report::BandType::Detail, px(16));
    auto* ordem = detalhe->addLabel(QRectF(0, 0, px(28), px(14)), {});
    // The ordinal is not a column of the query; it is asked from the report as each row prints.
    ordem->onPrint = [this](report::TextControl&, QString& t) { t = QString::number(Relatorio.detailNumber()); };
    detalhe->add<report::DataText>(QRectF(px(30), 0, px(36), px(14)), m, QStringLiteral("HORA"), QStringLiteral("hh:nn"));
    detalhe->add<report::DataText>(QRectF(px(68), 0, px(180), px(14)), m, QStringLiteral("PACIENTE"));
    detalhe->add<report::DataText>(QRectF(px(250), 0, px(50), px(14)), m, QStringLiteral("CODIGOPAC"));
    detalhe->add<report::DataText>(QRectF(px(302), 0, px(70), px(14)), m, QStringLiteral("TELEFONE"));
    detalhe->add<report::DataText>(QRectF(px(374), 0, px(100), px(14)), m, QStringLiteral("A_NOME"));
    detalhe->add<report::DataText>(QRectF(px(476), 0, px(110), px(14)), m, QStringLiteral("NOMEPROCEDIMENTO"));
    detalhe->add<report::DataText>(QRectF(px(588), 0, px(58), px(14)), m, QStringLiteral("ANESTESIA"));
    detalhe->add<report::DataText>(QRectF(px(648), 0, px(80), px(14)), m, QStringLiteral("CADASTRADOEM"));
    detalhe->add<report::DataText>(QRectF(px(730), 0, px(160), px(14)), m, QStringLiteral("OBSERVACAO"));
    quadrado_ = detalhe->add<report::Shape>(QRectF(px(894), px(2), px(10), px(10)), report::ShapeType::Rectangle);
    detalhe->beforePrint = [this, m](report::Band&, bool&) {
        // FEITO is trimmed before the comparison, so a padded "0 " also gives red; other text,
        // blank included, gives white.
        quadrado_->brush = m->field(QStringLiteral("FEITO")).asString().trimmed() == QLatin1String("0") ? QColor(Qt::red)
                                                                                                       : QColor(Qt::white);
    };

    report::Band* rodape = RodapeImpressoProfissional(Relatorio, QStringLiteral("RelMarcacaoCir2"));
    // The footer colour is read when printing starts, not when the report is built.
    Relatorio.beforePrint = [rodape](report::Report&, bool&) { rodape->color = LeCorDaEmpresa("CORRELATORIO").ou(); };
}

TRelMarcacaoCir2::~TRelMarcacaoCir2() = default;
