/*
 * Runs a modal search over the CADASTRO table and hands the chosen row's code to the caller. On
 * show, FormActivate sets the box and filters, loads a default list and starts the timer. Typing
 * or changing a filter marks a search as due; the timer, or Return, then runs Pesquisa, which
 * swaps the WHERE line of the query. Closing stops the timer but leaves the query open, so the
 * caller can still fetch the code of the current row.
 */
#include "billing/recibos/xConsultaFor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "billing/recibos/xParametrosFinanceiro.h"
#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

// The position is the radio button's id and the text is the value bound to :TIPO, so order and
// spelling both matter: FormActivate picks 1 or 2 by number.
const QStringList kFiltros{QStringLiteral("Ambos"), QStringLiteral("Cliente"), QStringLiteral("Fornecedor")};

// Formats as area code, middle and last four digits: "1123456789" becomes "(11) 2345-6789", and an
// eleventh digit widens the middle part. Below six digits the two ends would overlap, so the text
// is returned as stored.
QString telefone(const QString& t)
{
    const QString d = SoDigitos(t);
    if (d.size() < 6)
        return t;
    return QLatin1Char('(') + d.left(2) + QStringLiteral(") ") + d.mid(2, d.size() - 6) + QLatin1Char('-') + d.right(4);
}

}  // namespace WS_UNIDADE
}  // namespace

TConsultaFor::TConsultaFor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ConsultaFor"));
    setWindowTitle(QStringLiteral("Consulta de Clientes/Fornecedores"));
    auto* l = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    Label3 = new QLabel(this);
    // Never shown: callers write the mode into its text and FormActivate reads it from there.
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->hide();
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->installEventFilter(this);
    w_Ativos = new QCheckBox(QStringLiteral("Somente Ativos"), this);
    w_Ativos->setChecked(true);
    w_filtro = new QWidget(this);
    auto* lf = new QHBoxLayout(w_filtro);
    filtro = new QButtonGroup(this);
    for (int i = 0; i < WS_UNIDADE::kFiltros.size(); ++i) {
        auto* r = new QRadioButton(WS_UNIDADE::kFiltros[i], w_filtro);
        filtro->addButton(r, i);
        lf->addWidget(r);
    }
    filtro->button(0)->setChecked(true);
    topo->addWidget(Edit1, 1);
    topo->addWidget(w_Ativos);
    topo->addWidget(w_filtro);
    l->addLayout(topo);
    Query1 = std::make_unique<db::DataSet>(Dados->conexoes().Almoxa, Dados->conexoes().TransAlmoxa);
    // Both calculated fields are worked out from CGC, CPF and TIPOCLIENTE, so those columns must
    // stay in the SELECT of abrePadrao even though the grid does not show them.
    Query1->addField(QStringLiteral("CNPJCPF"), db::FieldType::String, 40, db::FieldKind::Calculated);
    Query1->addField(QStringLiteral("TP"), db::FieldType::String, 30, db::FieldKind::Calculated);
    Query1->onCalcFields = [](db::DataSet& ds) {
        ds.field(QStringLiteral("CNPJCPF"))
            .setValue(CNPJCPF(ds.field(QStringLiteral("CGC")).asString(), ds.field(QStringLiteral("CPF")).asString()));
        ds.field(QStringLiteral("TP")).setValue(TipoCliente(ds.field(QStringLiteral("TIPOCLIENTE")).asInteger()));
    };
    // Formats the displayed text while the field keeps its stored value.
    Query1->addField(QStringLiteral("TELEFONE"), db::FieldType::String, 11).onGetText =
        [](db::Field& f, QString& texto, bool) { texto = WS_UNIDADE::telefone(f.asString()); };
    DataSource1 = std::make_unique<db::DataSource>(Query1.get());
    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DataSource1.get());
    DBGrid1->addColumn(QStringLiteral("FORNECEDOR"), QStringLiteral("Código"), 60);
    DBGrid1->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 260);
    DBGrid1->addColumn(QStringLiteral("FANTASIA"), QStringLiteral("Fantasia"), 160);
    DBGrid1->addColumn(QStringLiteral("CNPJCPF"), QStringLiteral("CNPJ/CPF"), 150);
    DBGrid1->addColumn(QStringLiteral("TELEFONE"), QStringLiteral("Telefone"), 100);
    DBGrid1->addColumn(QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 120);
    DBGrid1->addColumn(QStringLiteral("UF"), QStringLiteral("UF"), 30);
    // Must stay the last column: FormActivate shows or hides it through columns().back().
    DBGrid1->addColumn(QStringLiteral("TP"), QStringLiteral("Tipo Cliente"), 140);
    l->addWidget(DBGrid1, 1);
    auto* botoes = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Cancela"), this);
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    l->addLayout(botoes);
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    ui::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    ui::connect(Edit1, &QLineEdit::textEdited, this, [this] { PesquisaPendente(); });
    ui::connect(w_Ativos, &QCheckBox::clicked, this, [this] { PesquisaPendente(); });
    ui::connect(filtro, &QButtonGroup::idClicked, this, [this](int) { PesquisaPendente(); });
    ui::connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
    ui::connect(BitBtn2, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    ui::connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { done(1); });
}

// Defined here because the header only forward-declares the dataset and data source, and
// unique_ptr needs their full types to delete them.
TConsultaFor::~TConsultaFor() = default;

// Punctuates by position: "12345678000199" becomes "12.345.678/0001-99" and "12345678901" becomes
// "123.456.789-01". Shorter values are returned trimmed but without punctuation. With both present
// they are joined by "|", the CNPJ first; with neither the result is empty.
QString TConsultaFor::CNPJCPF(const QString& cgc, const QString& cpf)
{
    auto cnpj = [](const QString& c) {
        const QString d = c.trimmed();
        if (d.size() < 14)
            return d;
        return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') +
               d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
    };
    auto pessoa = [](const QString& c) {
        const QString d = c.trimmed();
        if (d.size() < 11)
            return d;
        return d.left(3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9, 2);
    };
    const bool temCnpj = !cgc.trimmed().isEmpty(), temCpf = !cpf.trimmed().isEmpty();
    if (temCnpj && temCpf)
        return cnpj(cgc) + QLatin1Char('|') + pessoa(cpf);
    if (temCnpj)
        return cnpj(cgc);
    if (temCpf)
        return pessoa(cpf);
    return {};
}

// Codes outside 1 to 4 give an empty cell.
QString TConsultaFor::TipoCliente(int tipo)
{
    switch (tipo) {
    case 1: return QStringLiteral("1-DESKTOP");
    case 2: return QStringLiteral("2-DESKTOP E ASP (WEB)");
    case 3: return QStringLiteral("3-ASP (WEB)");
    case 4: return QStringLiteral("4-PHP (WEB)");
    default: return {};
    }
}

// The property must be set before the dialog runs, because FormActivate and the key filter read
// it. done clears it, so a later ShowModalParts keeps the case as typed.
int TConsultaFor::ShowFornecedor()
{
    Edit1->setProperty("maiusculas", true);
    return ShowModalParts();
}

int TConsultaFor::ShowModalParts()
{
    return ui::Modal::exec(*this);
}

int TConsultaFor::CodigoForNo()
{
    if (!Query1->active() || Query1->isEmpty())
        return 0;
    // Read before the close, which drops the current row.
    const int codigo = Query1->field(QStringLiteral("FORNECEDOR")).asInteger();
    Query1->close();
    return codigo;
}

void TConsultaFor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui::guarded([this] { FormActivate(); });
}

// Runs on each show, so a reused dialog starts from a new list. setText does not emit textEdited,
// so the opening key by itself does not make a search due; the cursor goes to the end for the next
// key to follow it.
void TConsultaFor::FormActivate()
{
    Incluir = false;
    Edit1->setText(Edit1->property("maiusculas").toBool() ? TeclaInicial.toUpper() : TeclaInicial);
    Edit1->setCursorPosition(Edit1->text().size());
    const QString modo = Label3->text();
    const bool receber = modo == QLatin1String("Fornecedor - Receber"), pagar = modo == QLatin1String("Fornecedor - Pagar");
    w_filtro->setVisible(!receber && !pagar);
    // Receivables take "Cliente" and payables "Fornecedor", with the filter hidden so the user
    // cannot change it. In other modes the filter is visible and keeps its last choice.
    if (receber || pagar) {
        filtro->button(receber ? 1 : 2)->setChecked(true);
        imediata_ = true;
    }
    DBGrid1->columns().back()->visible = EmpresaConfiguradaPara(QStringLiteral("InstCnpjTipoCliente"));
    // Must precede Pesquisa, which replaces one line of the SQL and relies on the other two being
    // there.
    abrePadrao();
    if (imediata_)
        Pesquisa();
    Edit1->setFocus();
    ticks_ = 0;
    Timer1->start();
}

void TConsultaFor::abrePadrao()
{
    Query1->close();
    Query1->sql().setLines({QStringLiteral("SELECT FIRST 25 FORNECEDOR, NOME, FANTASIA, CGC, CPF, TELEFONE, UF, CIDADE, "
                                           "TIPOCLIENTE FROM CADASTRO"),
                            QStringLiteral("WHERE NOME >= '0' AND (ATIVO = 'S' OR ATIVO IS NULL)"),
                            QStringLiteral("ORDER BY NOME")});
    Query1->open();
}

// Setting the count back to zero makes the pause run from the last key, not the first.
void TConsultaFor::PesquisaPendente()
{
    ticks_ = 0;
    pendente_ = true;
}

// The test is greater than 10, so a due search runs on the eleventh tick, about 1.1 seconds after
// the last change. An empty box starts no timed search; Return still does.
void TConsultaFor::Timer1Timer()
{
    ++ticks_;
    if ((ticks_ > 10 && pendente_ && !Edit1->text().isEmpty()) || imediata_)
        Pesquisa();
}

void TConsultaFor::Pesquisa()
{
    // Cleared before the query runs, so a search that fails is not tried again at the next tick.
    pendente_ = false;
    imediata_ = false;
    const QString texto = Edit1->text();
    QStringList condicoes;
    QString padrao;
    // The first two characters decide: "12.345" and "7" search the documents, while "3M" has a
    // letter and searches the names. An empty box also goes to the names.
    const QString inicio = texto.left(2).trimmed();
    if (!inicio.isEmpty() && std::all_of(inicio.begin(), inicio.end(), [](QChar c) { return c.isDigit(); })) {
        QString d = texto;
        // Typed punctuation is removed, so "12.345.678/0001" is searched as "123456780001".
        d.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
        padrao = PadraoLikeContem(d.trimmed());
        condicoes << QStringLiteral("(CGC LIKE :T ESCAPE '\\' OR CPF LIKE :T ESCAPE '\\')");
    } else {
        QString t = texto;
        // Only trailing spaces go; leading and inner ones stay part of the pattern.
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        padrao = PadraoLikeContem(t);
        condicoes << QStringLiteral("(NOME LIKE :T ESCAPE '\\' OR FANTASIA LIKE :T ESCAPE '\\')");
    }
    if (w_Ativos->isChecked())
        condicoes << QStringLiteral("(ATIVO = 'S' OR ATIVO IS NULL)");
    // "Ambos" adds no condition. For the other two, rows whose TIPO is 'Ambos' match as well, and
    // :TIPO is set below under the same test because the SQL holds that parameter only then.
    const int f = filtro->checkedId();
    if (f == 1 || f == 2)
        condicoes << QStringLiteral("(TIPO = :TIPO OR TIPO = 'Ambos')");
    Query1->close();
    // SELECT FIRST 25 and ORDER BY stay as abrePadrao wrote them.
    Query1->sql().setLine(1, QStringLiteral("WHERE ") + condicoes.join(QStringLiteral(" AND ")));
    Query1->param(QStringLiteral("T")).setValue(padrao);
    if (f == 1 || f == 2)
        Query1->param(QStringLiteral("TIPO")).setValue(WS_UNIDADE::kFiltros[f]);
    Query1->open();
}

// Keys are caught before the search box sees them. Return runs the search and is consumed, so it
// does not also press the dialog's default button.
bool TConsultaFor::eventFilter(QObject* alvo, QEvent* evento)
{
    if (alvo == Edit1 && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        bool consumida = true;
        ui::guarded([&] {
            if (k == Qt::Key_Escape)
                done(QDialog::Rejected);
            else if (k == Qt::Key_Return || k == Qt::Key_Enter)
                Pesquisa();
            else if ((k == Qt::Key_Down || k == Qt::Key_Up) && Query1->active() && !Query1->isEmpty()) {
                // The arrows move the list while the focus stays in the box. The row's name is
                // copied there, and since setText does not emit textEdited, the search is marked
                // as due by hand.
                if (k == Qt::Key_Down)
                    Query1->next();
                else
                    Query1->prior();
                Edit1->setText(Query1->field(QStringLiteral("NOME")).asString());
                PesquisaPendente();
            } else
                consumida = false;
        });
        // A lower-case key is replaced by an upper-case copy: "a" is sent again as "A". The copy
        // passes through this filter too, but already equals its upper-case form and so goes on to
        // the box instead of looping.
        if (!consumida && Edit1->property("maiusculas").toBool()) {
            auto* tecla = static_cast<QKeyEvent*>(evento);
            if (!tecla->text().isEmpty() && tecla->text() != tecla->text().toUpper()) {
                QKeyEvent maiuscula(QEvent::KeyPress, tecla->key(), tecla->modifiers(), tecla->text().toUpper());
                QCoreApplication::sendEvent(Edit1, &maiuscula);
                return true;
            }
        }
        return consumida;
    }
    return QDialog::eventFilter(alvo, evento);
}

// Stopping the timer keeps a search still due from replacing the list after the choice. Query1
// stays open for CodigoForNo.
void TConsultaFor::done(int result)
{
    Timer1->stop();
    Edit1->setProperty("maiusculas", false);
    QDialog::done(result);
}
