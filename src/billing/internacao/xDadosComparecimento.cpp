/*
 * Asks for the data of a companion's attendance declaration and hands them to the term that prints
 * it. OK goes through Confirma, which closes the dialog as accepted only when the checks pass; the
 * caller then copies the fields with Preenche. Preenche checks nothing itself, so it belongs after
 * an accepted dialog.
 */
#include "billing/internacao/xDadosComparecimento.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include "billing/internacao/xTermo_AcomDiferenciada1.h"
#include "platform/ui/Dialogs.h"

namespace {

// In Qt patterns MM is the month and mm the minutes, so the case matters. Confirma parses the
// typed end with these same patterns.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
const QString kFormatoHora = QStringLiteral("HH:mm");

}  // namespace

TDadosComparecimento::TDadosComparecimento(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Declaração de Comparecimento"));
    auto* form = new QFormLayout(this);
    w_Acompanhante = new QLineEdit(this);
    w_Acompanhante->setMaxLength(100);
    w_Rg = new QLineEdit(this);
    w_Rg->setMaxLength(30);
    // The start uses date and time editors, which always hold a valid value and open at the
    // current moment. The end uses plain text fields, because it may be left empty.
    w_Data = new QDateEdit(QDate::currentDate(), this);
    w_Data->setDisplayFormat(kFormatoData);
    w_Hora = new QTimeEdit(QTime::currentTime(), this);
    w_Hora->setDisplayFormat(kFormatoHora);
    w_Data2 = new QLineEdit(this);
    w_Data2->setPlaceholderText(kFormatoData.toLower());
    w_Hora2 = new QLineEdit(this);
    w_Hora2->setPlaceholderText(QStringLiteral("hh:mm"));
    form->addRow(QStringLiteral("Acompanhante:"), w_Acompanhante);
    form->addRow(QStringLiteral("Documento (RG):"), w_Rg);
    form->addRow(QStringLiteral("De (data):"), w_Data);
    form->addRow(QStringLiteral("De (hora):"), w_Hora);
    form->addRow(QStringLiteral("Até (data):"), w_Data2);
    form->addRow(QStringLiteral("Até (hora):"), w_Hora2);
    auto* botoes = new QHBoxLayout;
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancelar);
    form->addRow(botoes);
    connect(BtnOk, &QPushButton::clicked, this, &TDadosComparecimento::Confirma);
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TDadosComparecimento::Confirma()
{
    if (w_Acompanhante->text().trimmed().isEmpty()) {
        ui::Dialogs::information(QStringLiteral("Informe o acompanhante."));
        w_Acompanhante->setFocus();
        return;
    }
    const QString fim = w_Data2->text().trimmed();
    // A blank end date skips both checks, even with a time typed. Once a date is given, the time
    // is required too: "10/05/2024" with an empty time is refused.
    if (!fim.isEmpty()
        && (!QDate::fromString(fim, kFormatoData).isValid()
            || !QTime::fromString(w_Hora2->text().trimmed(), kFormatoHora).isValid())) {
        ui::Dialogs::information(QStringLiteral("Data ou hora final inválida."));
        w_Data2->setFocus();
        return;
    }
    accept();
}

void TDadosComparecimento::Preenche(TTermo_AcomDiferenciada1& termo) const
{
    termo.acompanhante = w_Acompanhante->text().trimmed();
    termo.rg = w_Rg->text().trimmed();
    termo.data = w_Data->date().toString(kFormatoData);
    termo.hora = w_Hora->time().toString(kFormatoHora);
    const QString fim = w_Data2->text().trimmed();
    // A missing end date is passed on as 30/12/1899 and not as empty text. The end time is blanked
    // with it, so a time typed without a date is dropped.
    termo.data2 = fim.isEmpty() ? QStringLiteral("30/12/1899") : fim;
    termo.hora2 = fim.isEmpty() ? QString() : w_Hora2->text().trimmed();
}
