/*
 * Picks the attendance for which a bulletin is generated from a template. The number is typed, or
 * comes from the patient search or the occupancy map; in each case it goes through the text box,
 * which is what the later steps read. Leaving the box checks the attendance and shows the
 * patient's name. Creating then tests for discharge and calls Gera, which the owner must assign
 * beforehand, along with the template number in w_Prescricao.
 */
#include "inpatient/surgery/bulletin/xIncNota.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/xParametros.h"
#include "data/consulta/pickers/xConsultaAPac.h"
#include "data/xDados.h"
#include "inpatient/beds/xOcupLeito.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

const QString kNaoEncontrado = QString::fromUtf8("Prontuário não encontrado, não é permitido para paciente Eletivo");

// Each query passed here must name its single parameter :C, which receives the attendance.
QVariant Consulta(const QString& sql, int codigocps)
{
    return Dados->ValorSQL(sql, {{QStringLiteral("C"), codigocps}});
}

}  // namespace WS_UNIDADE
}  // namespace

TIncNotaMed::TIncNotaMed(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IncNotaMed"));
    setWindowTitle(QStringLiteral("Gera boletim cirurgico baseado no Modelo"));
    auto* g = new QGridLayout(this);
    w_Prescricao = new QLabel(this);
    w_Modelo = new QLabel(this);
    w_NomePac = new QLabel(this);
    w_Paciente = new QLineEdit(this);
    SB2 = new QPushButton(QStringLiteral("..."), this);
    SB2->setToolTip(QString::fromUtf8("Busca Prontuário"));
    SpeedButton8 = new QPushButton(QStringLiteral("Mapa"), this);
    SpeedButton8->setToolTip(QString::fromUtf8("Busca pelo Mapa de Ocupação"));
    BitBtn1 = new QPushButton(QStringLiteral("Criar do Modelo"), this);
    BitBtn1->setEnabled(false);
    BitBtn2 = new QPushButton(QStringLiteral("Fechar"), this);
    g->addWidget(new QLabel(QString::fromUtf8("Gera boletim baseado na  nº"), this), 0, 0);
    g->addWidget(w_Prescricao, 0, 1);
    g->addWidget(w_Modelo, 0, 2, 1, 2);
    g->addWidget(new QLabel(QString::fromUtf8("Prontuário"), this), 1, 0);
    g->addWidget(w_Paciente, 1, 1);
    g->addWidget(SB2, 1, 2);
    g->addWidget(SpeedButton8, 1, 3);
    g->addWidget(w_NomePac, 2, 0, 1, 4);
    g->addWidget(BitBtn1, 3, 2);
    g->addWidget(BitBtn2, 3, 3);
    connect(w_Paciente, &QLineEdit::textChanged, this, [this] { w_PacienteChange(); });
    // An empty box is skipped, so leaving the field untouched, for instance to close the dialog,
    // raises no error.
    connect(w_Paciente, &QLineEdit::editingFinished, this, [this] {
        if (!w_Paciente->text().trimmed().isEmpty())
            w_PacienteExit();
    });
    connect(SB2, &QPushButton::clicked, this, [this] { SB2Click(); });
    connect(SpeedButton8, &QPushButton::clicked, this, [this] { SpeedButton8Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
}

void TIncNotaMed::w_PacienteChange()
{
    BitBtn1->setEnabled(!w_Paciente->text().trimmed().isEmpty());
}

bool TIncNotaMed::w_PacienteExit()
{
    bool inteiro = false;
    const int codigo = w_Paciente->text().trimmed().toInt(&inteiro);
    // A null name stands for three refusals alike: text that is not a whole number, an attendance
    // that does not exist, and one whose CODIGOPLA is not 1, 2, 3 or 7.
    const QVariant nome =
        inteiro ? WS_UNIDADE::Consulta(QStringLiteral("SELECT PACIENTE.A_NOME FROM CPS1 INNER JOIN PACIENTE ON "
                                                      "(PACIENTE.CODIGOPAC = CPS1.CODIGOPAC) WHERE CPS1.CODIGOCPS = :C "
                                                      "AND CPS1.CODIGOPLA IN (1, 2, 3, 7)"),
                                       codigo)
                : QVariant();
    if (nome.isNull()) {
        ui::Dialogs::error(WS_UNIDADE::kNaoEncontrado);
        w_NomePac->clear();
        w_Paciente->setFocus();
        return false;
    }
    w_NomePac->setText(nome.toString());
    return true;
}

void TIncNotaMed::SB2Click()
{
    TConsultaAPac consulta(this);
    // "0" marks that nothing was picked; if it is still there after the dialog closes, the search
    // was abandoned.
    consulta.Resultado->setText(QStringLiteral("0"));
    ui::Modal::exec(consulta);
    if (consulta.Resultado->text() == QLatin1String("0"))
        return;
    w_Paciente->setText(QString::number(qint64(consulta.CodigoCPSno())));
    // Called by hand because setText does not emit editingFinished, although it does emit
    // textChanged, which enables the create button.
    w_PacienteExit();
}

void TIncNotaMed::SpeedButton8Click()
{
    TOcupLeito& mapa = TOcupLeito::Instancia();
    // The map is a shared instance, so a pick left from earlier use has to be cleared before it is
    // shown.
    mapa.Codigocps = 0;
    ui::Modal::exec(mapa);
    if (mapa.Codigocps <= 0)
        return;
    w_Paciente->setText(QString::number(qint64(mapa.Codigocps)));
    if (w_PacienteExit())
        BitBtn1Click();
}

void TIncNotaMed::BitBtn1Click()
{
    bool inteiro = false;
    const int codigo = w_Paciente->text().trimmed().toInt(&inteiro);
    if (!inteiro || codigo <= 0) {
        ui::Dialogs::error(WS_UNIDADE::kNaoEncontrado);
        return;
    }
    // A generated bulletin is attached under the same rule as one typed by hand.
    if (BuscaParametroUsuario(QStringLiteral("LiberaAcessoBC"), QStringLiteral("NADA")).trimmed() != QLatin1String("S") &&
        !WS_UNIDADE::Consulta(QStringLiteral("SELECT DATASAIDA FROM CPS1 WHERE CODIGOCPS = :C"), codigo).isNull()) {
        ui::Dialogs::information(QStringLiteral("Paciente se Encontra de Alta!"));
        return;
    }
    // The dialog closes only when the generation succeeds; after a failure it stays open with the
    // number still in place.
    if (Gera && Gera(w_Prescricao->text().trimmed().toInt(), codigo))
        accept();
}
