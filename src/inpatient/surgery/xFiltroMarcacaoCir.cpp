/*
 * Turns the user's choice of professionals, dates, hours and surgery state into a WHERE clause
 * with bound values, and hands it to the surgery map report. The code edits and the professional
 * lists mirror each other: a typed code moves the list, and a pick in the list rewrites the code.
 * Imprime reads the widgets, Condicao builds the clause from plain values without touching any of
 * them, and the report, made on first use and then kept, gets the condition through Prepara before
 * Mostra outputs it.
 */
#include "inpatient/surgery/xFiltroMarcacaoCir.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/xRotinasDatas.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "inpatient/surgery/xRelMarcacaoCir.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// The input mask admits only digits, not only real times: "25:00" can be typed but does not parse,
// so the caller's default replaces it.
QTime hora(const QLineEdit* e, const QTime& padrao)
{
    const QTime t = QTime::fromString(e->text().trimmed(), QStringLiteral("hh:mm"));
    return t.isValid() ? t : padrao;
}

}  // namespace WS_UNIDADE
}  // namespace

// Dates and hours are tested separately, so the hours form a window repeated on each day, not the
// two ends of one continuous span: 08:00 to 12:00 over three days gives three mornings. All limits
// are inclusive, and a reversed range of professionals, dates or hours matches nothing.
CondicaoMarcacao TFiltroMarcacaoCir::Condicao(int medico1, int medico2, const QDate& data1, const QTime& hora1,
                                              const QDate& data2, const QTime& hora2, int status)
{
    CondicaoMarcacao c;
    c.linha = QStringLiteral(
        "WHERE MarcaCirurgia.A_MEDICOS BETWEEN :MEDICO1 AND :MEDICO2 "
        "AND CAST(MarcaCirurgia.DATA AS DATE) >= :DATA1 AND CAST(MarcaCirurgia.HORA AS TIME) >= :HORA1 "
        "AND CAST(MarcaCirurgia.DATA AS DATE) <= :DATA2 AND CAST(MarcaCirurgia.HORA AS TIME) <= :HORA2");
    c.valores = {{QStringLiteral("MEDICO1"), medico1}, {QStringLiteral("MEDICO2"), medico2},
                 {QStringLiteral("DATA1"), data1},     {QStringLiteral("HORA1"), hora1},
                 {QStringLiteral("DATA2"), data2},     {QStringLiteral("HORA2"), hora2}};
    // The status is the radio button's id. Id 1 accepts the several ways FEITO can say "not done
    // yet": null, blank or '0'. Ids 2 to 8 look for the text of the id less one, so "Suspensas",
    // id 3, looks for '2'. Id 0 adds no condition and therefore no FEITO parameter.
    if (status == 1) {
        c.linha += QStringLiteral(" AND (MarcaCirurgia.FEITO IS NULL OR TRIM(MarcaCirurgia.FEITO) = '' OR MarcaCirurgia.FEITO = '0')");
    } else if (status >= 2 && status <= 8) {
        c.linha += QStringLiteral(" AND MarcaCirurgia.FEITO = :FEITO");
        c.valores.insert(QStringLiteral("FEITO"), QString::number(status - 1));
    }
    return c;
}

TFiltroMarcacaoCir::TFiltroMarcacaoCir(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FiltroMarcacaoCir"));
    setWindowTitle(QStringLiteral("Mapa do Centro Cirurgico"));
    auto* raiz = new QVBoxLayout(this);

    auto* datas = new QGroupBox(QStringLiteral(" Intervalo de Datas "), this);
    auto* ld = new QGridLayout(datas);
    w_Data1 = new QDateEdit(QDate::currentDate(), datas);
    w_Data2 = new QDateEdit(QDate::currentDate(), datas);
    for (QDateEdit* d : {w_Data1, w_Data2}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    w_Hora1 = new QLineEdit(QStringLiteral("00:00"), datas);
    w_Hora2 = new QLineEdit(QStringLiteral("23:59"), datas);
    for (QLineEdit* h : {w_Hora1, w_Hora2}) {
        h->setInputMask(QStringLiteral("99:99;_"));
        h->setMaximumWidth(60);
    }
    w_Intervalo = new QComboBox(datas);
    // The position of each item is what w_IntervaloChange passes to the period functions, so
    // reordering or inserting items here changes the dates they give.
    w_Intervalo->addItems({QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Ultimos 7 dias"),
                           QStringLiteral("Mês atual"), QStringLiteral("Ultimo Mês"), QStringLiteral("Ultimos 30 dias")});
    w_Intervalo->setCurrentIndex(0);
    ld->addWidget(new QLabel(QStringLiteral("Inicial"), datas), 0, 0);
    ld->addWidget(w_Data1, 0, 1);
    ld->addWidget(w_Hora1, 0, 2);
    ld->addWidget(new QLabel(QStringLiteral("Final"), datas), 1, 0);
    ld->addWidget(w_Data2, 1, 1);
    ld->addWidget(w_Hora2, 1, 2);
    ld->addWidget(new QLabel(QStringLiteral("Intervalo"), datas), 2, 0);
    ld->addWidget(w_Intervalo, 2, 1, 1, 2);
    raiz->addWidget(datas);

    auto* prof = new QGroupBox(QStringLiteral(" Profissional "), this);
    auto* lp = new QGridLayout(prof);
    edMedico1 = new QLineEdit(prof);
    edMedico2 = new QLineEdit(prof);
    w_Medico1 = new QComboBox(prof);
    w_Medico2 = new QComboBox(prof);
    for (QComboBox* c : {w_Medico1, w_Medico2})
        c->setMaxVisibleItems(15);
    for (QLineEdit* e : {edMedico1, edMedico2})
        e->setMaximumWidth(60);
    lp->addWidget(new QLabel(QStringLiteral("De"), prof), 0, 0);
    lp->addWidget(edMedico1, 0, 1);
    lp->addWidget(w_Medico1, 0, 2);
    lp->addWidget(new QLabel(QStringLiteral("Ate"), prof), 1, 0);
    lp->addWidget(edMedico2, 1, 1);
    lp->addWidget(w_Medico2, 1, 2);
    raiz->addWidget(prof);

    auto* status = new QGroupBox(QStringLiteral(" Por Status da Cirurgia"), this);
    auto* ls = new QGridLayout(status);
    w_Status = new QButtonGroup(this);
    // The index in this list becomes the button id that Condicao interprets; the order is part of
    // the query, not just of the screen.
    const QStringList itens{QStringLiteral("Todos"),           QStringLiteral("Marcado"),
                            QStringLiteral("Realizadas"),      QStringLiteral("Suspensas"),
                            QStringLiteral("Obitos"),          QStringLiteral("Não Programadas -NP"),
                            QStringLiteral("Realizadas - NP"), QStringLiteral("Suspensas - NP"),
                            QStringLiteral("Obitos - NP")};
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], status);
        w_Status->addButton(b, i);
        // Fills columns of five from top to bottom: id 4 ends the first column and id 7 lands in
        // row 2 of the second.
        ls->addWidget(b, i % 5, i / 5);
    }
    w_Status->button(0)->setChecked(true);
    raiz->addWidget(status);

    auto* botoes = new QHBoxLayout;
    BotaoTela = new QPushButton(QStringLiteral("&Tela"), this);
    BotaoImpressora = new QPushButton(QStringLiteral("&Impressora"), this);
    BotaoFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addWidget(BotaoTela);
    botoes->addWidget(BotaoImpressora);
    botoes->addStretch();
    botoes->addWidget(BotaoFechar);
    raiz->addLayout(botoes);

    db::Database* banco = Dados ? Dados->conexoes().Fatura : nullptr;
    db::Transaction* tr = Dados ? Dados->conexoes().TransFatura : nullptr;
    for (auto* ds : {&Medico1, &Medico2}) {
        *ds = std::make_unique<db::DataSet>(banco, tr);
        (*ds)->sql().setLines({QStringLiteral("SELECT A_MEDICOS, A_NOME"), QStringLiteral("FROM MEDICOS"),
                               QStringLiteral("ORDER BY A_MEDICOS"), QStringLiteral("ASC")});
    }
    // The lists are filled only with a connection. As the query sorts by code, taking the first
    // item for "De" and the last for "Ate" makes the initial range cover every professional
    // listed.
    if (banco) {
        preencheLista(*Medico1, w_Medico1);
        preencheLista(*Medico2, w_Medico2);
        if (w_Medico1->count() > 0) {
            w_Medico1->setCurrentIndex(0);
            w_Medico2->setCurrentIndex(w_Medico2->count() - 1);
            edMedico1->setText(w_Medico1->currentData().toString());
            edMedico2->setText(w_Medico2->currentData().toString());
        }
    }

    // The signal activated fires only on a user's pick, not on setCurrentIndex. That keeps
    // edMedicoExit, which moves the list from code, from setting off a rewrite of the edit.
    connect(w_Intervalo, &QComboBox::activated, this, [this] { w_IntervaloChange(); });
    connect(edMedico1, &QLineEdit::editingFinished, this, [this] { edMedicoExit(edMedico1, w_Medico1); });
    connect(edMedico2, &QLineEdit::editingFinished, this, [this] { edMedicoExit(edMedico2, w_Medico2); });
    connect(w_Medico1, &QComboBox::activated, this, [this] { edMedico1->setText(w_Medico1->currentData().toString()); });
    connect(w_Medico2, &QComboBox::activated, this, [this] { edMedico2->setText(w_Medico2->currentData().toString()); });
    connect(BotaoTela, &QPushButton::clicked, this, [this] { Imprime(false); });
    connect(BotaoImpressora, &QPushButton::clicked, this, [this] { Imprime(true); });
    connect(BotaoFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TFiltroMarcacaoCir::~TFiltroMarcacaoCir() = default;

// The code is stored as an integer in the item data, which is what edMedicoExit searches for and
// what Imprime falls back on; the visible text is never parsed.
void TFiltroMarcacaoCir::preencheLista(db::DataSet& ds, QComboBox* lista)
{
    ds.reopen();
    lista->clear();
    for (ds.first(); !ds.eof(); ds.next())
        lista->addItem(ds.field(QStringLiteral("A_NOME")).asString() + QStringLiteral(" - ") +
                           ds.field(QStringLiteral("A_MEDICOS")).asString(),
                       ds.field(QStringLiteral("A_MEDICOS")).asInteger());
}

// Only the dates follow the chosen period; the hours stay as the user left them.
void TFiltroMarcacaoCir::w_IntervaloChange()
{
    const int i = w_Intervalo->currentIndex();
    if (i < 0)
        return;
    w_Data1->setDate(InicioPeriodo(i));
    w_Data2->setDate(FimPeriodo(i));
}

// Brings the list in line with the typed code. An empty edit changes nothing, and text that is not
// an integer gives an error message and leaves the list where it was.
void TFiltroMarcacaoCir::edMedicoExit(QLineEdit* edit, QComboBox* lista)
{
    const QString texto = edit->text().trimmed();
    if (texto.isEmpty())
        return;
    bool ok = false;
    const int codigo = texto.toInt(&ok);
    if (!ok) {
        ui::Dialogs::error(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
        return;
    }
    // A number that is not in the list is accepted without a message: the list keeps its selection
    // and the edit keeps the number, which Imprime then uses. A range limit therefore need not be
    // an existing code.
    const int i = lista->findData(codigo);
    if (i >= 0)
        lista->setCurrentIndex(i);
}

// Does nothing when the shared lookup form does not exist. After a choice, signalled by 1, the
// code goes through edMedicoExit as if typed, because setText alone does not emit editingFinished
// and the list would stay behind.
void TFiltroMarcacaoCir::edMedicoKeyF1(QLineEdit* edit, QComboBox* lista)
{
    if (!Consulta)
        return;
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    if (Consulta->ShowMedicos() == 1) {
        edit->setText(QString::number(Consulta->A_Medicos()));
        edMedicoExit(edit, lista);
    }
}

// F1 is consumed wherever the focus is, but opens the lookup only from one of the two code edits.
void TFiltroMarcacaoCir::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        if (edMedico1->hasFocus())
            edMedicoKeyF1(edMedico1, w_Medico1);
        else if (edMedico2->hasFocus())
            edMedicoKeyF1(edMedico2, w_Medico2);
        return;
    }
    // Enter moves to the next field. It must not reach QDialog, which would click the default
    // button.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

int TFiltroMarcacaoCir::StatusEscolhido() const
{
    return std::max(0, w_Status->checkedId());
}

// The title acts as a guard: with any other window title both print buttons silently do nothing.
// LigaCirurgia sets this same text before each showing, so the strings must change together.
void TFiltroMarcacaoCir::Imprime(bool impressora)
{
    if (windowTitle() != QLatin1String("Mapa do Centro Cirurgico"))
        return;
    if (!RelMarcacaoCir)
        RelMarcacaoCir = std::make_unique<TRelMarcacaoCir>();
    // The typed number wins over the list, which matters for codes the list does not have. Blank
    // or non-numeric text falls back to the selected item, and an empty list then gives 0.
    const auto codigo = [](QComboBox* lista, QLineEdit* edit) {
        bool ok = false;
        const int c = edit->text().trimmed().toInt(&ok);
        return ok ? c : lista->currentData().toInt();
    };
    using WS_UNIDADE::hora;
    // The dates go in twice: inside the condition to select the bookings, and on their own as the
    // report's period.
    RelMarcacaoCir->Prepara(Condicao(codigo(w_Medico1, edMedico1), codigo(w_Medico2, edMedico2), w_Data1->date(),
                                     hora(w_Hora1, QTime(0, 0)), w_Data2->date(), hora(w_Hora2, QTime(23, 59)),
                                     StatusEscolhido()),
                            w_Data1->date(), w_Data2->date());
    RelMarcacaoCir->Mostra(impressora, somentePreparar);
}
