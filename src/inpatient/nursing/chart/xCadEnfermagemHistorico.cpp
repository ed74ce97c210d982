// The nursing tab's "Histórico": the nursing history built from its questionnaire on the
// chart's own page ("Dados": the questions, the record navigation over the sheets listed
// newest first, the state label, collapsing the sections; "Listagem": the sheets' grid).
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "consultation/questionnaires/xFichaProntuario.h"
#include "consultation/questionnaires/xHistoricoEnfermagem.h"
#include "core/xMostraAuditoria.h"
#include "data/xControlesFicha.h"
#include "data/xDados.h"
#include "inpatient/nursing/chart/xCadEnfermagem_p.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

// What the questionnaire builder works on: the chart's page and its sheet dataset.
class HistoricoEnfermagemCarta : public QObject, public HospedeHistoricoEnfermagem {
public:
    // The chart is both QObject parent and target, so the adapter is destroyed with it and the
    // reference does not outlive the page. The accessors read the chart's members when called,
    // which lets the adapter be created before the widgets it hands out.
    explicit HistoricoEnfermagemCarta(TCad_Enfermagem& carta) : QObject(&carta), carta_(carta) {}

    QWidget* Formulario() override { return &carta_; }
    QScrollArea* ScrollDados() override { return carta_.ScrollDados(); }
    db::DataSet& TabelaBanco() override { return *carta_.TabelaBanco; }
    db::DataSource& hDataSource() override { return *carta_.hDataSource; }
    db::DataSet& Respostas() override { return *carta_.RespostasHistorico; }
    QWidget* DBText1() override { return carta_.EstadoHistorico(); }
    QList<QAbstractButton*> BotoesNavegacao() override
    {
        // The order is oldest, previous, next, newest, the same as on the button bar.
        return {carta_.BitBtn7(), carta_.BitBtn8(), carta_.BitBtn10(), carta_.BitBtn11()};
    }
    void AtivaPaginaEnfermagem() override { carta_.PageControlHistorico()->setCurrentWidget(carta_.TabDadosHistorico()); }
    void LigaEntrada(QWidget*) override {}
    // The number goes through text because AbreTabelaFicha validates digits. A negative value such
    // as -5 fails that test and yields false.
    bool AbreTabelaFicha(int codigocps) override { return carta_.AbreTabelaFicha(QString::number(codigocps)); }
    int AtendimentoAtual() override { return carta_.CodigoCPS(); }

private:
    TCad_Enfermagem& carta_;
};

namespace {
namespace WS_UNIDADE {

// The same text serves as label and hint. The button is returned unconnected; CriaHistorico wires
// it once the datasets exist.
QToolButton* navegaHistorico(QHBoxLayout* linha, QWidget* pai, const char* nome, const char* dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(QString::fromLatin1(dica));
    b->setText(QString::fromLatin1(dica));
    linha->addWidget(b);
    return b;
}

// A missing or null column gives an empty string, so the audit window can be filled from sheets
// lacking some of these fields. With data set, the value is written as day/month/year and time.
QString campoHistorico(db::DataSet& ds, const char* nome, bool data = false)
{
    db::Field* f = ds.findField(QString::fromLatin1(nome));
    if (!f || f->isNull())
        return {};
    return data ? f->asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : f->asString();
}

}  // namespace WS_UNIDADE
}  // namespace

// Creates the datasets first, then the adapter, the two pages and finally the connections, since
// the grid needs hDataSource and the handlers use the widgets. No sheet is loaded here; that
// happens in MontaHistorico when the page is shown.
void TCad_Enfermagem::CriaHistorico()
{
    namespace d = WS_UNIDADE;
    db::Database* banco = dados_.conexoes().Fatura;
    db::Transaction* transacao = dados_.conexoes().TransFatura;
    TabelaBanco = new db::DataSet(banco, transacao, this);
    TabelaBanco->setObjectName(QStringLiteral("TabelaBanco"));
    LigaRegrasTabelaBanco(*TabelaBanco);
    hDataSource = new db::DataSource(TabelaBanco, this);
    hDataSource->setObjectName(QStringLiteral("hDataSource"));
    hDataSource->autoEdit = false;
    RespostasHistorico = new db::DataSet(banco, transacao, this);
    RespostasHistorico->setObjectName(QStringLiteral("Respostas"));
    // Lists the possible answers of one question at a time. ID_PRONT_PERG has to be bound by
    // whoever opens it, as nothing here does.
    RespostasHistorico->sql().setLines({"SELECT ID_PRONT_RESP, ID_PRONT_PERG, PRONT_RESPOSTA FROM PRONTUARIO_RESPOSTA",
                                        "WHERE ID_PRONT_PERG = :ID_PRONT_PERG ORDER BY ID_PRONT_RESP"});
    d_->HospedeHistorico = new HistoricoEnfermagemCarta(*this);

    d_->PageControlHistorico = new QTabWidget(d_->Fichas);
    d_->PageControlHistorico->setObjectName(QStringLiteral("PageControlHistorico"));
    d_->Fichas->layout()->addWidget(d_->PageControlHistorico);
    d_->TabDadosHistorico = new QWidget;
    d_->TabDadosHistorico->setObjectName(QStringLiteral("TabDadosHistorico"));
    d_->TabListagemHistorico = new QWidget;
    d_->TabListagemHistorico->setObjectName(QStringLiteral("TabListagemHistorico"));
    d_->PageControlHistorico->addTab(d_->TabDadosHistorico, QStringLiteral("Dados"));
    d_->PageControlHistorico->addTab(d_->TabListagemHistorico, QStringLiteral("Listagem"));

    auto* dados = new QVBoxLayout(d_->TabDadosHistorico);
    d_->ScrollDados = new QScrollArea(d_->TabDadosHistorico);
    d_->ScrollDados->setObjectName(QStringLiteral("ScrollDados"));
    d_->ScrollDados->setWidgetResizable(true);
    dados->addWidget(d_->ScrollDados, 1);
    auto* barra = new QHBoxLayout;
    d_->EstadoHistorico = new QLabel(d_->TabDadosHistorico);
    d_->EstadoHistorico->setObjectName(QStringLiteral("EstadoHistorico"));
    barra->addWidget(d_->EstadoHistorico);
    d_->BitBtn7 = d::navegaHistorico(barra, d_->TabDadosHistorico, "BitBtn7", "Primeiro Registro");
    d_->BitBtn8 = d::navegaHistorico(barra, d_->TabDadosHistorico, "BitBtn8", "Registro Anterior");
    d_->BitBtn10 = d::navegaHistorico(barra, d_->TabDadosHistorico, "BitBtn10", "Proximo Registro");
    d_->BitBtn11 = d::navegaHistorico(barra, d_->TabDadosHistorico, "BitBtn11", "Ultimo Registro");
    d_->ImprimirHistorico = new QPushButton(QStringLiteral("Imprimir"), d_->TabDadosHistorico);
    d_->ImprimirHistorico->setObjectName(QStringLiteral("ImprimirHistorico"));
    barra->addWidget(d_->ImprimirHistorico);
    d_->ColapsarGrupos = new QPushButton(QStringLiteral("Colapsar Grupos"), d_->TabDadosHistorico);
    d_->ColapsarGrupos->setObjectName(QStringLiteral("ColapsarGrupos"));
    d_->ColapsarGrupos->setToolTip(QStringLiteral("Copiar"));
    barra->addWidget(d_->ColapsarGrupos);
    barra->addStretch(1);
    dados->addLayout(barra);

    auto* listagem = new QVBoxLayout(d_->TabListagemHistorico);
    d_->DBGridHistorico = new ui::DBGrid(hDataSource, d_->TabListagemHistorico);
    d_->DBGridHistorico->setObjectName(QStringLiteral("DBGridHistorico"));
    // The listing is for looking up sheets only: editing and appending are both turned off.
    d_->DBGridHistorico->setGridReadOnly(true);
    d_->DBGridHistorico->setEditingEnabled(false);
    d_->DBGridHistorico->allowAppend = false;
    listagem->addWidget(d_->DBGridHistorico, 1);
    d_->AuditoriaHistorico = new QPushButton(QStringLiteral("Auditória - F12"), d_->TabListagemHistorico);
    d_->AuditoriaHistorico->setObjectName(QStringLiteral("AuditoriaHistorico"));
    listagem->addWidget(d_->AuditoriaHistorico);

    // Newest first: "Primeiro" is the oldest sheet, "Proximo" the next newer.
    ui::connect(d_->BitBtn7, &QToolButton::clicked, this, [this] { TabelaBanco->last(); });
    // The direction is reversed on purpose. With sheets of 3, 2 and 1 May in that order and the
    // cursor on 2 May, next() goes down to 1 May, the older one, and prior() goes up to 3 May.
    ui::connect(d_->BitBtn8, &QToolButton::clicked, this, [this] { TabelaBanco->next(); });
    ui::connect(d_->BitBtn10, &QToolButton::clicked, this, [this] { TabelaBanco->prior(); });
    ui::connect(d_->BitBtn11, &QToolButton::clicked, this, [this] { TabelaBanco->first(); });
    ui::connect(d_->ColapsarGrupos, &QPushButton::clicked, this, [this] { ColapsarGruposClick(); });
    ui::connect(d_->ImprimirHistorico, &QPushButton::clicked, this, [this] { ImprimirHistoricoClick(); });
    ui::connect(d_->AuditoriaHistorico, &QPushButton::clicked, this, [this] {
        db::DataSet& t = *TabelaBanco;
        // Without a current sheet there is no audit data to show, so the click does nothing.
        if (!t.active() || t.isEmpty())
            return;
        using d::campoHistorico;
        MostraAuditoria(campoHistorico(t, "USER1"), campoHistorico(t, "USER2"), campoHistorico(t, "DATAUSER1", true),
                        campoHistorico(t, "DATAUSER2", true), campoHistorico(t, "IP1"), campoHistorico(t, "VERSAO1"),
                        campoHistorico(t, "IP2"), campoHistorico(t, "VERSAO2"));
    });
    ui::connect(d_->PageControlHistorico, &QTabWidget::currentChanged, this, [this] {
        // Only entering the listing reloads the table. An empty statement means no questionnaire
        // has supplied its query yet, and there would be nothing to open.
        if (d_->PageControlHistorico->currentWidget() != d_->TabListagemHistorico || TabelaBanco->sql().text().isEmpty())
            return;
        // Closing and opening runs the query again, so the grid reflects what is stored now rather
        // than what was read when the page was built.
        TabelaBanco->close();
        TabelaBanco->open();
    });
    // Inserting, editing, saving and cancelling all pass through the state of the source, so the
    // label and buttons follow it without each command having to update them.
    hDataSource->onStateChange = [this](db::DataSource&) { AtualizaEstadoHistorico(); };
    // The history is built each time its page is shown.
    for (QTabWidget* t : {d_->PageControl1, d_->TabEnfermagem2})
        ui::connect(t, &QTabWidget::currentChanged, this, [this] {
            // The page can come into view by a change in either tab widget, so both are watched
            // and both must stand on the right page. criando_ holds the build back while the tabs
            // are still being put together, when currentChanged also fires.
            if (!d_->criando_ && d_->PageControl1->currentWidget() == d_->TabEnfermagem && d_->TabEnfermagem2->currentWidget() == d_->Fichas)
                MontaHistorico();
        });
    // Sets the first state by hand, because the handler above runs only on a change.
    AtualizaEstadoHistorico();
}

void TCad_Enfermagem::MontaHistorico()
{
    MontaHistoricoEnfermagem(*d_->HospedeHistorico);
    AtualizaEstadoHistorico();
}

// Opens the sheets of one attendance and tells the caller whether it worked. Bad input, a missing
// statement and a database error share one exit: the table closed, one message to the user, and
// false.
bool TCad_Enfermagem::AbreTabelaFicha(const QString& codigocps)
{
    // At most ten digits, so the largest value accepted is 9999999999, which fits the 64-bit
    // conversion below. Empty text, signs and letters fail the match.
    static const QRegularExpression inteiro(QStringLiteral("^[0-9]{1,10}$"));
    db::DataSet& t = *TabelaBanco;
    try {
        t.close();
        const QString texto = codigocps.trimmed();
        // The exception only serves to reach the common failure path; its text is not shown.
        if (!inteiro.match(texto).hasMatch() || t.sql().text().isEmpty())
            throw std::invalid_argument("attendance");
        // The attendance is bound, never written into the statement.
        t.sql().setLine(2, QStringLiteral("WHERE CODIGOCPS = :CODIGOCPS"));
        // Both the main and the refresh statement get the condition at position 2, so the
        // questionnaire's SQL must keep that place for it. Changing only one would leave the two
        // statements with different filters.
        t.refreshSql().setLine(2, QStringLiteral("WHERE CODIGOCPS = :CODIGOCPS"));
        t.param(QStringLiteral("CODIGOCPS")).setValue(texto.toLongLong());
        t.open();
        AtualizaEstadoHistorico();
        return true;
    } catch (const std::exception&) {
        // Closed again in case the failure came after the open, so that false is not returned with
        // rows still loaded.
        t.close();
        ui::Dialogs::information(QStringLiteral("Não foi possivel abrir a tabela da ficha no sistema"));
        AtualizaEstadoHistorico();
        return false;
    }
}

// Ties the label and the buttons to the state of the table. A closed table matches none of the
// three texts: the buttons go off and the label keeps what it last said.
void TCad_Enfermagem::AtualizaEstadoHistorico()
{
    const db::State estado = TabelaBanco->state();
    const bool navegando = estado == db::State::Browse;
    // Printing and the audit are held back along with navigation, so while a sheet is being
    // written the user can neither leave it nor print it half done. The list type is spelled out
    // because the buttons are of different classes.
    for (QWidget* b : std::initializer_list<QWidget*>{d_->BitBtn7, d_->BitBtn8, d_->BitBtn10, d_->BitBtn11, d_->ImprimirHistorico, d_->AuditoriaHistorico})
        b->setEnabled(navegando);
    if (estado == db::State::Insert)
        d_->EstadoHistorico->setText(QStringLiteral("Incluindo..."));
    else if (estado == db::State::Edit)
        d_->EstadoHistorico->setText(QStringLiteral("Editando..."));
    else if (navegando)
        d_->EstadoHistorico->setText(QStringLiteral("Navegando..."));
}

void TCad_Enfermagem::ColapsarGruposClick()
{
    // The scroll area has no content until a questionnaire has been built into it.
    QWidget* conteudo = d_->ScrollDados->widget();
    if (!conteudo)
        return;
    // The search goes through all levels below the content. Section headings are known only by the
    // "iPanel" prefix of their object name, so a heading named otherwise would not be collapsed.
    for (QLabel* cabecalho : conteudo->findChildren<QLabel*>())
        if (cabecalho->objectName().startsWith(QLatin1String("iPanel")))
            RecolheSecaoFicha(cabecalho);
}

// The button is enabled only in Browse state, so the sheet printed has no pending edit. CheckBox1
// is the same option that the evolution print passes on.
void TCad_Enfermagem::ImprimirHistoricoClick()
{
    // The sections hang on the same group the page was built from.
    ImprimeFichaProntuario(*TabelaBanco, ModeloHistoricoEnfermagem(), GrupoHistoricoEnfermagem(),
                           ModeloHistoricoEnfermagem(), d_->CheckBox1->isChecked(), d_->ImprimirHistorico);
}
