/*
 * Collects a date range and a health plan range and hands them to one of two reports, picked by
 * comparing the window title when a run starts. The constructor builds and wires the widgets, then
 * loads the plans, so a new dialog covers today and the lowest to the highest plan code. A plan is
 * shown twice, as a typed code and as a combo entry carrying that code as item data; the handlers
 * copy one side to the other, and the census run reads the code fields. The presets only fill the
 * two dates, which stay editable.
 */
#include "inpatient/beds/xDataSimples.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/xRotinasDatas.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "inpatient/beds/xListaPacienteDia.h"
#include "platform/db/DataSet.h"

std::function<void(QWidget*, const QDate&, const QDate&, bool)>& RelatorioPactuacao()
{
    // Built on the first call, so code that assigns the hook during static initialisation finds it
    // ready whatever the order. Installer and dialog share this one slot through the reference.
    static std::function<void(QWidget*, const QDate&, const QDate&, bool)> f;
    return f;
}

TDataSimples::TDataSimples(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DataSimples"));
    setWindowTitle(QStringLiteral("Data"));
    auto* raiz = new QVBoxLayout(this);

    auto* periodo = new QGroupBox(QStringLiteral(" Intervalo de Data "), this);
    auto* lp = new QFormLayout(periodo);
    w_Data1 = new QDateEdit(QDate::currentDate(), periodo);
    w_Data2 = new QDateEdit(QDate::currentDate(), periodo);
    for (QDateEdit* d : {w_Data1, w_Data2}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    w_Intervalo = new QComboBox(periodo);
    // The row number is what w_IntervaloChange passes to InicioPeriodo and FimPeriodo, so these
    // texts must keep the order those functions count in.
    w_Intervalo->addItems({QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Ultimos 7 dias"),
                           QStringLiteral("Mês atual"), QStringLiteral("Ultimo Mês"), QStringLiteral("Ultimos 30 dias")});
    w_Intervalo->setCurrentIndex(-1);
    lp->addRow(QStringLiteral("De..."), w_Data1);
    lp->addRow(QStringLiteral("Ate..."), w_Data2);
    lp->addRow(QStringLiteral("Intervalo"), w_Intervalo);
    raiz->addWidget(periodo);

    auto* convenio = new QGroupBox(QStringLiteral(" Convênio "), this);
    auto* lc = new QFormLayout(convenio);
    w_Convenio1 = new QLineEdit(convenio);
    w_Convenio2 = new QLineEdit(convenio);
    w_NomeConvenio1 = new QComboBox(convenio);
    w_NomeConvenio2 = new QComboBox(convenio);
    // The lambdas below copy both pointers, which keeps each connection tied to its own code and
    // name pair after the loop ends.
    for (auto [codigo, nome, rotulo] : {std::tuple{w_Convenio1, w_NomeConvenio1, "De..."},
                                        std::tuple{w_Convenio2, w_NomeConvenio2, "Ate..."}}) {
        auto* linha = new QHBoxLayout;
        codigo->setMaximumWidth(70);
        linha->addWidget(codigo);
        linha->addWidget(nome, 1);
        lc->addRow(QString::fromLatin1(rotulo), linha);
        codigo->installEventFilter(this);
        connect(codigo, &QLineEdit::editingFinished, this, [this, codigo, nome] { w_ConvenioExit(codigo, nome); });
        // activated fires for a choice by the user but not for setCurrentIndex, so w_ConvenioExit
        // can move the combo without the code being written back.
        connect(nome, &QComboBox::activated, this, [this, codigo, nome] { w_NomeConvenioChange(codigo, nome); });
    }
    raiz->addWidget(convenio);

    auto* opcoes = new QHBoxLayout;
    w_Resumo = new QCheckBox(QStringLiteral("Resumo"), this);
    w_PacDia = new QCheckBox(QStringLiteral("Pac. Dia"), this);
    w_PacDia->setChecked(true);
    opcoes->addWidget(w_Resumo);
    opcoes->addWidget(w_PacDia);
    opcoes->addStretch();
    raiz->addLayout(opcoes);

    auto* botoes = new QHBoxLayout;
    BotaoTela = new QPushButton(QStringLiteral("&Tela"), this);
    BotaoImpressora = new QPushButton(QStringLiteral("&Impressora"), this);
    BotaoFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addWidget(BotaoTela);
    botoes->addWidget(BotaoImpressora);
    botoes->addStretch();
    botoes->addWidget(BotaoFechar);
    raiz->addLayout(botoes);

    connect(w_Intervalo, &QComboBox::activated, this, [this] { w_IntervaloChange(); });
    connect(BotaoTela, &QPushButton::clicked, this, [this] { Executa(false); });
    connect(BotaoImpressora, &QPushButton::clicked, this, [this] { Executa(true); });
    connect(BotaoFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it fills the plan widgets created above.
    carregaConvenios();
}

// Defined here because the header only forward-declares TListaPacienteDia, and unique_ptr needs
// the complete type to delete it.
TDataSimples::~TDataSimples() = default;

void TDataSimples::carregaConvenios()
{
    // The data set is reached through Dados, not owned here: it is opened only when closed, and
    // left open.
    db::DataSet& planos = *Dados->Convenio;
    if (!planos.active())
        planos.open();
    for (QComboBox* c : {w_NomeConvenio1, w_NomeConvenio2}) {
        c->clear();
        for (planos.first(); !planos.eof(); planos.next())
            c->addItem(planos.field(QStringLiteral("A_NOME")).asString(), planos.field(QStringLiteral("CONVENIO")).asInteger());
    }
    // The passes above ended past the last plan, so the cursor is put back on the first one.
    planos.first();
    int menor = 0, maior = 0;
    // The first row seeds both limits; otherwise the initial 0 would win as the minimum. Codes 7,
    // 3 and 12 give 3 and 12, and an empty list leaves both at 0.
    for (int i = 0; i < w_NomeConvenio1->count(); ++i) {
        const int codigo = w_NomeConvenio1->itemData(i).toInt();
        if (i == 0 || codigo < menor)
            menor = codigo;
        if (i == 0 || codigo > maior)
            maior = codigo;
    }
    w_Convenio1->setText(QString::number(menor));
    w_Convenio2->setText(QString::number(maior));
    // setText does not emit editingFinished, so the names are matched to the new codes by hand.
    w_ConvenioExit(w_Convenio1, w_NomeConvenio1);
    w_ConvenioExit(w_Convenio2, w_NomeConvenio2);
}

void TDataSimples::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Read at each show rather than in the constructor, which sets "Data" before a caller can give
    // the dialog another title. The two options matter only to the census.
    const bool censo = windowTitle() != QStringLiteral("Pactuação");
    w_Resumo->setVisible(censo);
    w_PacDia->setVisible(censo);
}

bool TDataSimples::eventFilter(QObject* objeto, QEvent* evento)
{
    // F1 in either code field opens the plan lookup and is consumed here; other keys and objects
    // go on to the base class.
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F1) {
        if (objeto == w_Convenio1) {
            w_ConvenioF1(w_Convenio1, w_NomeConvenio1);
            return true;
        }
        if (objeto == w_Convenio2) {
            w_ConvenioF1(w_Convenio2, w_NomeConvenio2);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TDataSimples::w_IntervaloChange()
{
    const int i = w_Intervalo->currentIndex();
    if (i < 0)
        return;
    w_Data1->setDate(InicioPeriodo(i));
    w_Data2->setDate(FimPeriodo(i));
}

void TDataSimples::w_ConvenioExit(QLineEdit* codigo, QComboBox* nome)
{
    bool ok = false;
    // Text that is no number leaves the name as it was. A number without a plan makes findData
    // return -1, which blanks the name while the typed code stays.
    const int c = codigo->text().trimmed().toInt(&ok);
    if (ok)
        nome->setCurrentIndex(nome->findData(c));
}

void TDataSimples::w_NomeConvenioChange(QLineEdit* codigo, QComboBox* nome)
{
    // Without a selection the data would convert to 0 and overwrite the code.
    if (nome->currentIndex() >= 0)
        codigo->setText(QString::number(nome->currentData().toInt()));
}

void TDataSimples::w_ConvenioF1(QLineEdit* codigo, QComboBox* nome)
{
    if (!Consulta)
        return;
    Consulta->Label3->setText(QStringLiteral("Convenio"));
    // Only a result of 1 counts as a choice; after any other, code and name stay as they were.
    if (Consulta->ShowConvenio() == 1) {
        codigo->setText(QString::number(Consulta->CodigoConv()));
        w_ConvenioExit(codigo, nome);
    }
}

void TDataSimples::Executa(bool imprimir)
{
    BotaoTela->setEnabled(false);
    BotaoImpressora->setEnabled(false);
    // Runs on every way out, early returns and exceptions included, so the buttons cannot stay
    // disabled after a run.
    const auto reabilita = qScopeGuard([this] {
        BotaoTela->setEnabled(true);
        BotaoImpressora->setEnabled(true);
    });
    if (windowTitle() == QStringLiteral("Pactuação")) {
        // The hook is tested first because calling an empty std::function throws.
        if (RelatorioPactuacao())
            RelatorioPactuacao()(this, w_Data1->date(), w_Data2->date(), imprimir);
        return;
    }
    if (!Lista)
        Lista = std::make_unique<TListaPacienteDia>();
    // Lista is kept between runs, so both flags are written every time; otherwise the previous
    // run's choice would remain.
    Lista->PacienteDia = w_PacDia->isChecked();
    Lista->resumo = w_Resumo->isChecked();
    Lista->Prepara(w_Data1->date(), w_Data2->date(), w_Convenio1->text().trimmed().toInt(),
                   w_Convenio2->text().trimmed().toInt());
    if (somentePreparar)
        return;
    if (imprimir)
        Lista->Relatorio.print();
    else
        Lista->Relatorio.preview();
}
