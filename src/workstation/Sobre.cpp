/*
 * Shows the program's about dialog, with tabs for version and licence, databases, open tables, the
 * maker's contact data and acknowledgements. The constructor builds the widgets and then fills the
 * fixed texts and colours once, while the two grids are refilled each time the dialog is shown.
 * The data comes from the global objects Dados, Principal and SGBD, which are tested for null
 * before use. Closing is gradual: the button only starts a timer, whose ticks shrink the window
 * until the last one accepts the dialog.
 */
#include "workstation/Sobre.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegion>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <stdexcept>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/ui/Background.h"
#include "platform/ui/ExceptionGuard.h"
#include "core/xRecursoVersao.h"
#include "core/xSGBD.h"
#include "workstation/xPrincipal.h"
#include "platform/net/Url.h"

// The constructor does not set this pointer; whoever creates the dialog does. The destructor
// resets it.
TAboutBox* AboutBox = nullptr;

namespace {

// The parent owns the label, so callers never delete it. The object name gives style sheets and
// findChild a handle on it.
QLabel* rotuloSobre(const QString& texto, QWidget* parent, const char* nome)
{
    auto* l = new QLabel(texto, parent);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// Text fields fill their background with the Base role, so that role is set as well as the general
// background. The palette is fetched after paintBackground, so a change made there is not
// overwritten with older colours.
void pinta(QWidget* w, const QColor& cor)
{
    ui::paintBackground(w, cor);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName("AboutBox");
    setWindowTitle(QStringLiteral("A respeito sobre o Sistema..."));
    auto* layout = new QVBoxLayout(this);
    PanelTopo = new QWidget(this);
    auto* topo = new QHBoxLayout(PanelTopo);
    topo->addWidget(rotuloSobre(QStringLiteral("A respeito sobre o Sistema..."), PanelTopo, "LabelTopo"));
    layout->addWidget(PanelTopo);

    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1, 1);

    // Created without a parent because addTab hands the page over to the tab widget, which then
    // owns it.
    auto* sobre = new QWidget;
    auto* s = new QVBoxLayout(sobre);
    ProductName = rotuloSobre(QStringLiteral("Produto"), sobre, "ProductName");
    Versao = rotuloSobre(QStringLiteral("Versão"), sobre, "Versao");
    Comentario = rotuloSobre(QStringLiteral("Comentários"), sobre, "Comentario");
    Copyright = rotuloSobre(QStringLiteral("Copyright"), sobre, "Copyright");
    w_Licenca = rotuloSobre(QStringLiteral("Licenciado para"), sobre, "w_Licenca");
    Panel2 = new QWidget(sobre);
    Panel3 = new QWidget(sobre);
    Panel4 = new QWidget(sobre);
    // The casts give the braced list a single element type, which the loop needs because QLabel*
    // and QWidget* are mixed. The order of the list is the order on the page, from top to bottom.
    for (QWidget* w : {static_cast<QWidget*>(ProductName), static_cast<QWidget*>(Versao),
                       static_cast<QWidget*>(Comentario), static_cast<QWidget*>(Copyright), Panel2,
                       static_cast<QWidget*>(w_Licenca), Panel3, Panel4})
        s->addWidget(w);
    s->addWidget(rotuloSobre(QStringLiteral("Este programa é protegido por leis de direitos autorais."), sobre, "Aviso"));
    s->addStretch(1);
    PageControl1->addTab(sobre, QStringLiteral("Sobre..."));

    Grid = new QTableWidget(0, 3);
    Grid->setObjectName("Grid");
    Grid->verticalHeader()->hide();
    PageControl1->addTab(Grid, QStringLiteral("Banco de Dados..."));
    GridTabelas = new QTableWidget(0, 2);
    GridTabelas->setObjectName("GridTabelas");
    GridTabelas->verticalHeader()->hide();
    // With the header hidden, row 0 serves as the caption row; FormActivate writes it.
    GridTabelas->horizontalHeader()->hide();
    PageControl1->addTab(GridTabelas, QStringLiteral("Tabelas"));

    auto* autor = new QWidget;
    auto* a = new QVBoxLayout(autor);
    w_Empresa = rotuloSobre({}, autor, "w_Empresa");
    Telefone = rotuloSobre({}, autor, "Telefone");
    Endereco = rotuloSobre({}, autor, "Endereco");
    email = rotuloSobre({}, autor, "email");
    WebSite = rotuloSobre({}, autor, "WebSite");
    email->setCursor(Qt::PointingHandCursor);
    WebSite->setCursor(Qt::PointingHandCursor);
    Panel6 = new QWidget(autor);
    Label9 = rotuloSobre(QStringLiteral("Conversor de cores (RRGGBB)"), Panel6, "Label9");
    auto* conversor = new QHBoxLayout(Panel6);
    Edit1 = new QLineEdit(Panel6);
    Edit1->setObjectName("Edit1");
    Edit2 = new QLineEdit(Panel6);
    Edit2->setObjectName("Edit2");
    Edit2->setReadOnly(true);
    Edit3 = new QLineEdit(Panel6);
    Edit3->setObjectName("Edit3");
    Edit3->setReadOnly(true);
    conversor->addWidget(Label9);
    conversor->addWidget(Edit1);
    conversor->addWidget(Edit2);
    conversor->addWidget(Edit3);
    for (QWidget* w : {static_cast<QWidget*>(w_Empresa), static_cast<QWidget*>(Telefone),
                       static_cast<QWidget*>(Endereco), static_cast<QWidget*>(email),
                       static_cast<QWidget*>(WebSite), Panel6})
        a->addWidget(w);
    a->addStretch(1);
    PageControl1->addTab(autor, QStringLiteral("Autor"));

    auto* agradecimentos = new QWidget;
    auto* g = new QVBoxLayout(agradecimentos);
    Memo1 = new QPlainTextEdit(agradecimentos);
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringLiteral("Aos profissionais de saúde que, com suas sugestões, ajudaram a construir este "
                                       "sistema."));
    Panel7 = new QWidget(agradecimentos);
    g->addWidget(Memo1);
    g->addWidget(Panel7);
    PageControl1->addTab(agradecimentos, QStringLiteral("Agradecimentos"));

    Panel5 = new QPushButton(QStringLiteral("Fechar"), this);
    Panel5->setObjectName("Panel5");
    layout->addWidget(Panel5, 0, Qt::AlignRight);

    fechamento_ = new QTimer(this);
    // At one millisecond per tick the speed of the closing effect depends mainly on how fast the
    // window can be resized and redrawn.
    fechamento_->setInterval(1);
    ui::connect(fechamento_, &QTimer::timeout, this, [this] { EncolheUmPasso(); });
    ui::connect(Panel5, &QPushButton::clicked, this, [this] { Panel5Click(); });
    ui::connect(Edit1, &QLineEdit::editingFinished, this, [this] { Edit1Exit(); });

    // QLabel has no clicked signal, so mouse events on these two labels are caught in eventFilter.
    email->installEventFilter(this);
    WebSite->installEventFilter(this);
    // Must stay last, since it writes to widgets created above.
    FormCreate();
}

TAboutBox::~TAboutBox()
{
    // Clears the global only if it still refers to this object, so destroying an older dialog does
    // not wipe the pointer to a newer one.
    if (AboutBox == this)
        AboutBox = nullptr;
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // The handlers run under ui::guarded because Qt does not support exceptions passing
        // through its event delivery. The event is then forwarded to the base class, so the label
        // still receives it.
        if (watched == WebSite)
            ui::guarded([this] { WebSiteClick(); });
        else if (watched == email)
            ui::guarded([this] { emailClick(); });
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutBox::FormCreate()
{
    if (Dados) {
        pinta(PanelTopo, Dados->CorTitulo);
        pinta(Panel5, Dados->CorTitulo);
    }
    PageControl1->setCurrentIndex(0);

    // Without a version resource the method ends here: the labels keep the constructor's texts,
    // and the company and licence data below are not filled in either.
    if (!RecursoVersao::Existe())
        return;
    // A missing entry leaves the label's initial text in place.
    if (const auto v = RecursoVersao::Valor("Productname"))
        ProductName->setText(*v);
    if (const auto v = RecursoVersao::Valor("Fileversion"))
        Versao->setText(QStringLiteral("Versão: ") + *v);
    if (const auto v = RecursoVersao::Valor("Comments"))
        Comentario->setText(QStringLiteral("Comentários: ") + *v);
    if (const auto v = RecursoVersao::Valor("LegalCopyright"))
        Copyright->setText(*v);

    if (Principal) {
        w_Empresa->setText(Principal->NomeEmpresa);
        Telefone->setText(Principal->telefone);
        Endereco->setText(Principal->endereco);
        // emailClick removes this exact prefix to recover the address, so change both together.
        email->setText(QStringLiteral("e-mail:") + Principal->emailcoorporativo);
        WebSite->setText(Principal->sitecoorporativo);
        for (QWidget* w : {static_cast<QWidget*>(Memo1), Panel6, static_cast<QWidget*>(Label9), Panel7})
            pinta(w, Principal->corsecundaria);
        QPalette p = Telefone->palette();
        p.setColor(QPalette::WindowText, Principal->corprincipal);
        Telefone->setPalette(p);
    }
    if (Dados) {
        for (QWidget* w : {Panel2, Panel3, Panel4})
            pinta(w, Dados->CorTitulo);
        db::DataSet& empresas = *Dados->Empresas;
        // Fields are read only while the data set is open; otherwise the label keeps its initial
        // text.
        if (empresas.active())
            w_Licenca->setText(empresas.field("CNPJ").displayText() + " - " + empresas.field("RAZAOSOCIAL").asString());
    }
}

void TAboutBox::FormActivate()
{
    // Also restores the height after a previous close has shrunk the window.
    resize(548, 491);

    // clear() removes the header texts along with the cells, so the labels have to be set again
    // after it.
    Grid->clear();
    Grid->setHorizontalHeaderLabels({QStringLiteral("Banco de Dados"), QStringLiteral("Localização"),
                                     QStringLiteral("Estado")});
    Grid->setColumnWidth(0, 110);
    Grid->setColumnWidth(1, 190);
    Grid->setColumnWidth(2, 50);
    // Each row pairs a caption with a pointer to a TSGBD member, so one loop reads all the
    // connections. Adding a database to the grid takes one more entry.
    const struct {
        const char* nome;
        db::Database* TSGBD::*banco;
    } bancos[] = {
        {"Faturamento", &TSGBD::Fatura}, {"Almoxarifado", &TSGBD::Almoxa}, {"Patrimônio", &TSGBD::Patrim},
        {"Financeiro", &TSGBD::Financeiro}, {"Imagens", &TSGBD::Imagens}, {"Cep", &TSGBD::CEP},
        {"Contábil", &TSGBD::Contabil},
    };
    Grid->setRowCount(int(std::size(bancos)));
    for (int i = 0; i < int(std::size(bancos)); ++i) {
        Grid->setItem(i, 0, new QTableWidgetItem(QString::fromUtf8(bancos[i].nome)));
        const db::Database* banco = SGBD ? SGBD->*bancos[i].banco : nullptr;
        Grid->setItem(i, 1, new QTableWidgetItem(banco ? banco->databaseName() : QString()));
        // The database's tag is its index in vBancoAtivo, not the row number i. The null test
        // comes first, so the tag is read only from an existing connection.
        const bool ativo = banco && SGBD->vBancoAtivo[size_t(banco->tag)];
        Grid->setItem(i, 2, new QTableWidgetItem(ativo ? QStringLiteral("Ativo") : QString()));
    }

    const int tabelas = SGBD ? SGBD->vContTabelaAtiva : 0;
    // One extra row for the captions: with 3 tables there are 4 rows, and table 0 goes into row 1.
    // Without SGBD only the caption row remains.
    GridTabelas->setRowCount(tabelas + 1);
    GridTabelas->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Tabela")));
    GridTabelas->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Status")));
    for (int i = 0; i < tabelas; ++i) {
        GridTabelas->setItem(i + 1, 0, new QTableWidgetItem(SGBD->vNomeTabelaAtiva.value(i)));
        GridTabelas->setItem(i + 1, 1, new QTableWidgetItem(SGBD->vStatTabelaAtiva.value(i) ? QStringLiteral("Ativa")
                                                                                             : QStringLiteral("Fechada")));
    }
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TAboutBox::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    QPainterPath contorno;
    contorno.addRoundedRect(rect(), 60, 60);   // elliptic corners of 120 by 120
    // A mask does not follow the window's size, so it is rebuilt on every resize, including each
    // step of the closing effect.
    setMask(QRegion(contorno.toFillPolygon().toPolygon()));
}

void TAboutBox::Panel5Click()
{
    // Returns at once with the dialog still open; EncolheUmPasso closes it later.
    fechamento_->start();
}

// Takes 10 pixels off per tick and returns true once the dialog is accepted. From a height of 491,
// 49 ticks bring it down to 1; the 50th computes -9 and closes.
bool TAboutBox::EncolheUmPasso()
{
    const int altura = height() - 10;
    if (altura > 0) {
        setFixedHeight(altura);
        return false;
    }
    // The timer stops first, so no further tick can accept the dialog again. The fixed height is
    // then released, because otherwise the resize in FormActivate could not enlarge the window on
    // the next show.
    fechamento_->stop();
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    accept();
    return true;
}

void TAboutBox::WebSiteClick()
{
    // fromUserInput supplies a scheme when the text has none. A text that net::isWebAddress
    // rejects makes the click do nothing.
    const QUrl url = QUrl::fromUserInput(WebSite->text());
    if (net::isWebAddress(url))
        QDesktopServices::openUrl(url);
}

void TAboutBox::emailClick()
{
    QString endereco = email->text();
    endereco.remove(QStringLiteral("e-mail:"));
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + endereco.trimmed()));
}

void TAboutBox::Edit1Exit()
{
    const QString texto = Edit1->text().trimmed();
    bool ok = false;
    const uint rgb = texto.toUInt(&ok, 16);
    // The length test is needed because a short text such as FFF is valid hexadecimal too. Empty
    // text fails the conversion. On either failure the exception leaves Edit2 and Edit3 showing
    // the previous colour.
    if (!ok || texto.size() != 6)
        throw std::runtime_error(QStringLiteral("'%1' não é uma cor válida: informe seis dígitos hexadecimais RRGGBB")
                                     .arg(texto)
                                     .toStdString());
    // For FF8000 the shifts give red 255, green 128 and blue 0. Edit3 then lists the bytes in
    // reverse, blue first, each padded to two digits: $000080FF.
    const QColor cor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    pinta(Edit2, cor);
    Edit3->setText(QStringLiteral("$00%1%2%3")
                       .arg(cor.blue(), 2, 16, QChar('0'))
                       .arg(cor.green(), 2, 16, QChar('0'))
                       .arg(cor.red(), 2, 16, QChar('0'))
                       .toUpper());
}
