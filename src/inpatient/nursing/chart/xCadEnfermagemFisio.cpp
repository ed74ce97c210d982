// What the chart loads when a physician page, the vital-signs chart or the
// physiotherapy tab is shown; the vital-signs chart; the physiotherapy tab with its
// charge buttons and web evolutions; reading a note aloud.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/xParametros.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "data/xEnderecoWebLaudos.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "inpatient/nursing/xExamesEnfermagem.h"
#include "inpatient/nursing/xItemContaEnfermagem.h"
#include "inpatient/prescription/xGraficoSinais.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/devices/Speech.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/SeriesChart.h"

namespace {
namespace WS_UNIDADE {

// Zero-based line of the Ventilacao SQL that PageControl5Change replaces with its condition. The
// SQL given to that dataset must keep its WHERE on this line.
constexpr int LinhaCondicaoVentilacao = 1;

// Keeps a missing measurement apart from a measured zero: converting a null directly to a number
// would give 0, and the chart would show a reading nobody took.
std::optional<double> medida(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

}  // namespace WS_UNIDADE
}  // namespace

// Loads what the newly shown page needs, given the top tab and the physician page inside it;
// either may be null. Datasets are opened on arrival rather than all at once, and some are closed
// again when another physician page takes over.
void TCad_Enfermagem::AbasMedicasMudaram(QWidget* topo, QWidget* medica)
{
    if (topo && topo == d_->TabMedica && medica) {
        if (medica == d_->TabDrogasContinuas) {
            AbreRegistro(*Drogas);
            AbreRegistro(*Acentral);
        }
        if (medica == d_->TabSheet5)
            AbreRegistro(*Culturas);
        if (medica == d_->TabAntibiotico)
            AbreRegistro(*Antibioticos);
        if (medica == d_->TabVentilacao)
            AbreRegistro(*Ventilacao);
        if (medica == d_->TabOutrasInformacoes)
            AbreRegistro(*Acentral);
        if (medica == d_->TabExames)
            AbreExames();
        if (medica == d_->TabInterconsultas)
            AbreInterconsultas();
    }
    // Needs both the physician tab on top and its CCIH page. The two datasets are closed and
    // reopened even if already open, so that they pick up the current attendance code, and
    // AtualizaAntibioticos runs before they are read.
    const bool ccih = topo && topo == d_->TabMedica && medica && medica == d_->TabCCIH;
    if (ccih) {
        AtualizaAntibioticos();
        for (db::DataSet* ds : {TabAntibioticos, MapaCultura}) {
            ds->close();
            ds->param(QStringLiteral("CODIGOCPS")).setValue(CodigoCPS());
            ds->open();
        }
    } else if (topo && topo == d_->TabMedica) {
        // Closed only when another physician page is shown; moving to a different top tab leaves
        // these two, and LAUDOSLAB below, as they were.
        TabAntibioticos->close();
        MapaCultura->close();
    }
    if (topo && topo == d_->TabMedica && medica && medica == d_->tsLaudo)
        AbreLaudos();
    else if (topo && topo == d_->TabMedica)
        LAUDOSLAB->close();
    // Showing the vital-signs tab queries again each time, so notes added since the last visit
    // appear in the chart.
    if (topo && topo == d_->TabSv)
        MontaGraficoSinais();
    if (topo && topo == d_->TabFisio)
        PageControl5Change();
}

// Creates the chart and its type selector. Unlike the exams chart, the type is taken from the
// position in this list, so the order of the entries must follow the values of TipoGraficoSinais.
void TCad_Enfermagem::CriaGraficoSinais()
{
    QWidget* pagina = d_->TabSv ? d_->TabSv : this;
    d_->TipodeGrafico = new QComboBox(pagina);
    d_->TipodeGrafico->setObjectName(QStringLiteral("TipodeGrafico"));
    d_->TipodeGrafico->addItems({QStringLiteral("Linha Fina"), QStringLiteral("Pontos"), QStringLiteral("Linha"),
                             QStringLiteral("Barras")});
    d_->GraficoSV = new ui::SeriesChart(pagina);
    d_->GraficoSV->setObjectName(QStringLiteral("GraficoSV"));
    if (d_->TabSv) {
        d_->TabSv->layout()->addWidget(d_->TipodeGrafico);
        d_->TabSv->layout()->addWidget(d_->GraficoSV);
    }
    // Connected after the entries are added, since filling an empty combo box selects the first
    // one and would already run the query.
    ui::connect(d_->TipodeGrafico, &QComboBox::currentIndexChanged, this, [this] { MontaGraficoSinais(); });
}

// Reads the attendance's measurements in time order straight from the table, not from the Evolucao
// dataset, whose position is therefore left alone. Only notes of TIPO 7 with at least one of the
// four measurements count.
void TCad_Enfermagem::MontaGraficoSinais()
{
    namespace d = WS_UNIDADE;
    db::Statement q(*Evolucao->database(), Evolucao->transaction());
    q.setSql(QStringLiteral("SELECT DATAHORA, TEMPERATURA, FC, FR, PAS FROM EVOLUCAOENF\n"
                            "WHERE CODIGOCPS = :C AND TIPO = '7' AND (TEMPERATURA IS NOT NULL OR FC IS NOT NULL OR\n"
                            "FR IS NOT NULL OR PAS IS NOT NULL)\n"
                            "ORDER BY DATAHORA"));
    q.param(QStringLiteral("C")).setValue(CodigoCPS());
    q.execute();
    QList<SinalVital> entradas;
    // Values are taken by position: columns 1 to 4 are TEMPERATURA, FC, FR and PAS. Changing the
    // order in the SELECT would silently draw one sign as another.
    while (q.next())
        entradas.append({q.value(0).toDateTime(), d::medida(q.value(1)), d::medida(q.value(2)), d::medida(q.value(3)),
                         d::medida(q.value(4))});
    // With nothing selected the combo box reports -1; qMax turns that into 0, the first type, so
    // that the conversion never receives a negative value.
    DesenhaGraficoSinais(*d_->GraficoSV, MontaDiasSinais(entradas), TipoGraficoSinais(qMax(0, d_->TipodeGrafico->currentIndex())));
}

// Builds the charge buttons and the list of web evolutions. Fisioterapia is only prepared here;
// PageControl5Change opens it.
void TCad_Enfermagem::CriaFisio()
{
    if (d_->TabSheet17 && d_->TabSheet17->layout()) {
        auto* barra = new QHBoxLayout;
        // The buttons follow the parameters CobrancaFisio1 to CobrancaFisio5. All five are created
        // and kept in the list, including hidden ones, so the position in the list plus one is the
        // parameter's number.
        for (int i = 1; i <= 5; ++i) {
            QString valor;
            BuscaParametro(QStringLiteral("CobrancaFisio") + QString::number(i), valor);
            const std::optional<CobrancaFisio> c = LeCobrancaFisio(valor);
            auto* b = new QPushButton(c ? c->legenda : QString(), d_->TabSheet17);
            b->setObjectName(QStringLiteral("BotaoCobrancaFisio") + QString::number(i));
            // A button the installation gave no procedure is not shown.
            b->setVisible(c.has_value());
            barra->addWidget(b);
            // The button carries just its number; CobraFisioterapia reads the parameter again on
            // each click, so the procedure charged is the one configured at that moment, even if
            // the caption is older.
            ui::connect(b, &QPushButton::clicked, this, [this, i] { CobraFisioterapia(i); });
            d_->BotoesCobrancaFisio << b;
        }
        barra->addStretch(1);
        // Position 0 puts the bar above whatever the page already holds; insertLayout exists only
        // on box layouts, hence the cast.
        static_cast<QVBoxLayout*>(d_->TabSheet17->layout())->insertLayout(0, barra);
    }

    Fisioterapia = new db::DataSet(dados_.CPS1->database(), dados_.CPS1->transaction(), this);
    Fisioterapia->setObjectName(QStringLiteral("Fisioterapia"));
    // Lists the evolutions of all the patient's attendances, highest CODIGO first. The subquery
    // for the locking user yields null when no user matches, so unlocked evolutions still appear.
    Fisioterapia->sql() = QStringLiteral(
        "SELECT E.CODIGO, E.USER1, E.CODIGOCPS, E.TRAVAR, P.A_NOME, E.DATAUSER1, (SELECT A_NOME FROM USUARIOS WHERE "
        "CODIGO=USER_TRAVA) AS NOMEUSUARIO FROM EVOLUCAOFISIO E, CPS1 C1, PACIENTE P WHERE "
        "(E.CODIGOCPS=C1.CODIGOCPS) AND (C1.CODIGOPAC=P.CODIGOPAC) AND P.CODIGOPAC=:CODIGOPAC ORDER BY E.CODIGO DESC");
    xFisioterapia = new db::DataSource(Fisioterapia, this);
    QWidget* pagina = d_->TabSheet24 ? d_->TabSheet24 : this;
    d_->SpeedButton11 = new QPushButton(QStringLiteral("Exibir Admissão"), pagina);
    d_->SpeedButton11->setObjectName(QStringLiteral("SpeedButton11"));
    d_->DBGridFisioterapia = new ui::DBGrid(xFisioterapia, pagina);
    d_->DBGridFisioterapia->setObjectName(QStringLiteral("DBGridFisioterapia"));
    d_->DBGridFisioterapia->setEditingEnabled(false);
    d_->DBGridFisioterapia->addColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 60);
    d_->DBGridFisioterapia->addColumn(QStringLiteral("CODIGOCPS"), QStringLiteral("Atendimento"), 70);
    d_->DBGridFisioterapia->addColumn(QStringLiteral("DATAUSER1"), QStringLiteral("Data"), 110);
    d_->DBGridFisioterapia->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Paciente"), 200);
    d_->DBGridFisioterapia->addColumn(QStringLiteral("TRAVAR"), QStringLiteral("Travado"), 50);
    d_->DBGridFisioterapia->addColumn(QStringLiteral("NOMEUSUARIO"), QStringLiteral("Travado por"), 150);
    if (d_->TabSheet24) {
        d_->TabSheet24->layout()->addWidget(d_->SpeedButton11);
        d_->TabSheet24->layout()->addWidget(d_->DBGridFisioterapia);
    }
    ui::connect(d_->SpeedButton11, &QPushButton::clicked, this, [this] { ExibeAdmissaoFisio(); });
}

// Reloads the physiotherapy datasets for the inner page now showing. It runs both when that page
// changes and when AbasMedicasMudaram brings the whole tab to the front.
void TCad_Enfermagem::PageControl5Change()
{
    namespace d = WS_UNIDADE;
    QWidget* pagina = d_->PageControl5->currentWidget();
    // Closed before anything else because the SQL is about to change; on the charge page,
    // TabSheet17, it simply stays closed.
    Ventilacao->close();
    if (pagina && pagina != d_->TabSheet17) {
        // The code goes in as a parameter of the condition line.
        Ventilacao->sql().setLine(d::LinhaCondicaoVentilacao, QStringLiteral("WHERE CODIGOCPS = :CODIGOCPS"));
        AbreRegistro(*Ventilacao);
    }
    if (pagina && pagina == d_->TabSheet24) {
        Fisioterapia->close();
        // With no attendance open the patient becomes 0 and the query is run with that, so the
        // list does not keep showing the previous patient.
        Fisioterapia->param(QStringLiteral("CODIGOPAC"))
            .setValue(dados_.CPS1->active() && !dados_.CPS1->isEmpty()
                          ? dados_.CPS1->field(QStringLiteral("CODIGOPAC")).asInteger()
                          : 0);
        Fisioterapia->open();
    }
}

// Charges the procedure configured for the button to the attendance's account, dated by the
// current evolution. Each check must pass before anything is written; those on the parameter, the
// attendance, the insurance and an existing charge return without a message.
void TCad_Enfermagem::CobraFisioterapia(int botao)
{
    QString valor;
    BuscaParametro(QStringLiteral("CobrancaFisio") + QString::number(botao), valor);
    const std::optional<CobrancaFisio> c = LeCobrancaFisio(valor);
    if (!c)
        return;
    if (!Evolucao->active() || Evolucao->isEmpty() || Evolucao->field(QStringLiteral("DATAHORA")).isNull()) {
        ui::Dialogs::information(QStringLiteral("Favor adicionar primeiro uma evolução!"));
        return;
    }
    db::DataSet& cps1 = *dados_.CPS1;
    if (cps1.isEmpty())
        return;
    db::Database& banco = *Evolucao->database();
    db::Transaction* t = Evolucao->transaction();
    // An insurance that is not found gives a null, which becomes 0 and so stops the charge, just
    // like any other value different from 10.
    const int familia = db::scalar(banco, QStringLiteral("SELECT FROMCONVENIO FROM CONVENIO WHERE CONVENIO = :C"),
                                   {{"C", cps1.field(QStringLiteral("CONVENIO")).asInteger()}}, t)
                            .toInt();
    if (familia != 10)
        return;
    const QDateTime datahora = Evolucao->field(QStringLiteral("DATAHORA")).asDateTime();
    // With no professional signed in the code is 0; the same value is used both to look for an
    // existing charge and to write the new one.
    const int medico = dados_.Vendedor && dados_.Vendedor->active()
                           ? dados_.Vendedor->field(QStringLiteral("MEDICO")).asInteger()
                           : 0;
    // Computed once and used in both the search and the new item. If the two used different hours,
    // the search would not find the earlier charge and a second click would bill the evolution
    // twice.
    const QDateTime hora = HoraDoDiaConta(datahora.time());
    // One charge per evolution and procedure: the same professional, day and hour.
    if (!db::scalar(banco,
                    QStringLiteral("SELECT FIRST 1 1 FROM CPS2 WHERE CODIGOCPS2 = :C AND A_MEDICOS = :M AND\n"
                                   "CAST(DATA AS DATE) = :D AND HORA = :H AND GRUPOSUS = :G AND CODIGOAMB = :A"),
                    {{"C", CodigoCPS()}, {"M", medico}, {"D", datahora.date()}, {"H", hora}, {"G", c->grupo},
                     {"A", c->codigo}},
                    t)
             .isNull())
        return;
    try {
        // The success message lies after the try block, so it appears only when the item was
        // written without an exception.
        LancaItemContaEnf(*dados_.CPS2, {CodigoCPS(), c->grupo, c->codigo, datahora.date(), hora, medico, {}, false});
    } catch (...) {
        // A refused item is left out without a word, as the account's rules said why.
        return;
    }
    ui::Dialogs::information(QStringLiteral("Cobrança Efetuada com sucesso!"));
}

void TCad_Enfermagem::ExibeAdmissaoFisio()
{
    QString base;
    BuscaParametro(QStringLiteral("enderecoweblaudos"), base);
    if (base.trimmed().isEmpty()) {
        ui::Dialogs::information(
            QStringLiteral("Parametro enderecoweblaudos não definido para exibição de Admissao Fisioterapia"));
        return;
    }
    // With no evolution selected the code sent is 0 and the page is still opened, now for the
    // attendance alone.
    const qint64 codigo = Fisioterapia->active() && !Fisioterapia->isEmpty()
                              ? Fisioterapia->field(QStringLiteral("CODIGO")).asLargeInt()
                              : 0;
    AbreEnderecoLaudo(EnderecoAdmissaoFisioterapia(base, CodigoCPS(), codigo));
}

// Creates the speech engine and adds a reading button below each evolution editor. Editors that
// are missing, or whose page has no layout, are skipped without using up a number, so the button
// names run on without gaps.
void TCad_Enfermagem::CriaLerTexto()
{
    Fala = devices::Speech::create();
    int n = 0;
    for (ui::DBRichEdit* editor : EditoresEvolucao()) {
        QWidget* pagina = editor ? editor->parentWidget() : nullptr;
        if (!pagina || !pagina->layout())
            continue;
        auto* b = new QPushButton(QStringLiteral("Ler Texto"), pagina);
        b->setObjectName(QStringLiteral("LerTexto") + QString::number(++n));
        // Without a speech engine on the workstation nothing can be read.
        b->setEnabled(Fala && Fala->available());
        pagina->layout()->addWidget(b);
        // Every button calls the same method, which reads the current Evolucao record; the button
        // does not say which editor it stands under.
        ui::connect(b, &QPushButton::clicked, this, [this] { LerTexto(); });
        d_->BotoesLerTexto << b;
    }
}

// Speaks the current note as plain text. CONTEUDO holds formatted content, so it is converted
// first, or the formatting codes would be read out too; a note that is blank after trimming is not
// sent to the engine.
void TCad_Enfermagem::LerTexto()
{
    if (!Fala || !Evolucao->active() || Evolucao->isEmpty())
        return;
    const QString texto = TextoRichEdit(Evolucao->field(QStringLiteral("CONTEUDO")).asBytes(), false).trimmed();
    if (!texto.isEmpty())
        Fala->say(texto);
    // The engine starts on the first text; one that failed to start reads nothing more.
    if (!Fala->available())
        for (QPushButton* b : d_->BotoesLerTexto)
            b->setEnabled(false);
}
