/*
 * Limits the entries shown for an inpatient account by rewriting one line of SQL in two item
 * datasets and reopening them, or puts the unlimited condition back. Each showing sets both dates
 * to today, and a ready-made interval can replace them. Ativar and Cancelar go through aplica,
 * which calls Condicao once per dataset. The window title decides whether Ativar filters or
 * previews a report, so it must be set before the click.
 */
#include "billing/internacao/xFiltroLancInt.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

#include "billing/internacao/xRelAdiaInternacao.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"

// The QPointer turns null when the dialog is deleted, so a later call would create a new one. The
// dialog has no parent; the end of the data module deletes it.
TFiltroLanc& TFiltroLanc::Instancia()
{
    static QPointer<TFiltroLanc> mantido;
    if (!mantido) {
        mantido = new TFiltroLanc;
        QObject::connect(Dados, &QObject::destroyed, [] { delete mantido.data(); });
    }
    return *mantido;
}

TFiltroLanc::TFiltroLanc(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FiltroLanc"));
    setWindowTitle(QStringLiteral("Seleção de Lançamentos"));
    auto* f = new QFormLayout(this);
    w_Data1 = new QDateEdit(this);
    w_Data2 = new QDateEdit(this);
    for (QDateEdit* d : {w_Data1, w_Data2}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        // Watching the field itself lets eventFilter see Enter before the editor handles it.
        d->installEventFilter(this);
    }
    w_Intervalo = new QComboBox(this);
    w_Intervalo->addItems({QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Ultimos 7 dias"),
                           QStringLiteral("Mês atual"), QStringLiteral("Ultimo Mês"), QStringLiteral("Ultimos 30 dias")});
    w_Intervalo->setCurrentIndex(-1);
    w_Intervalo->installEventFilter(this);
    f->addRow(QStringLiteral("De"), w_Data1);
    f->addRow(QStringLiteral("Ate"), w_Data2);
    f->addRow(QStringLiteral("Intervalo"), w_Intervalo);
    auto* botoes = new QHBoxLayout;
    Ativar = new QPushButton(QStringLiteral("&Ativar"), this);
    Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    Fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    for (QPushButton* b : {Ativar, Cancelar, Fechar}) {
        // Otherwise QDialog could let Enter press one of these buttons.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    f->addRow(botoes);
    // activated comes from the user's choice, even of the item already shown, so picking "Hoje"
    // again sets the dates again.
    connect(w_Intervalo, &QComboBox::activated, this, &TFiltroLanc::w_IntervaloChange);
    connect(Ativar, &QPushButton::clicked, this, &TFiltroLanc::AtivarClick);
    connect(Cancelar, &QPushButton::clicked, this, &TFiltroLanc::CancelarClick);
    connect(Fechar, &QPushButton::clicked, this, &QDialog::reject);
}

TFiltroLanc::~TFiltroLanc() = default;

void TFiltroLanc::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

// Runs at each showing because the dialog is kept; the dates of its last use are not carried over.
void TFiltroLanc::FormActivate()
{
    w_Data1->setDate(QDate::currentDate());
    w_Data2->setDate(QDate::currentDate());
}

void TFiltroLanc::w_IntervaloChange()
{
    // The item's index is itself the code passed to InicioPeriodo and FimPeriodo, so the items
    // must keep their order. -1 means nothing is chosen.
    const int codigo = w_Intervalo->currentIndex();
    if (codigo < 0)
        return;
    w_Data1->setDate(InicioPeriodo(codigo));
    w_Data2->setDate(FimPeriodo(codigo));
}

// The CAST drops the time of day and BETWEEN includes both ends, so with ate = 31/01 an entry of
// 31/01 at 18:00 is still shown. tabela qualifies the columns with the item's own table.
void TFiltroLanc::Condicao(db::DataSet& itens, const QString& tabela, bool comIntervalo, const QDate& de, const QDate& ate)
{
    // The interval's parameters are named apart from every column of the period, whose
    // current row fills the same-named parameters of its items (its stamp has DATA1, DATA2).
    QString linha = QStringLiteral("WHERE %1.CODIGOINT = :CODIGOINT AND %1.TRATAMENTO = :TRATAMENTO").arg(tabela);
    if (comIntervalo)
        linha += QStringLiteral(" AND CAST(%1.A_DATA AS DATE) BETWEEN :FILTRODE AND :FILTROATE").arg(tabela);
    // The order matters: the dataset is closed before its text changes, and FILTRODE and FILTROATE
    // can be set only after the line that names them is in place.
    itens.close();
    itens.sql().setLine(4, linha);
    if (comIntervalo) {
        itens.param(QStringLiteral("FILTRODE")).setValue(de);
        itens.param(QStringLiteral("FILTROATE")).setValue(ate);
    }
    itens.open();
}

void TFiltroLanc::AtivarClick()
{
    if (windowTitle() == QStringLiteral("Prorrogação Internados")) {
        TRelAdiaInterncao& rel = TRelAdiaInterncao::Instancia();
        rel.Intervalo(w_Data1->date(), w_Data2->date());
        rel.preview();
        return;
    }
    aplica(true);
}

// Removes the interval by reopening both datasets without it, then closes the dialog. Fechar, by
// contrast, leaves the datasets as they are.
void TFiltroLanc::CancelarClick()
{
    aplica(false);
}

void TFiltroLanc::aplica(bool comIntervalo)
{
    db::DataSet& i3 = *Dados->Inter3;
    db::DataSet& i32 = *Dados->Inter32;
    i3.disableControls();
    i32.disableControls();
    // Bound controls are held still while both datasets reopen. On an error they are released
    // before it is passed on, or they would stay frozen; accept() is then not reached and the
    // dialog remains open.
    try {
        Condicao(i3, QStringLiteral("INTER3"), comIntervalo, w_Data1->date(), w_Data2->date());
        Condicao(i32, QStringLiteral("INTER32"), comIntervalo, w_Data1->date(), w_Data2->date());
    } catch (...) {
        i3.enableControls();
        i32.enableControls();
        throw;
    }
    i3.enableControls();
    i32.enableControls();
    accept();
}

// Enter moves to the next field, and returning true keeps the key from the field itself.
bool TFiltroLanc::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}
