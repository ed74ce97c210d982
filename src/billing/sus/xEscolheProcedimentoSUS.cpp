/*
 * Gives the SUS dialogs a ten-digit procedure code from the shared search, and a ready row of two
 * buttons of which only cancel is already connected.
 */
#include "billing/sus/xEscolheProcedimentoSUS.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "data/consulta/xConsultaProc.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

std::optional<QString> EscolheProcedimentoSUS()
{
    if (!ConsultaProc)
        CriaConsultaProc();
    if (ConsultaProc->ShowModalParts() != 1)
        return std::nullopt;
    // Both parts are trimmed so that no padding ends up inside the code: "07" and "02030015" give
    // "0702030015". The row is read right after the search closes, while its query still stands on
    // the choice.
    return ConsultaProc->Query1->field(QStringLiteral("GRUPOSUS")).asString().trimmed() +
           ConsultaProc->CodigoAMB().trimmed();
}

std::pair<QPushButton*, QPushButton*> BotoesConfirmaCancela(QDialog& dialogo, QBoxLayout& layout, const QString& confirma,
                                                            const QString& cancela)
{
    auto* botoes = new QHBoxLayout;
    auto* ok = new QPushButton(confirma, &dialogo);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    auto* cancelar = new QPushButton(cancela, &dialogo);
    cancelar->setObjectName(QStringLiteral("BitBtn2"));
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    layout.addLayout(botoes);
    // The dialog owns both buttons, so the returned pointers are valid only as long as it lives.
    QObject::connect(cancelar, &QPushButton::clicked, &dialogo, &QDialog::reject);
    return {ok, cancelar};
}
