/*
 * Lays out and fills a medical prescription from the CPS7 items of one attendance. The constructor
 * builds the bands and installs hooks that copy fields into labels while the report runs; prepara
 * then chooses the attendance and opens the items, and has to be called before printing. The
 * report's own hook fills what is the same on the whole print, the group's hook the route and the
 * detail's hook one item. The item counter is shared between the first and the last of these.
 */
#include "consultation/documents/xImpressoReceita.h"

#include <QDate>

#include "printing/prescriptions/xDadosReceita.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/DataRichText.h"
#include "platform/report/Label.h"
#include "platform/report/RichText.h"
#include "platform/report/Units.h"

TImpressoReceita::TImpressoReceita(TDados& dados) : dados_(dados)
{
    using report::px;
    title = QStringLiteral("Receita Médica");
    page.setPaper(report::Paper::A4);
    // The margins are set before contentWidth is read below, since the widths of the labels are
    // derived from it.
    page.margins = {15, 15, 15, 15};
    // An attendance without items still prints its sheet, with patient and footer.
    printIfEmpty = true;
    const TDados::Conexoes& c = dados.conexoes();
    Itens = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    // TIPO_ADM has to lead the order: a group starts when its value changes, so unsorted rows
    // would repeat a route's heading.
    Itens->sql().setText(QStringLiteral("SELECT SEQUENCIA, CODIGOCPS7, TIPO_POSOLOGIA, TIPO_ADM, TIPO_APRES, MEDICAMENTO, "
                                        "QUANTIDADE FROM CPS7 WHERE CODIGOCPS7 = :CPS ORDER BY TIPO_ADM, MEDICAMENTO"));
    setDataSet(Itens.get());
    const qreal w = page.contentWidth();

    // An empty block that holds the height of the letterhead at the top of the page.
    addBand(report::BandType::PageHeader, px(100))->add<report::RichText>(QRectF(0, 0, w, px(100)));
    QRBandTitulo = addBand(report::BandType::Title, px(30));
    QRLPaciente = QRBandTitulo->addLabel({0, 0, w, 6}, {});
    QRLPaciente->font = report::font(QStringLiteral("Arial"), 11);
    QRBandGrupo = addGroup(px(24), report::fieldValue(Itens.get(), QStringLiteral("TIPO_ADM")));
    QRLVia = QRBandGrupo->addLabel({0, 1, w, 5}, {});
    QRLVia->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
    // Runs with the dataset on the group's first item, so the route read here is that of the items
    // that follow.
    QRBandGrupo->beforePrint = [this](report::Band&, bool&) {
        QRLVia->caption = Itens->field(QStringLiteral("TIPO_ADM")).asString();
    };
    QRBandDetalhe = addBand(report::BandType::Detail, px(42));
    QRLNumero = QRBandDetalhe->addLabel({0, 0, 8, 5}, {});
    QRLMedicamento = QRBandDetalhe->addLabel({9, 0, 100, 5}, {});
    QRLQuantidade = QRBandDetalhe->addLabel({110, 0, 20, 5}, {});
    QRLQuantidade->alignment = Qt::AlignRight;
    QRLApresentacao = QRBandDetalhe->addLabel({132, 0, w - 132, 5}, {});
    QRRichPosologia = QRBandDetalhe->add<report::DataRichText>(QRectF(9, 6, w - 9, px(18)), Itens.get(),
                                                                QStringLiteral("TIPO_POSOLOGIA"));
    // Runs once per item before its band is placed, which is why the height can still be changed
    // here.
    QRBandDetalhe->beforePrint = [this](report::Band& b, bool&) {
        db::DataSet& it = *Itens;
        // The count runs on through the groups: with two items in the first route, the next route
        // begins at 3.
        QRLNumero->caption = QString::number(++numero_);
        QRLMedicamento->caption = it.field(QStringLiteral("MEDICAMENTO")).asString();
        QRLQuantidade->caption = it.field(QStringLiteral("QUANTIDADE")).asString();
        QRLApresentacao->caption = it.field(QStringLiteral("TIPO_APRES")).asString();
        // An item without posology shrinks to its first line, 20 units instead of 42. The height
        // is set in both cases because the same band serves the next item.
        const bool semPosologia = it.field(QStringLiteral("TIPO_POSOLOGIA")).isNull();
        b.height = report::px(semPosologia ? 20 : 42);
        QRRichPosologia->enabled = !semPosologia;
    };

    QRBandRodape = addBand(report::BandType::PageFooter, px(90));
    QRLCidadeData = QRBandRodape->addLabel({0, 0, w, 5}, {});
    QRLCidadeData->alignment = Qt::AlignHCenter;
    // The empty label is there for its top border, which draws the signature line over the middle
    // half of the page.
    QRBandRodape->addLabel({w / 4, 12, w / 2, 1}, {})->frame.top = true;
    QRLMedico = QRBandRodape->addLabel({0, 14, w, 5}, {});
    QRLConselho = QRBandRodape->addLabel({0, 19, w, 5}, {});
    for (auto* l : {QRLMedico, QRLConselho})
        l->alignment = Qt::AlignHCenter;
    QRBandRodape->addChild(px(40))->add<report::RichText>(QRectF(0, 0, w, px(40)));

    // The texts are looked up when the report starts and not in the constructor, because this
    // object may print for different attendances.
    beforePrint = [this](report::Report&, bool&) {
        TDados& D = dados_;
        // Without the reset a second run, such as a print after a preview, would go on from the
        // last number.
        numero_ = 0;
        db::DataSet& cps1 = *D.CPS1;
        // The patient has to be set from the attendance before the name is read from Paciente in
        // the next statement.
        D.FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
        QRLPaciente->caption = QStringLiteral("Para Sr(a).: ") + D.Paciente->field(QStringLiteral("A_NOME")).asString();
        db::DataSet& emp = *D.Empresas;
        QRLCidadeData->caption = emp.field(QStringLiteral("CIDADE")).asString() + QStringLiteral("-") +
                                 emp.field(QStringLiteral("UF")).asString() + QStringLiteral(", ") +
                                 QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        const impresso::Prescritor p = impresso::buscaPrescritor(D, impresso::medicoDoCarimbo(D), false);
        QRLMedico->caption = impresso::buscaPrescritor(D, cps1.field(QStringLiteral("MEDRESP")).asInteger(), false).nome;
        // The council line stays blank when the prescriber is not found.
        QRLConselho->caption = p.achado ? impresso::linhaConselho(p.tipoConselho, QStringLiteral(" - "), p.conselho,
                                                                  QStringLiteral(" / "), p.ufConselho)
                                        : QString();
    };
}

TImpressoReceita::~TImpressoReceita() = default;

// The query is closed before the new key is set and opened after it, so the rows belong to cps and
// not to the previous attendance.
void TImpressoReceita::prepara(int cps)
{
    Itens->close();
    Itens->param(QStringLiteral("CPS")).setValue(cps);
    Itens->open();
}
