/*
 * Reads a package number, checks it against PACOTE1 and expands the package into items added to
 * the exam desk held by reference in mesa_. Leaving the code field shows the package name; Ok or
 * Enter checks again, adds the items and returns to an empty code field, so several packages can
 * be entered in one opening. The dialog ends through FimClick, which first posts a pending item
 * row of the desk. The desk must outlive the dialog.
 */
#include "support/exams/xIncluirPacote2.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "data/agenda/xAgendaComum.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "data/xTraducaoPacote.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "support/exams/xCadNotaExame.h"

TIncluirPacote2::TIncluirPacote2(TCad_NotaExame& mesa, QWidget* parent) : QDialog(parent), mesa_(mesa)
{
    setWindowTitle(QString::fromUtf8("Inclusão de Pacote"));
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    EditCodigo = new QLineEdit(this);
    EditCodigo->setMaxLength(6);
    EditNome = new QLineEdit(this);
    EditNome->setReadOnly(true);
    EditRedoda = new QLineEdit(this);
    EditQuantidade = new QSpinBox(this);
    // Values below 1 are accepted by the range so that the valueChanged handler can warn about
    // them and put 1 back.
    EditQuantidade->setRange(-999, 9999);
    EditQuantidade->setValue(1);
    f->addRow(QStringLiteral("Codigo do Pacote"), EditCodigo);
    f->addRow(QString(), EditNome);
    f->addRow(QStringLiteral("Redoda"), EditRedoda);
    f->addRow(QStringLiteral("Quantidade"), EditQuantidade);
    v->addLayout(f);
    Status = new QLabel(this);
    v->addWidget(Status);
    auto* botoes = new QHBoxLayout;
    BotaoOk = new QPushButton(QStringLiteral("&Ok"), this);
    BotaoOk->setDefault(true);
    BotaoFim = new QPushButton(QStringLiteral("&Fim"), this);
    botoes->addWidget(BotaoOk);
    botoes->addWidget(BotaoFim);
    v->addLayout(botoes);
    // Enter is handled in these fields by the filter, before the spin box or the default button
    // can react to it.
    for (QWidget* w : {static_cast<QWidget*>(EditCodigo), static_cast<QWidget*>(EditRedoda),
                       static_cast<QWidget*>(EditQuantidade)})
        w->installEventFilter(this);
    ui::connect(BotaoOk, &QPushButton::clicked, this, [this] { OkClick(); });
    ui::connect(BotaoFim, &QPushButton::clicked, this, [this] { FimClick(); });
    ui::connect(EditQuantidade, &QSpinBox::valueChanged, this, [this](int q) {
        if (q < 1) {
            ui::Dialogs::warning(QStringLiteral("Não pode ser inferior a 1"));
            // This emits valueChanged once more, but 1 passes the test, so the handler does not
            // repeat.
            EditQuantidade->setValue(1);
        }
    });
}

TIncluirPacote2::~TIncluirPacote2() = default;

// Every showing starts with an empty code and name; the quantity and "Redoda" keep their values,
// as LimpaCampos does not touch them.
void TIncluirPacote2::showEvent(QShowEvent* evento)
{
    LimpaCampos();
    EditCodigo->setFocus();
    QDialog::showEvent(evento);
}

// Focus events trigger the hint and the lookup but still go on to the field, which needs them for
// its cursor. F1 in the code field and Enter in the filtered fields are consumed by returning
// true, so Enter does not also press the default button.
bool TIncluirPacote2::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == EditCodigo && evento->type() == QEvent::FocusIn)
        ui::guarded([this] { CodigoEntrou(); });
    else if (objeto == EditCodigo && evento->type() == QEvent::FocusOut)
        ui::guarded([this] { CodigoSaiu(); });
    else if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (objeto == EditCodigo && k->key() == Qt::Key_F1) {
            ui::guarded([this] { ConsultaKits(); });
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            ui::guarded([this] { OkClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TIncluirPacote2::LimpaCampos()
{
    EditCodigo->clear();
    EditNome->clear();
}

void TIncluirPacote2::CodigoEntrou()
{
    Status->setText(QStringLiteral("Tecle F1 para Exibir a lista de Pacotes por ordem Alfabetica"));
}

// An empty code is not looked up, so the user can leave the field without a warning.
void TIncluirPacote2::CodigoSaiu()
{
    Status->clear();
    if (!EditCodigo->text().trimmed().isEmpty())
        LePacote();
}

// Text that is not a number converts to 0 and is searched as package 0. When no row comes back,
// the old name is cleared and focus returns to the code; callers must stop on false.
bool TIncluirPacote2::LePacote()
{
    const QVariantMap r = agenda::Linha(*Dados, QStringLiteral("SELECT PACOTE, NOME FROM PACOTE1 WHERE PACOTE = :P"),
                                        {{QStringLiteral("P"), EditCodigo->text().trimmed().toInt()}});
    if (r.isEmpty()) {
        ui::Dialogs::warning(QString::fromUtf8("Pacote não Cadastrado"));
        EditNome->clear();
        EditCodigo->setFocus();
        return false;
    }
    EditNome->setText(r.value(QStringLiteral("NOME")).toString());
    return true;
}

// Creates the search window on first need. Only the code is filled in here; the name follows when
// the field loses focus or Ok is pressed.
void TIncluirPacote2::ConsultaKits()
{
    if (!Consulta)
        CriaConsulta();
    Consulta->Label3->setText(QStringLiteral("Kits"));
    if (Consulta->ShowKits() == 1)
        EditCodigo->setText(QString::number(Consulta->Pacote()));
}

// An empty code only clears the fields and keeps the dialog open, while a code made of zeros
// closes it.
void TIncluirPacote2::OkClick()
{
    const QString codigo = EditCodigo->text().trimmed();
    if (codigo.isEmpty()) {
        LimpaCampos();
        return;
    }
    // The conversion also gives 0 for letters, so the zeros are counted as well: "000" has three
    // in three characters and ends the dialog, whereas "abc" goes on to LePacote.
    if (codigo.toInt() == 0 && codigo.count(QLatin1Char('0')) == codigo.size()) {
        FimClick();
        return;
    }
    // Checked again because Enter arrives here without the field having lost focus.
    if (!LePacote())
        return;
    AdicionaPacote();
    LimpaCampos();
    EditCodigo->setFocus();
}

// A row still being edited or inserted is posted before closing, so it is not left pending on the
// desk.
void TIncluirPacote2::FimClick()
{
    db::DataSet& itens = *mesa_.Exames2;
    if (itens.active() && itens.state() != db::State::Browse)
        itens.post();
    accept();
}

// Works in two passes. The first translates the PACOTE5 reference codes through TABHONREL into the
// coding of the attendance's fee table; the second adds the PACOTE3 rows for the attendance's plan
// with their own quantities. A row that cannot be translated is skipped and the others continue,
// so a package may be added in part.
void TIncluirPacote2::AdicionaPacote()
{
    const QString codigo = EditCodigo->text().trimmed();
    if (EditQuantidade->value() < 1 || codigo.isEmpty()) {
        ui::Dialogs::warning(QString::fromUtf8("Pacote não incluido\rFavor Completar os Dados"));
        return;
    }
    const int pacote = codigo.toInt();
    const AtendimentoExame a = mesa_.Atendimento();
    const QVariantMap pac = {{QStringLiteral("P"), pacote}};
    for (const QVariantMap& p5 : LinhasExame(
             QStringLiteral("SELECT A_CODAMB FROM PACOTE5 WHERE PACOTE = :P ORDER BY INDICE"), pac)) {
        // Several rows may share a CBHPM04 code; the one with the lowest CODIGO is taken.
        const QVariantMap ref = agenda::Linha(
            *Dados, QStringLiteral("SELECT FIRST 1 * FROM TABHONREL WHERE CBHPM04 = :C ORDER BY CODIGO"),
            {{QStringLiteral("C"), p5.value(QStringLiteral("A_CODAMB"))}});
        if (ref.isEmpty()) {
            ui::Dialogs::information(
                QStringLiteral("Não existe Ref. com esse Codigo na Tabela Pacote5.\rFavor comunicar ao CPD. Pacote:") +
                QString::number(pacote));
            continue;
        }
        const QVariant padrao = agenda::Valor(*Dados, QStringLiteral("SELECT PADRAO FROM TABELAHON WHERE NUMERO = :N"),
                                              {{QStringLiteral("N"), a.tabhon}});
        // The row is looked up separately from PADRAO, so a fee table whose PADRAO is empty is not
        // reported as missing.
        const bool temTabela = !agenda::Linha(*Dados, QStringLiteral("SELECT NUMERO FROM TABELAHON WHERE NUMERO = :N"),
                                              {{QStringLiteral("N"), a.tabhon}})
                                    .isEmpty();
        if (!temTabela) {
            ui::Dialogs::information(QString::fromUtf8("Não encontrei tabela de Honorários para o convênio\r") +
                                     a.nomeConvenio + QStringLiteral("\r") +
                                     QStringLiteral("Favor comunicar ao Faturamento. Tabela:") +
                                     QString::number(a.tabhon));
            continue;
        }
        // PADRAO selects which column of the TABHONREL row holds the translated code; with no
        // column, or nothing in it, no item is added.
        const QString coluna =
            ColunaTraducaoPacote(RotinaPacote::IncluirPacoteExame, padrao.toString().trimmed());
        if (coluna.isEmpty())
            continue;
        const QString traduzido = ref.value(coluna).toString().trimmed();
        if (!traduzido.isEmpty())
            mesa_.AdicionaItem(QString(), traduzido);
    }
    // The left join keeps items whose service has no SERVICOS row; their GRUPOSUS is then null and
    // the group passed on is empty.
    for (const QVariantMap& p3 : LinhasExame(
             QStringLiteral("SELECT P.CODIGOAMB, P.QUANTIDADE, P.COBRAR, S.GRUPOSUS FROM PACOTE3 P "
                            "LEFT JOIN SERVICOS S ON (S.CODIGOSERV = P.CODIGOSERV) "
                            "WHERE P.PACOTE = :P AND P.CONVENIO = :CONVENIO ORDER BY P.INDICE"),
             {{QStringLiteral("P"), pacote}, {QStringLiteral("CONVENIO"), a.convenio}})) {
        const QString amb = p3.value(QStringLiteral("CODIGOAMB")).toString().trimmed();
        // Items marked "O" are optional: each is confirmed with the user, and a refusal skips just
        // that one.
        if (p3.value(QStringLiteral("COBRAR")).toString().trimmed() == QLatin1String("O") &&
            !ui::Dialogs::ask(QString::fromUtf8("Deseja Lançar o item de código ") + amb + QStringLiteral(" na conta"),
                              ui::Information))
            continue;
        // The group is passed only for SUS attendances; others get an empty one.
        const QString grupo = a.sus() ? p3.value(QStringLiteral("GRUPOSUS")).toString().trimmed() : QString();
        mesa_.AdicionaItem(grupo, amb, p3.value(QStringLiteral("QUANTIDADE")));
    }
}
