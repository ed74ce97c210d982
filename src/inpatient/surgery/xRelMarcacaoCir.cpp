/*
 * Lays out the printed surgery map, grouped by professional, with two lines for each booking. The
 * base class receives the title, the extra columns, the patient join and the sort order; the
 * constructor then adds calculated fields, bands and print events to the dataset and report it
 * provides. At print time the group header looks up the professional's name and specialty, while
 * the detail band fills in the status square and the surgery's classification from the current
 * row. The lambdas keep raw pointers to the dataset and the footer, so both must live as long as
 * the report.
 */
#include "inpatient/surgery/xRelMarcacaoCir.h"
#include "data/xCorEmpresa.h"

#include "core/xRotinasDatas.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "registry/profissionais/xCabecalhoImpressos.h"

// Turns the stored code into the printed wording, ignoring spaces around it: " 3 " gives
// "Contaminada". An unknown or empty code gives an empty text, so the label prints blank.
QString TRelMarcacaoCir::EstadoEmPalavras(const QString& estado)
{
    const QString e = estado.trimmed();
    if (e == QLatin1String("1"))
        return QStringLiteral("Normal");
    if (e == QLatin1String("2"))
        return QStringLiteral("Potencialmente Contaminada");
    if (e == QLatin1String("3"))
        return QStringLiteral("Contaminada");
    if (e == QLatin1String("4"))
        return QStringLiteral("Infectada");
    return {};
}

// The aliases A_NOME1 and SALA1 keep these columns apart from others with the same names. The left
// join keeps bookings whose patient is not registered. A_MEDICOS has to stay first in the ORDER
// BY, because the group breaks when that value changes; otherwise one professional would get
// several headers.
TRelMarcacaoCir::TRelMarcacaoCir()
    : TMapaMarcacao(QStringLiteral("Mapa do Centro Cirurgico"),
                    QStringLiteral("Servicos.A_NOME AS A_NOME1, Sala.SALA AS SALA1, Sala.NOME, Paciente.Nasc, "
                                   "MarcaCirurgia.ESTADOCIR, MarcaCirurgia.OPE, MarcaCirurgia.RESERVASANGUE, "
                                   "MarcaCirurgia.RESERVAUTI, MarcaCirurgia.BIOPSIACONG"),
                    {QStringLiteral("LEFT Join paciente on (MarcaCirurgia.CODIGOPAC = Paciente.Codigopac)")},
                    QStringLiteral("ORDER BY MarcaCirurgia.A_MEDICOS, Sala.NOME, MarcaCirurgia.DATA, MarcaCirurgia.HORA"),
                    LinhaCondicao)
{
    using report::px;
    MarcaCirurgia->addField(QStringLiteral("GRUPO"), db::FieldType::String, 60, db::FieldKind::Calculated);
    MarcaCirurgia->addField(QStringLiteral("idade"), db::FieldType::String, 10, db::FieldKind::Calculated);
    // Runs for each row read. The age is counted up to today, not up to the day of the surgery,
    // and is null when there is no valid birth date, which includes bookings without a registered
    // patient.
    MarcaCirurgia->onCalcFields = [](db::DataSet& d) {
        d.field(QStringLiteral("GRUPO"))
            .setValue(GrupoDiaSala(d.field(QStringLiteral("DATA")).asDate(), d.field(QStringLiteral("NOME")).asString()));
        const QDate nasc = d.field(QStringLiteral("NASC")).asDate();
        d.field(QStringLiteral("idade"))
            .setValue(nasc.isValid() ? QVariant(QString::number(IdadeAnos(QDate::currentDate(), nasc))) : QVariant());
    };

    // A plain pointer for the lambdas and data controls below; replacing the dataset held by
    // MarcaCirurgia after this point would leave them pointing at the old one.
    db::DataSet* m = MarcaCirurgia.get();
    report::GroupBand* grupo =
        Relatorio.addGroup(px(40), [m] { return m->field(QStringLiteral("A_MEDICOS")).value(); });
    circulo_ = grupo->add<report::Shape>(QRectF(0, px(2), px(12), px(12)), report::ShapeType::Circle);
    diaGrupo_ = grupo->addLabel(QRectF(px(16), 0, px(80), px(16)), {});
    nomeMedico_ = grupo->addLabel(QRectF(px(100), 0, px(500), px(16)), {});
    nomeMedico_->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
    // Positions and widths in pixels, matched by hand to the controls of the detail band. Paciente
    // at 68 and 170 wide, for example, sits over the PACIENTE text at the same place, so a column
    // must be moved in both.
    const struct {
        const char* titulo;
        qreal x, w;
    } colunas[] = {{"Ord.", 0, 28},        {"Hora", 30, 36},      {"Paciente", 68, 170}, {"Idade", 240, 32},
                   {"Cod. Pac.", 274, 50}, {"Telefone", 326, 70}, {"Convênio", 398, 90}, {"Procedimento / OPME", 490, 160},
                   {"Marcado em", 652, 80}, {"Observação", 734, 160}};
    for (const auto& c : colunas)
        grupo->addLabel(QRectF(px(c.x), px(20), px(c.w), px(16)), QString::fromUtf8(c.titulo))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
    // Colour, day and name are set as each header prints, when the dataset stands on a row of that
    // group; in the constructor there is no row to read yet.
    grupo->beforePrint = [this, m](report::Band&, bool&) {
        const QColor cor = LeCorDaEmpresa("CORRELATORIO1").ou();
        // Black stands in when no valid company colour is set.
        circulo_->brush = cor.isValid() ? cor : QColor(Qt::black);
        circulo_->penColor = circulo_->brush;
        diaGrupo_->color = cor.isValid() ? cor : QColor(Qt::black);
        diaGrupo_->caption = m->field(QStringLiteral("DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
        QString nome;
        if (Dados) {
            // The left join keeps a professional without a specialty, whose header then ends in "
            // - " with nothing after it. When the professional is not found the name stays blank.
            const QVariantMap r = agenda::Linha(
                *Dados,
                QStringLiteral("SELECT MEDICOS.A_NOME, ESPECIALIDADE.NOME FROM MEDICOS LEFT JOIN ESPECIALIDADE ON "
                               "(ESPECIALIDADE.CODESP=MEDICOS.ESPECIAL) WHERE MEDICOS.A_MEDICOS = :A_MEDICOS"),
                {{QStringLiteral("A_MEDICOS"), m->field(QStringLiteral("A_MEDICOS")).asInteger()}});
            if (!r.isEmpty())
                nome = r.value(QStringLiteral("A_NOME")).toString() + QStringLiteral(" - ") +
                       r.value(QStringLiteral("NOME")).toString();
        }
        nomeMedico_->caption = nome;
    };

    // The band is 30 high and holds two lines of 14, one starting at 0 and the other at 15. A
    // taller text or a third line needs a higher band.
    report::Band* detalhe = Relatorio.addBand(report::BandType::Detail, px(30));
    auto* ordem = detalhe->addLabel(QRectF(0, 0, px(28), px(14)), {});
    // The number comes from the report's own detail counter while printing, not from the data.
    ordem->onPrint = [this](report::TextControl&, QString& t) { t = QString::number(Relatorio.detailNumber()); };
    detalhe->add<report::DataText>(QRectF(px(30), 0, px(36), px(14)), m, QStringLiteral("HORA"), QStringLiteral("hh:nn"));
    detalhe->add<report::DataText>(QRectF(px(68), 0, px(170), px(14)), m, QStringLiteral("PACIENTE"));
    detalhe->add<report::DataText>(QRectF(px(240), 0, px(32), px(14)), m, QStringLiteral("idade"));
    detalhe->add<report::DataText>(QRectF(px(274), 0, px(50), px(14)), m, QStringLiteral("CODIGOPAC"));
    detalhe->add<report::DataText>(QRectF(px(326), 0, px(70), px(14)), m, QStringLiteral("TELEFONE"));
    detalhe->add<report::DataText>(QRectF(px(398), 0, px(90), px(14)), m, QStringLiteral("A_NOME"));
    detalhe->add<report::DataText>(QRectF(px(490), 0, px(160), px(14)), m, QStringLiteral("A_NOME1"));
    detalhe->add<report::DataText>(QRectF(px(652), 0, px(80), px(14)), m, QStringLiteral("CADASTRADOEM"));
    detalhe->add<report::DataText>(QRectF(px(734), 0, px(160), px(14)), m, QStringLiteral("OBSERVACAO"));
    quadrado_ = detalhe->add<report::Shape>(QRectF(px(898), px(2), px(10), px(10)), report::ShapeType::Rectangle);
    // Second line of the booking: OPE falls under the service name in the shared "Procedimento /
    // OPME" column, and ANESTESIA under the patient.
    detalhe->add<report::DataText>(QRectF(px(490), px(15), px(160), px(14)), m, QStringLiteral("OPE"));
    detalhe->add<report::DataText>(QRectF(px(68), px(15), px(170), px(14)), m, QStringLiteral("ANESTESIA"));
    estado_ = detalhe->addLabel(QRectF(px(240), px(15), px(150), px(14)), {});
    auto* reservas = detalhe->addLabel(QRectF(px(652), px(15), px(240), px(14)), {});
    // The three reservations are joined into one text with the stored values as they are; a null
    // one leaves just its caption.
    reservas->onPrint = [m](report::TextControl&, QString& t) {
        t = QStringLiteral("Sangue: ") + m->field(QStringLiteral("RESERVASANGUE")).asString() + QStringLiteral("  UTI: ") +
            m->field(QStringLiteral("RESERVAUTI")).asString() + QStringLiteral("  Biopsia: ") +
            m->field(QStringLiteral("BIOPSIACONG")).asString();
    };
    detalhe->beforePrint = [this, m](report::Band&, bool&) {
        // Red marks a booking whose FEITO is "0"; other values, null included, print white. Both
        // colours are set explicitly because the same shape is reused for the next row.
        quadrado_->brush = m->field(QStringLiteral("FEITO")).asString().trimmed() == QLatin1String("0") ? QColor(Qt::red)
                                                                                                       : QColor(Qt::white);
        estado_->caption = EstadoEmPalavras(m->field(QStringLiteral("ESTADOCIR")).asString());
    };

    report::Band* rodape = RodapeImpressoProfissional(Relatorio, QStringLiteral("RelMarcacaoCir"));
    // The footer colour is read when the report starts printing, so a colour changed after
    // construction is still picked up.
    Relatorio.beforePrint = [rodape](report::Report&, bool&) {
        const QColor cor = LeCorDaEmpresa("CORRELATORIO").ou();
        rodape->color = cor;
    };
}

TRelMarcacaoCir::~TRelMarcacaoCir() = default;
