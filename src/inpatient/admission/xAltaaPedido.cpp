/*
 * Asks why a patient leaves at his own request and stores the answer as a control note of the
 * attendance. The chosen button's id drives everything: MotivoClick enables the description and
 * the save button from it, and Detalhe turns it into the note's text. GravarClick appends the note
 * to Dados->CPSControle, commits and closes the dialog. MostraAltaaPedido reuses one dialog, so
 * the reason chosen last is still selected at the next opening.
 */
#include "inpatient/admission/xAltaaPedido.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

// The position is the button id and the `motivo` of Detalhe. "Motivos pessoais" must stay at index
// 4, the value of kMotivosPessoais, or the description would open for another reason.
const char* const motivos[] = {
    "Demora no Resultado de Exames",
    "Demora na Realização dos Exames",
    "Insatisfação com a equipe multidiciplinar",
    "Demora nas autorizações do Plano de Saúde p/ Procedimentos e/ou Exames Solicitados",
    "Motivos pessoais",
    "Insatisfação com a equipe Médica",
    "Insatisfação com a equipe de Enfermagem",
    "Insatisfação com a equipe de Técnico de Enfermagem",
};

// Shared by Detalhe and the length limit of the description, so the two stay in step: the prefix
// has 33 characters, which leaves 467 of the 500 for typing.
const QString& prefixoPessoal()
{
    static const QString p = QStringLiteral("Alta a Pedido. Motivos Pessoais: ");
    return p;
}

}  // namespace WS_UNIDADE
}  // namespace

TAltaaPedido::TAltaaPedido(QWidget* parent) : QDialog(parent)
{
    namespace d = WS_UNIDADE;
    setWindowTitle(QStringLiteral("Motivo de Alta a Pedido"));
    auto* v = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral(" Motivo da Alta a Pedido "));
    auto* g = new QVBoxLayout(grupo);
    Motivos = new QButtonGroup(this);
    int id = 0;
    for (const char* m : d::motivos) {
        auto* r = new QRadioButton(QString::fromUtf8(m));
        g->addWidget(r);
        Motivos->addButton(r, id++);
    }
    v->addWidget(grupo);
    v->addWidget(new QLabel(QStringLiteral("Descrição")));
    Descricao = new QLineEdit;
    Descricao->setObjectName(QStringLiteral("Descricao"));
    // The whole note fits its column: nothing typed is cut on saving.
    Descricao->setMaxLength(500 - int(d::prefixoPessoal().size()));
    Descricao->setEnabled(false);
    v->addWidget(Descricao);
    Gravar = new QPushButton(QStringLiteral("&Gravar"));
    Gravar->setEnabled(false);
    v->addWidget(Gravar);
    // idClicked comes only from a user's click, so showEvent calls MotivoClick itself to bring the
    // controls in line with the kept choice.
    connect(Motivos, &QButtonGroup::idClicked, this, [this](int) { MotivoClick(); });
    connect(Gravar, &QPushButton::clicked, this, [this] { GravarClick(); });
}

QString TAltaaPedido::Detalhe(int motivo, const QString& descricao)
{
    namespace d = WS_UNIDADE;
    if (motivo == kMotivosPessoais)
        return d::prefixoPessoal() + descricao;
    // checkedId gives -1 when no button is chosen; that or an id past the list yields a null
    // string.
    if (motivo < 0 || motivo >= int(std::size(d::motivos)))
        return {};
    return QStringLiteral("Alta a Pedido. Motivo:") + QString::fromUtf8(d::motivos[motivo]);
}

void TAltaaPedido::showEvent(QShowEvent* event)
{
    Descricao->clear();
    MotivoClick();
    QDialog::showEvent(event);
}

void TAltaaPedido::MotivoClick()
{
    Descricao->setEnabled(Motivos->checkedId() == kMotivosPessoais);
    Gravar->setEnabled(Motivos->checkedId() >= 0);
}

void TAltaaPedido::GravarClick()
{
    const int motivo = Motivos->checkedId();
    // The note takes its CODIGOCPS from the current attendance, so without an open, non-empty CPS1
    // nothing is written and the dialog stays open.
    if (motivo < 0 || !Dados || !Dados->CPS1 || !Dados->CPS1->active() || Dados->CPS1->isEmpty())
        return;
    db::DataSet& notas = *Dados->CPSControle;
    if (!notas.active())
        notas.open();
    notas.append();
    // Filled only when append left it null, so a value already supplied by the dataset is kept;
    // DATA follows the same rule.
    if (notas.field(QStringLiteral("CODIGOCPS")).isNull())
        notas.field(QStringLiteral("CODIGOCPS")).setValue(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).value());
    if (notas.field(QStringLiteral("DATA")).isNull())
        notas.field(QStringLiteral("DATA")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    notas.field(QStringLiteral("DETALHE")).setValue(Detalhe(motivo, Descricao->text()));
    notas.field(QStringLiteral("STATUS")).setValue(QStringLiteral("Concluído"));
    notas.post();
    notas.transaction()->commitWork();
    // Reached only after the post and the commit, so an exception from either leaves the dialog
    // open.
    accept();
}

void MostraAltaaPedido()
{
    static TAltaaPedido* dialogo = nullptr;
    if (!dialogo)
        dialogo = new TAltaaPedido;
    // The previous reason stays chosen; the description starts empty.
    dialogo->Descricao->clear();
    dialogo->Descricao->setEnabled(dialogo->Motivos->checkedId() == TAltaaPedido::kMotivosPessoais);
    dialogo->Gravar->setEnabled(dialogo->Motivos->checkedId() >= 0);
    ui::Modal::exec(*dialogo);
}
