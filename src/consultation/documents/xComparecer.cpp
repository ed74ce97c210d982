/*
 * Asks for the details of an attendance declaration and turns them into one sentence for the
 * printed sheet. The dialog's constructor lays out the fields; on OK, OKClick() composes the text
 * from them, closes the dialog and passes the text to a sheet object that is created at the first
 * use and then kept.
 */
#include "consultation/documents/xComparecer.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/ExceptionGuard.h"

// In calendar order; the chosen name itself goes into the declaration.
QStringList MesesComparecer()
{
    return {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),    QStringLiteral("Abril"),
            QStringLiteral("Maio"),    QStringLiteral("Junho"),     QStringLiteral("Julho"),    QStringLiteral("Agosto"),
            QStringLiteral("Setembro"), QStringLiteral("Outubro"),  QStringLiteral("Novembro"), QStringLiteral("Dezembro")};
}

TFichaComparecer::TFichaComparecer(TDados& dados)
    : TFichaDeclaracao(dados, QStringLiteral("Declaração de Comparecimento"),
                       {QStringLiteral("Hospital, ambulatório ou PU"), QStringLiteral("Localidade e data"),
                        QStringLiteral("Assinatura e No do servidor")},
                       QStringLiteral("Ficha_Comparecer"))
{
}

TComparecer::TComparecer(TDados& dados, QWidget* parent) : QDialog(parent), dados_(dados)
{
    setObjectName(QStringLiteral("Comparecer"));
    setWindowTitle(QStringLiteral("Declaração de Comparecimento"));
    auto* l = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    Carteira = new QLineEdit(this);
    Serie = new QLineEdit(this);
    Dia = new QLineEdit(this);
    Mes = new QComboBox(this);
    Mes->addItems(MesesComparecer());
    Mes->setCurrentIndex(0);
    Hora = new QLineEdit(this);
    // The mask fixes the colon, so typing 0830 reads back as 08:30.
    Hora->setInputMask(QStringLiteral("90:00"));
    Texto = new QPlainTextEdit(this);
    f->addRow(QStringLiteral("Carteira Profissional"), Carteira);
    f->addRow(QStringLiteral("Série"), Serie);
    f->addRow(QStringLiteral("Dia"), Dia);
    f->addRow(QStringLiteral("Mês"), Mes);
    f->addRow(QStringLiteral("Hora"), Hora);
    f->addRow(QStringLiteral("Declaração"), Texto);
    l->addLayout(f);
    // OK is given its button here, so the connection has to come after this call.
    BotoesDeclaracao(*this, *l, OK, Cancelar);
    ui::connect(OK, &QPushButton::clicked, this, &TComparecer::OKClick);
}

TComparecer::~TComparecer() = default;

// Joins the insured person's name with the fields exactly as typed; an empty field simply leaves
// its place blank. Day 5, Março and 08:30 give "no dia 5 de Março às 08:30 horas para o fim de: "
// followed by the free text.
QString TComparecer::TextoDeclaracao() const
{
    const QString nome = SeguradoDeclaracao(dados_);
    return QStringLiteral("Declaro que o segurado ") + nome + QStringLiteral(" portador da Carteira Profissional No ") +
           Carteira->text() + QStringLiteral(" Série ") + Serie->text() + QStringLiteral(" permaneceu nesta unidade no dia ") +
           Dia->text() + QStringLiteral(" de ") + Mes->currentText() + QStringLiteral(" às ") + Hora->text() +
           QStringLiteral(" horas para o fim de: ") + Texto->toPlainText();
}

void TComparecer::OKClick()
{
    if (!Ficha)
        Ficha = std::make_unique<TFichaComparecer>(dados_);
    // The text is taken before the dialog is accepted, and the preview opens afterwards, so it is
    // not shown behind a dialog still waiting for input.
    const QString texto = TextoDeclaracao();
    accept();
    Ficha->Visualiza(texto);
}
