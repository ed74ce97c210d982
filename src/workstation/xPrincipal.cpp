/*
 * Builds the main window and takes it from creation to the point where the login can run. The
 * constructor creates the widgets first, then FormCreate fills them from config.ini, the version
 * resource, the parameter cache and the data module Dados. The first show runs FormShow, which
 * settles the company and the titles, and then arms the login; an activation can arm it too. From
 * then on, a paint that finds Login true queues FormPaint. The remaining handlers colour the list
 * tabs and pass a close request to FormCloseQuery.
 */
#include "workstation/xPrincipal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QLabel>
#include <QLocale>
#include <QNetworkInterface>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include "data/xCores.h"
#include "data/xDados.h"
#include "platform/ui/Background.h"
#include "platform/db/DataSet.h"
#include "platform/util/BrFormat.h"
#include "platform/util/IniFile.h"
#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "core/xRecursoVersao.h"
#include "core/xSGBD.h"
#include "workstation/xAbasPrincipal.h"

TPrincipal* Principal = nullptr;
bool TPrincipal::PrimeiraExecucao = false;

namespace {

const QString avisoFabricante = QStringLiteral("KALDORIN - Sistema de Atendimento Médico");

// The first address the network layer reports for this workstation, loopback aside.
QString enderecoLocal()
{
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    // With no such address the text is empty, and IPMaquina and IPLocal are empty too.
    return {};
}

bool existeFigura(const QString& arquivo)
{
    return QFileInfo::exists(QDir(QCoreApplication::applicationDirPath()).filePath("figuras/" + arquivo));
}

}  // namespace

// VetorConfig and VetorConfigVal are references to the process-wide lists, hence the :: in the
// initialisers; without it each would be bound to itself. The widgets must exist before
// FormCreate, which writes to them without testing for null.
TPrincipal::TPrincipal(QWidget* parent)
    : QMainWindow(parent), VetorConfig(::VetorConfig), VetorConfigVal(::VetorConfigVal)
{
    setObjectName("Principal");
    setWindowTitle(QStringLiteral("KALDORIN - Sistema de Atendimento Médico"));
    criaTela();
    criaMenuMesas();
    // The start-up task after the login is this window's own unless a test replaces it.
    if (!IniciaTarefaPerfil())
        IniciaTarefaPerfil() = [](QWidget* dono) {
            if (auto* principal = qobject_cast<TPrincipal*>(dono))
                principal->ConfiguraPerfil();
        };
    FormCreate();
}

TPrincipal::~TPrincipal()
{
    // Only the window the global points to clears it, so destroying another instance leaves the
    // hooks working.
    if (Principal == this)
        Principal = nullptr;
}

void TPrincipal::FormCreate()
{
    Login = true;
    Loginx = false;
    for (QLabel* l : {w_Temperatura, w_FC, w_FR, w_pressao, NomePaciente})
        l->clear();

    // Help pages of the installation, when config.ini names their site.
    const QString ajuda = IniConfig ? IniConfig->readString("main", "ajuda") : QString();
    // index.asp is appended as it stands, so the setting has to end with its own slash. An empty
    // URLIndice means no help site.
    URLIndice = ajuda.isEmpty() ? QString() : ajuda + QStringLiteral("index.asp?INDICE=");
    w_Aviso->setText(avisoFabricante);

    FUltimaAtividade = QDateTime::currentDateTime();

    // The blue byte comes first: 0xF0CAA6 is blue F0, green CA, red A6.
    corprincipal = CorBGR(0x800000);    // navy
    corsecundaria = CorBGR(0xF0CAA6);   // sky blue
    NomeAplicativo = QStringLiteral("Redoda");
    NomeSistema = QStringLiteral("Vorstal");
    QPalette dica = QToolTip::palette();
    dica.setColor(QPalette::ToolTipBase, CorBGR(0xC5E2E2));
    QToolTip::setPalette(dica);
    entrouprontuario = false;

    // Without a version resource the notice keeps its plain text and VersaoSistema is just
    // "Redoda-".
    const std::optional<QString> versao = RecursoVersao::Valor("Fileversion");
    if (versao)
        w_Aviso->setText(w_Aviso->text() + QStringLiteral(" - Versão: ") + *versao);

    IPMaquina = enderecoLocal();
    VersaoSistema = QStringLiteral("Redoda-") + versao.value_or(QString());
    // The data module's audit stamps read these names.
    IPLocal = IPMaquina;
    VersaoPrograma = VersaoSistema;

    // Brazilian formats for the whole program: dd/mm/yyyy, decimal comma, dot grouping,
    // Portuguese day and month names (the date helpers of util follow the same rules).
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // A two-digit year is placed in the hundred years that begin 90 years back.
    util::setTwoDigitYearWindow(90);

    // Opens the phase in which FormShow and armaLogin act; both return at once while this is
    // false, so it has to be set before the window is shown.
    PrimeiraExecucao = true;

    carregaParametros();

    if (ValorParametro("EsconderBarradeAtalho") == "S") {
        PanelTopo->setFixedHeight(40);
        PanelAtalho->hide();
        w_URL->hide();
    }

    data1->setDate(QDate::currentDate());
    data2->setDate(QDate::currentDate());

    if (Dados) {
        const auto pinta = ui::paintBackground;
        for (QWidget* w : {static_cast<QWidget*>(PanelPaciente), static_cast<QWidget*>(Panel18),
                           static_cast<QWidget*>(Panel14), static_cast<QWidget*>(Panel13)})
            pinta(w, Dados->CorTitulo);
        for (QWidget* w : {static_cast<QWidget*>(Panel4), static_cast<QWidget*>(Panel5),
                           static_cast<QWidget*>(Panel15), static_cast<QWidget*>(Panel133)})
            pinta(w, Dados->CorDBGrid);
        pinta(PanelAtalho, Dados->CorSelecao);
    }

    aplicaSomenteEletivo();

    // One installation hides the surgery-bulletin shortcut; which one is a setting.
    if (Dados && Dados->Empresas->active() && !Dados->Empresas->isEmpty()) {
        // Both settings have to match the open company. The CNPJ is compared as exact text,
        // punctuation included, the city without regard to case; an empty CNPJ setting turns the
        // rule off.
        const QString cnpj = ValorParametro("OcultaBoletimCNPJ");
        const QString cidade = ValorParametro("OcultaBoletimCidade");
        if (!cnpj.isEmpty() && Dados->Empresas->field("CNPJ").asString().trimmed() == cnpj &&
            Dados->Empresas->field("CIDADE").asString().trimmed().toUpper() == cidade.toUpper())
            PanelBoletim->hide();
    }

    const QString figuras = QDir(QCoreApplication::applicationDirPath()).filePath("figuras/");
    const struct {
        const char* arquivo;
        QPushButton* botao;
    } glifos[] = {{"alterar.bmp", BitBtn8}, {"gravar.bmp", BotaoAlerta}, {"cancelar.bmp", BotaoAtertaCancela}};
    // A missing image file is skipped and the button keeps the look it had.
    for (const auto& g : glifos)
        if (existeFigura(QString::fromLatin1(g.arquivo)))
            g.botao->setIcon(QIcon(figuras + QString::fromLatin1(g.arquivo)));

    Atendimento1->setDate(QDate::currentDate());
    Atendimento2->setDate(QDate::currentDate());
}

// Restarts the cache with one pair, a name in one list and its value at the same index in the
// other, so nothing from an earlier load remains. The stored parameters are read only when SGBD
// and its Fatura exist.
void TPrincipal::carregaParametros()
{
    VetorConfig = QStringList{QStringLiteral("NUMEROTOTALVETOR")};
    VetorConfigVal = QStringList{QStringLiteral("1")};
    if (SGBD && SGBD->Fatura)
        CarregaParametrosEmMemoria();
}

// Elective-only mode needs exactly one attendance type, and that one with TIPO "1". With no type,
// or with "1" and "2" together, SomenteEletivo stays false and the screen is left whole.
void TPrincipal::aplicaSomenteEletivo()
{
    if (!Dados)
        return;
    Dados->SomenteEletivo = false;
    db::DataSet& tipos = *Dados->TipoAtend;
    if (!tipos.active())
        tipos.open();
    if (tipos.recordCount() == 1) {
        tipos.first();
        Dados->SomenteEletivo = tipos.field("TIPO").asString().trimmed() == "1";
    }
    if (!Dados->SomenteEletivo)
        return;
    for (QFrame* p : {PanelPrescricao, PanelEvolucao, PanelExames, PanelAdmissao, PanelBoletim, PanelAlta, PanelAPAC,
                      PanelRegulacao})
        p->hide();
    for (QWidget*& aba : {std::ref(TabListaInternados), std::ref(TabPorAla), std::ref(TabEmergencia),
                          std::ref(interconsultageral)}) {
        // removeTab takes the page out of the control but does not destroy it, hence the delete.
        PageCtlPrincipal->removeTab(PageCtlPrincipal->indexOf(aba));
        // The loop variable refers to the member itself, so exchange leaves the member null;
        // FormActivate relies on that when it tests TabListaInternados.
        delete std::exchange(aba, nullptr);
    }
    Label19->setText(QStringLiteral("Eletivo"));
    PageCtlPrincipal->setCurrentWidget(PaginaAmbulatorio);
}

void TPrincipal::FormActivate()
{
    valorTimer = 0;
    armaLogin();
    // Back from a desk that may have admitted or discharged someone, the inpatient list on
    // screen is read again.
    if (TabListaInternados && LeitoPac && LeitoPac->active() &&
        PageCtlPrincipal->currentWidget() == TabListaInternados)
        ReabreLeitoPac();
}

// The first activation arms the login, once per run: the window becomes active again
// whenever a dialog over it closes (the login itself among them), and the first-run phase
// lasts until the start-up task ends. Without a window manager no activation may come at
// all, so the first show arms it as well.
void TPrincipal::armaLogin()
{
    if (!PrimeiraExecucao || loginArmado_)
        return;
    loginArmado_ = true;
    Login = true;
    Loginx = true;
    if (Dados && !Dados->TipoAtend->active())
        Dados->TipoAtend->open();
}

// Called from the first showEvent; without the data module the titles and the company stay as
// created.
void TPrincipal::FormShow()
{
    if (!PrimeiraExecucao || !Dados)
        return;
    ProducaoPorUnidadeAtiva = ValorParametro("ProducaoPorUnidade") == "S";

    db::DataSet& empresas = *Dados->Empresas;
    if (!empresas.active())
        empresas.open();
    const QString cnpj = IniConfig ? IniConfig->readString("main", "cnpj") : QString();
    if (!cnpj.isEmpty()) {
        // The query is closed before its text changes, and :CNPJ gets its value only once the new
        // text holds it. With no cnpj in config.ini the query stays as it was opened.
        empresas.close();
        empresas.sql().setLine(0, QStringLiteral("SELECT FIRST 1 * FROM EMPRESAS"));
        empresas.sql().setLine(1, QStringLiteral("WHERE CNPJ = :CNPJ"));
        empresas.param("CNPJ").setAsString(cnpj);
        empresas.open();
    }
    const QString apelido = empresas.field("APELIDO").asString().trimmed();
    LabelTopo->setText(QStringLiteral("KALDORIN - Sistema de Atendimento ") + apelido);
    setWindowTitle(QStringLiteral("Sistema de Controle Hospitalar ") + apelido);

    const QString tipo = empresas.field("TIPOEMPRESA").asString().trimmed();
    if (tipo == "1" || tipo == "2")
        PanelAIH->hide();

    if (!Dados->Programa->active())
        Dados->Programa->open();
}

void TPrincipal::SpeedButton7Click()
{
    // Any width other than 215 goes to 215, so only the full panel shrinks to 90.
    Panel1->setFixedWidth(Panel1->width() == 215 ? 90 : 215);
}

// The current tab's colour wins over the hover colour. Without Dados the fallbacks are the values
// of corprincipal and corsecundaria.
void TPrincipal::PageCtlPrincipalDrawTab(QPainter& painter, int indice, const QRect& area, bool ativa)
{
    QColor fundo = Qt::gray;
    if (ativa)
        fundo = Dados ? Dados->CorTitulo : CorBGR(0x800000);
    else if (indice == FHoverIndex)
        fundo = Dados ? Dados->CorDBGridTit : CorBGR(0xF0CAA6);
    painter.fillRect(area, fundo);
    painter.setPen(Qt::white);
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, PageCtlPrincipal->tabText(indice));
}

void TPrincipal::PageCtlPrincipalMouseMove(int indice)
{
    // Moves within one tab change nothing, so the bar is repainted only when the pointer reaches
    // another tab. Off the tabs tabAt gives -1, which matches no index.
    if (indice == FHoverIndex)
        return;
    FHoverIndex = indice;
    abas_->update();
}

void TPrincipal::PageCtlPrincipalMouseLeave()
{
    FHoverIndex = -1;
    abas_->update();
}

bool TPrincipal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == abas_) {
        if (event->type() == QEvent::MouseMove)
            PageCtlPrincipalMouseMove(abas_->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
        else if (event->type() == QEvent::Leave)
            PageCtlPrincipalMouseLeave();
    }
    // The events are only observed here; passing them on lets the bar still handle them itself.
    return QMainWindow::eventFilter(watched, event);
}

void TPrincipal::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window can be shown again after being hidden, but the company and the titles are settled
    // once, before the login is armed.
    if (!mostrou_) {
        mostrou_ = true;
        FormShow();
        armaLogin();
    }
}

void TPrincipal::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The event comes on losing activation as well, so isActiveWindow() keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

// The zero timer runs FormPaint from the event loop, after painting has ended, so no dialog opens
// inside a paint event. While Login stays true each paint queues another call. With this as
// context, a pending call is dropped if the window is destroyed.
void TPrincipal::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    // Before the login is armed, cancelling it would leave the window without a user.
    if (Login && loginArmado_)
        QTimer::singleShot(0, this, [this] { FormPaint(); });
}

// Ignoring the event is what keeps the window open when FormCloseQuery answers false.
void TPrincipal::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}
