/*
 * Builds the medical certificate's sentence from three typed values and the insured patient's
 * name, then hands it to a print form. Confirming the dialog drives it all: the text is composed,
 * the dialog is accepted, and the form shows the result.
 */
#include "consultation/documents/xAtestado.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/xRotinasExtenso.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/ExceptionGuard.h"

QString DiasAfastamentoAtestado(int dias)
{
    // Opens with a comma and no space because it is joined straight onto the series: series 12 and
    // 5 days give "Série 12,necessita de 5 (".
    return QStringLiteral(",necessita de ") + QString::number(dias) + QStringLiteral(" (") +
           ValorExtensoSemAparar(QString(), QString(), util::Currency::fromInteger(dias)) +
           QStringLiteral(") dias de afastamento do trabalho, a partir desta data, por motivo de doença.");
}

TFichaAtestado::TFichaAtestado(TDados& dados)
    : TFichaDeclaracao(dados, QStringLiteral("Atestado Médico"),
                       {QStringLiteral("Hospital ou ambulatório"), QStringLiteral("Localidade e data"),
                        QStringLiteral("Ass. do Médico - CRM No")},
                       QStringLiteral("Ficha_Atestado"))
{
}

TAtestado::TAtestado(TDados& dados, QWidget* parent) : QDialog(parent), dados_(dados)
{
    setObjectName(QStringLiteral("Atestado"));
    setWindowTitle(QStringLiteral("Atestado Médico"));
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    Carteira = new QLineEdit(this);
    Serie = new QLineEdit(this);
    Dias = new QSpinBox(this);
    // Keeps the count between 0 and 999, so the wording never receives a negative number.
    Dias->setRange(0, 999);
    f->addRow(QStringLiteral("Carteira Profissional"), Carteira);
    f->addRow(QStringLiteral("Série"), Serie);
    f->addRow(QStringLiteral("Dias"), Dias);
    l->addLayout(f);
    // OK and Cancelar hold no value until this call sets them, so the connection below must come
    // after it.
    BotoesDeclaracao(*this, *l, OK, Cancelar);
    ui::connect(OK, &QPushButton::clicked, this, &TAtestado::OKClick);
}

TAtestado::~TAtestado() = default;

QString TAtestado::TextoAtestado() const
{
    const QString nome = SeguradoDeclaracao(dados_);
    return QStringLiteral("Atesto que o segurado ") + nome + QStringLiteral(" portador da Carteira Profissional No ") +
           Carteira->text() + QStringLiteral(" Série ") + Serie->text() + DiasAfastamentoAtestado(Dias->value());
}

void TAtestado::OKClick()
{
    if (!Ficha)
        Ficha = std::make_unique<TFichaAtestado>(dados_);
    const QString texto = TextoAtestado();
    // Accepting hides the dialog but does not leave this method, so the print still runs, on text
    // already taken from the fields.
    accept();
    Ficha->Visualiza(texto);
}
