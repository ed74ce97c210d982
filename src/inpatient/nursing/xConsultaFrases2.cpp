/*
 * Shows a searchable, sortable list of phrases and copies the accepted one to the clipboard.
 * Typing is reported to Busca, the timer polls it, and when a search is due Pesquisa stores the
 * text and reopens the list. The checkbox, the title clicks and the search all change a few shared
 * fields, from which aplicaFiltro rebuilds the query before each opening. The OK button is the
 * default only while no edit of the search box is waiting, so that Enter does not accept a row too
 * early.
 */
#include "inpatient/nursing/xConsultaFrases2.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

// The list's columns, the expression each is sorted by and the one its search compares.
struct Coluna {
    const char* campo;
    const char* titulo;
    const char* ordem;
    // Compared with text already in capitals, so the letter columns are raised to capitals here
    // and the number is cast to text.
    const char* busca;
};
// The grid's columns are added in this order and TituloClick indexes the table by the clicked
// section, so the order must be the same in both. FRASE is sorted and searched by its first 200
// characters only.
constexpr Coluna colunas[] = {
    {"INDICE", "Indice", "INDICE", "CAST(INDICE AS VARCHAR(12))"},
    {"NOME", "Nome", "UPPER(NOME)", "UPPER(NOME)"},
    {"FRASE", "Frase", "CAST(SUBSTRING(FRASE FROM 1 FOR 200) AS VARCHAR(200))",
     "UPPER(CAST(SUBSTRING(FRASE FROM 1 FOR 200) AS VARCHAR(200)))"},
};

const Coluna& coluna(const QString& campo)
{
    for (const Coluna& c : colunas)
        if (campo == QLatin1String(c.campo))
            return c;
    // An unknown field falls back to NOME, so the query always has a valid sort expression.
    return colunas[1];
}

}  // namespace WS_UNIDADE
}  // namespace

TConsultaFrases2::TConsultaFrases2(QWidget* parent, db::Database* banco, db::Transaction* transacao)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ConsultaFrases2"));
    setWindowTitle(QStringLiteral("Listagem de Frases"));
    resize(760, 480);

    if (!banco && Dados) {
        banco = Dados->CPS1->database();
        transacao = Dados->CPS1->transaction();
    }
    Frases = new db::DataSet(banco, transacao, this);
    Frases->setObjectName(QStringLiteral("Frases"));
    Frases->sql().setLines({
        "SELECT INDICE, UPPER(NOME) AS NOME, FRASE, PRINCIPAISSINAIS, EXAMEFISICO, DIAGNOSTICO, CODIGO, CID "
        "FROM FRASESPROF",
        "",
        "ORDER BY UPPER(NOME)",
        "ASC",
    });
    DataSource1 = new db::DataSource(Frases, this);

    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Buscar por Nome..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    topo->addWidget(Label1);
    w_Busca = new QLineEdit(this);
    w_Busca->setObjectName(QStringLiteral("w_Busca"));
    topo->addWidget(w_Busca, 1);
    MeusModelos = new QCheckBox(QStringLiteral("Meus Modelos"), this);
    MeusModelos->setObjectName(QStringLiteral("MeusModelos"));
    MeusModelos->setChecked(true);
    topo->addWidget(MeusModelos);
    raiz->addLayout(topo);

    DBGrid1 = new ui::DBGrid(DataSource1, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->allowAppend = false;
    DBGrid1->setGridReadOnly(true);
    DBGrid1->setEditingEnabled(false);
    for (const auto& c : WS_UNIDADE::colunas)
        DBGrid1->addColumn(QString::fromLatin1(c.campo), QString::fromLatin1(c.titulo));
    raiz->addWidget(DBGrid1, 1);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->hide();

    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("&Cancela"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    rodape->addWidget(BitBtn1);
    rodape->addWidget(BitBtn2);
    raiz->addLayout(rodape);
    OkPadrao(true);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    ui::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { accept(); });
    ui::connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    // A click on the checkbox also drops the last search and the "from A" limit, because
    // DefineFiltro is called with its default second argument.
    ui::connect(MeusModelos, &QCheckBox::toggled, this, [this](bool marcado) {
        DefineFiltro(marcado);
        Abre();
    });
    // textEdited fires only for the user's typing, so the setText below does not call this handler
    // again. The cursor is put back because setText moves it to the end.
    ui::connect(w_Busca, &QLineEdit::textEdited, this, [this](const QString& texto) {
        if (texto != texto.toUpper()) {
            const int cursor = w_Busca->cursorPosition();
            w_Busca->setText(texto.toUpper());
            w_Busca->setCursorPosition(cursor);
        }
        Busca.Alterou();
    });
    // Changes made by code count here too: any change of the text takes the default away from OK
    // until OkPadrao(true) is called again.
    ui::connect(w_Busca, &QLineEdit::textChanged, this, [this] { OkPadrao(false); });
    ui::connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int coluna) { TituloClick(coluna); });
    DBGrid1->onDblClick = [this](ui::DBGrid&) { accept(); };
    w_Busca->installEventFilter(this);

    DefineFiltro(true);
}

TConsultaFrases2::~TConsultaFrases2() = default;

void TConsultaFrases2::DefineFiltro(bool somenteMeus, bool aPartirDeA)
{
    // Without the blocker, changing the box from here would run its toggled handler, which calls
    // this method again and opens the list.
    const QSignalBlocker bloqueio(MeusModelos);
    MeusModelos->setChecked(somenteMeus);
    aPartirDeA_ = aPartirDeA;
    busca_.clear();
    aplicaFiltro();
}

void TConsultaFrases2::aplicaFiltro()
{
    namespace d = WS_UNIDADE;
    const bool somenteMeus = MeusModelos->isChecked();
    QStringList condicoes;
    if (somenteMeus)
        condicoes << QStringLiteral("USER1 = :USER1");
    // The search is a starting point, not a match: "MAR" on NOME keeps each name from MAR onwards.
    // It takes the place of the "from A" limit, which applies only without search text.
    if (!busca_.isEmpty())
        condicoes << QString::fromLatin1(d::coluna(colunaBusca_).busca) + QStringLiteral(" >= :BUSCA");
    else if (aPartirDeA_)
        condicoes << QStringLiteral("UPPER(NOME) >= 'A'");
    Frases->close();
    Frases->sql().setLine(1, condicoes.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicoes.join(" AND "));
    Frases->sql().setLine(2, QStringLiteral("ORDER BY ") + QString::fromLatin1(d::coluna(colunaBusca_).ordem));
    Frases->sql().setLine(3, descendente_ ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    // Each parameter is set only when its condition is in the text, and after the lines are in
    // place. Without Dados the user code is 0.
    if (somenteMeus)
        Frases->param(QStringLiteral("USER1")).setValue(Dados ? Dados->UsuarioLogado() : 0);
    if (!busca_.isEmpty())
        Frases->param(QStringLiteral("BUSCA")).setValue(busca_);
}

void TConsultaFrases2::Abre()
{
    aplicaFiltro();
    Frases->open();
}

int TConsultaFrases2::ShowModalParts()
{
    Abre();
    return ui::Modal::exec(*this);
}

int TConsultaFrases2::CodigoServ() const
{
    if (!Frases->active() || Frases->isEmpty())
        return 0;
    return Frases->field(QStringLiteral("FRASE")).asString().trimmed().toInt();
}

void TConsultaFrases2::Timer1Timer()
{
    if (Busca.Tique(w_Busca->text()))
        Pesquisa();
}

void TConsultaFrases2::Pesquisa()
{
    // The box is trimmed and raised to capitals to suit the search expressions. OK becomes the
    // default again only after the list has been reopened.
    busca_ = w_Busca->text().trimmed().toUpper();
    Abre();
    Busca.Reinicia();
    OkPadrao(true);
}

void TConsultaFrases2::TituloClick(int coluna)
{
    namespace d = WS_UNIDADE;
    if (coluna < 0 || coluna >= int(std::size(d::colunas)))
        return;
    colunaBusca_ = QString::fromLatin1(d::colunas[coluna].campo);
    Label1->setText(QStringLiteral("Buscar por ") + QString::fromLatin1(d::colunas[coluna].titulo));
    // Each title click flips the direction, even when the column changes: from NOME ascending, a
    // click on "Frase" sorts by FRASE descending. The last search text stays and is now compared
    // with the new column.
    descendente_ = !descendente_;
    Abre();
}

void TConsultaFrases2::OkPadrao(bool padrao)
{
    // Both properties change together because a dialog button with autoDefault can become the
    // default by taking focus. Cancel never has it, so Enter does not cancel.
    BitBtn1->setDefault(padrao);
    BitBtn1->setAutoDefault(padrao);
    BitBtn2->setAutoDefault(false);
}

void TConsultaFrases2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The window system sends spontaneous show events, for example on restoring a minimised
    // window; these must not wipe what the user typed.
    if (event->spontaneous())
        return;
    ui::guarded([this] {
        w_Busca->clear();
        Busca.Reinicia();
        // Must follow clear(), which fires textChanged when there was text and so takes the
        // default from OK.
        OkPadrao(true);
        Timer1->start();
        Abre();
        w_Busca->setFocus();
    });
}

void TConsultaFrases2::done(int result)
{
    // accept and reject both end here, so the timer cannot start a search on a closed dialog;
    // showEvent starts it again.
    Timer1->stop();
    // The phrase reaches the clipboard only when it was chosen: a cancel leaves there
    // whatever the user had copied before.
    if (result == QDialog::Accepted) {
        const QString frase =
            Frases->active() && !Frases->isEmpty() ? Frases->field(QStringLiteral("FRASE")).asString() : QString();
        // Passing through the memo evens out the line breaks, since toPlainText returns them as
        // single line feeds.
        Memo1->setPlainText(frase);
        Memo1->selectAll();
        QApplication::clipboard()->setText(Memo1->toPlainText());
    }
    QDialog::done(result);
}

bool TConsultaFrases2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == w_Busca && event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        bool consumida = false;
        ui::guarded([&] {
            switch (tecla->key()) {
            case Qt::Key_Escape:
                consumida = true;
                reject();
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // While a search is pending, Enter brings it forward and is swallowed, so the
                // dialog is not accepted on the old list. Otherwise the key goes on to the dialog.
                if (Busca.BuscaPendente) {
                    Busca.Antecipa();
                    consumida = true;
                }
                break;
            case Qt::Key_Down:
            case Qt::Key_Up:
                consumida = true;
                if (Frases->active()) {
                    // The arrows move the list's row while the focus stays in the search box. Text
                    // that begins with "%" is left as typed.
                    tecla->key() == Qt::Key_Down ? Frases->next() : Frases->prior();
                    if (!SemBrancosFinais(w_Busca->text()).startsWith(QLatin1Char('%')) && !Frases->isEmpty())
                        w_Busca->setText(Frases->field(QStringLiteral("INDICE")).asString());
                }
                break;
            default:
                break;
            }
        });
        if (consumida)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
