/*
 * Edits postal codes through a dialog whose controls are bound to the dataset of the shared data
 * module TDadosCEP. The buttons just move that dataset between browsing, inserting and editing;
 * its data source signals the changes back, and atualizaBotoes derives from the state which
 * buttons are enabled. The dataset holds the rows of one postal code, given by the parameter
 * "cep", so searching means closing it, setting the parameter and opening it again. The dialog
 * itself is a single shared instance reached through CEPForm.
 */
#include "registry/xCEP.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "registry/xDadosCEP.h"

TCEP* CEPForm = nullptr;

// Returns the existing dialog if there is one; the parent counts only in the call that creates it.
TCEP* CriaCEP(QWidget* parent)
{
    if (!CEPForm)
        CEPForm = new TCEP(parent);
    return CEPForm;
}

void DestroiCEP()
{
    // The destructor sets CEPForm back to null, so a second call deletes nothing and a later
    // CriaCEP builds a new dialog.
    delete CEPForm;
}

namespace {
namespace WS_UNIDADE {

QPushButton* botaoCEP(const QString& texto, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit box
    // would then press one of them.
    b->setAutoDefault(false);
    return b;
}

}  // namespace WS_UNIDADE
}  // namespace

TCEP::TCEP(QWidget* parent) : QDialog(parent)
{
    namespace d = WS_UNIDADE;
    setObjectName(QStringLiteral("CEP"));
    setWindowTitle(QStringLiteral("Cadastro de C.E.P."));
    // Creates the data module if needed, so the source exists before the controls are bound to it.
    TDadosCEP& dados = CriaDadosCEP();
    db::DataSource* fonte = dados.xCEP;

    auto* raiz = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    DBEdit1 = new ui::DBEdit(fonte, QStringLiteral("ID_CEP"), this);
    // The code is shown but cannot be typed over.
    DBEdit1->setDataReadOnly(true);
    campos->addRow(QStringLiteral("Código"), DBEdit1);
    w_UF = new ui::DBComboBox(fonte, QStringLiteral("UFE_SG"), this);
    w_UF->setObjectName(QStringLiteral("w_UF"));
    w_UF->setMaxVisibleItems(15);
    campos->addRow(QStringLiteral("UF"), w_UF);
    auto* linhaCEP = new QHBoxLayout;
    DBEdit2 = new ui::DBEdit(fonte, QStringLiteral("CEP"), this);
    linhaCEP->addWidget(DBEdit2, 1);
    BuscaCEP = d::botaoCEP(QStringLiteral("..."), this);
    BuscaCEP->setToolTip(QStringLiteral("Busca pelo Codigo - F6"));
    linhaCEP->addWidget(BuscaCEP);
    campos->addRow(QStringLiteral("CEP"), linhaCEP);
    DBEdit3 = new ui::DBEdit(fonte, QStringLiteral("LOC_NO"), this);
    campos->addRow(QStringLiteral("Cidade"), DBEdit3);
    DBEdit4 = new ui::DBEdit(fonte, QStringLiteral("BAI_NO"), this);
    campos->addRow(QStringLiteral("Bairro"), DBEdit4);
    DBEdit5 = new ui::DBEdit(fonte, QStringLiteral("LOG_NO"), this);
    campos->addRow(QStringLiteral("Logradouro"), DBEdit5);
    raiz->addLayout(campos);

    auto* botoes = new QHBoxLayout;
    auto* acao = new QGroupBox(QStringLiteral("Ação"), this);
    auto* linhaAcao = new QHBoxLayout(acao);
    Incluir = d::botaoCEP(QStringLiteral("Incluir"), acao);
    Alterar = d::botaoCEP(QStringLiteral("Alterar"), acao);
    Excluir = d::botaoCEP(QStringLiteral("Excluir"), acao);
    Excluir->setToolTip(QStringLiteral("Excluir"));
    linhaAcao->addWidget(Incluir);
    linhaAcao->addWidget(Alterar);
    linhaAcao->addWidget(Excluir);
    auto* confirmacao = new QGroupBox(QStringLiteral("Confirmação"), this);
    auto* linhaConfirmacao = new QHBoxLayout(confirmacao);
    Confirmar = d::botaoCEP(QStringLiteral("Confirmar"), confirmacao);
    NaoConfirmar = d::botaoCEP(QStringLiteral("Cancelar"), confirmacao);
    linhaConfirmacao->addWidget(Confirmar);
    linhaConfirmacao->addWidget(NaoConfirmar);
    botoes->addWidget(acao);
    botoes->addWidget(confirmacao);
    raiz->addLayout(botoes);
    CarregaBotoesEdicao(Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);

    // The state list: abbreviation, " - ", name.
    QStringList estados;
    // Without the main data module there is no connection to read from, and the state list stays
    // empty. The dataset is local and is gone once the list has been copied into estados.
    if (Dados) {
        db::DataSet ufs(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        ufs.sql().setLines({"SELECT UFSIGLA, UFNOME FROM CADUF", "ORDER BY UFSIGLA"});
        ufs.open();
        for (; !ufs.eof(); ufs.next())
            estados << ufs.field(QStringLiteral("UFSIGLA")).asString() + QStringLiteral(" - ") +
                           ufs.field(QStringLiteral("UFNOME")).asString();
    }
    w_UF->setItems(estados);

    ui::connect(Incluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    ui::connect(Alterar, &QPushButton::clicked, this, [this] { AlterarClick(); });
    ui::connect(Excluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    ui::connect(Confirmar, &QPushButton::clicked, this, [this] { ConfirmarClick(); });
    ui::connect(NaoConfirmar, &QPushButton::clicked, this, [this] { NaoConfirmarClick(); });
    ui::connect(BuscaCEP, &QPushButton::clicked, this, [this] { BuscaCEPClick(); });
    // The three signals cover a change of state, of the dataset's structure and of the current
    // row; the buttons depend on the state and on whether there is a row. With the dialog as
    // context, Qt drops these connections when it is destroyed, while the source may live on.
    connect(fonte, &db::DataSource::stateChanged, this, [this] { atualizaBotoes(); });
    connect(fonte, &db::DataSource::layoutChanged, this, [this] { atualizaBotoes(); });
    connect(fonte, &db::DataSource::recordChanged, this, [this] { atualizaBotoes(); });
    // Sets the buttons once by hand, as no signal has arrived yet.
    atualizaBotoes();
}

// The constructor is public, so another instance may exist; destroying it must not clear the
// reference to the shared one.
TCEP::~TCEP()
{
    if (CEPForm == this)
        CEPForm = nullptr;
}

void TCEP::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored; they are not a new showing and load nothing.
    if (event->spontaneous())
        return;
    // An already open dataset is left as it is, keeping its row. The guard is there because
    // exceptions must not travel through Qt's event delivery.
    ui::guarded([] {
        db::DataSet& cep = *CriaDadosCEP().CEP;
        if (!cep.active())
            cep.open();
    });
    // Runs also when opening failed, so that the buttons match the state the dataset ended in.
    atualizaBotoes();
}

void TCEP::atualizaBotoes()
{
    // Reads the global instead of calling CriaDadosCEP, so refreshing the buttons never creates
    // the data module. With no dataset the state counts as inactive and cep is not dereferenced
    // below, since navegando is then false. In that state the search button alone stays enabled,
    // and a search opens the dataset.
    const db::DataSet* cep = DadosCEP ? DadosCEP->CEP : nullptr;
    const db::State estado = cep ? cep->state() : db::State::Inactive;
    const bool navegando = estado == db::State::Browse;
    const bool editando = estado == db::State::Edit || estado == db::State::Insert;
    const bool temLinha = navegando && !cep->isEmpty();
    Incluir->setEnabled(navegando);
    Alterar->setEnabled(temLinha);
    Excluir->setEnabled(temLinha);
    Confirmar->setEnabled(editando);
    NaoConfirmar->setEnabled(editando);
    // A search would close the row being typed.
    BuscaCEP->setEnabled(!editando);
}

void TCEP::IncluirClick()
{
    CriaDadosCEP().CEP->append();
}

void TCEP::AlterarClick()
{
    CriaDadosCEP().CEP->edit();
}

void TCEP::ExcluirClick()
{
    db::DataSet& cep = *CriaDadosCEP().CEP;
    // The empty test comes first, so no question is asked when there is nothing to delete.
    if (cep.isEmpty() || !ui::Dialogs::confirm(QStringLiteral("Excluir Registro?")))
        return;
    cep.remove();
}

void TCEP::ConfirmarClick()
{
    db::DataSet& cep = *CriaDadosCEP().CEP;
    // The table is read one postal code at a time: after the save it is read again by
    // the code just stored, so the saved row stays on screen.
    ui::DataControl::updateRecords(cep);
    // Must follow updateRecords, which brings text still standing in the controls into the record;
    // read earlier, the field could hold the previous code. It must also precede the post, so that
    // the reading after the save already uses the new code.
    if (cep.state() == db::State::Edit || cep.state() == db::State::Insert)
        cep.param(QStringLiteral("cep")).setValue(cep.field(QStringLiteral("CEP")).value());
    cep.post();
}

void TCEP::NaoConfirmarClick()
{
    CriaDadosCEP().CEP->cancel();
}

void TCEP::BuscaCEPClick()
{
    const std::optional<QString> resposta =
        ui::Dialogs::inputQuery(QStringLiteral("CEP"), QStringLiteral("Digite o CEP que deseja buscar"));
    // No value means the box was cancelled; a blank answer is treated the same way and leaves the
    // current row on screen.
    if (!resposta || resposta->trimmed().isEmpty())
        return;
    db::DataSet& cep = *CriaDadosCEP().CEP;
    // A new parameter value takes effect at the next opening, hence the order close, set, open.
    cep.close();
    cep.param(QStringLiteral("cep")).setValue(*resposta);
    cep.open();
    if (!cep.isEmpty())
        return;
    if (ui::Dialogs::ask(QStringLiteral("CEP não encontrado!\rGostaria de cadastrá-lo?"))) {
        // The insertion comes first because a field can be written only while the row is being
        // inserted or edited. The code searched for is then filled in, and the user completes the
        // row and confirms it.
        IncluirClick();
        cep.field(QStringLiteral("CEP")).setValue(*resposta);
    }
}
