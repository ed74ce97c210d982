// The prints and dialogs the treatment-period form opens: the authorization guide, the
// record cover, the partial-billing interval and the audit box.
#include "billing/internacao/xInsInter2.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>

#include "billing/internacao/xCapaProntuarioUnimed.h"
#include "billing/internacao/xGuiaAutoriza1.h"
#include "billing/internacao/xIntervaloParcela.h"
#include "core/xMostraAuditoria.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Label.h"
#include "platform/ui/Modal.h"

// The two dates go to the guide as the text typed in the boxes, with no parsing or range check
// here; an empty box gives an empty caption.
void TInsInter2::RelatorioClick()
{
    Fecha(QDialog::Rejected);
    TGuiaAutoriza1& guia = TGuiaAutoriza1::Instancia();
    guia.dt_inicio->caption = w_DataInicio->text();
    guia.dt_fim->caption = w_DataFim->text();
    if (w_Direto->isChecked())
        guia.print();
    else
        guia.preview();
}

void TInsInter2::CapaProntuarioClick()
{
    Fecha(QDialog::Rejected);
    TCapaProntuarioUnimed& capa = TCapaProntuarioUnimed::Instancia();
    // The cover is found by attendance and treatment code, both read from the current rows of CPS1
    // and Inter2, so both datasets must still stand on the account being printed.
    capa.Abre(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger(),
              Dados->Inter2->field(QStringLiteral("TRATAMENTO")).asInteger());
    capa.preview();
}

void TInsInter2::AlterarParcelaClick()
{
    db::DataSet& p = *Dados->Inter2;
    if (!p.active() || p.isEmpty())
        return;
    // One dialog serves every click. The QPointer turns null if the dialog is destroyed, for
    // instance together with this form as its parent, and the next click then makes a new one.
    static QPointer<TIntervaloParcela> dialogo;
    if (!dialogo)
        dialogo = new TIntervaloParcela(this);
    ui::Modal::exec(*dialogo);
    dialogo->Parcela->close();
    // The list shows what the dialog wrote.
    const QVariant chave = p.field(QStringLiteral("INTER2NO")).value();
    // A pending edit or insert is dropped, not posted, before the reopen. The key was read
    // beforehand because closing loses the current row.
    if (p.state() != db::State::Browse)
        p.cancel();
    p.close();
    p.open();
    p.locate(QStringLiteral("INTER2NO"), chave);
}

void TInsInter2::AuditoriaClick()
{
    db::DataSet& p = *Dados->Inter2;
    if (!p.active() || p.isEmpty())
        return;
    const auto t = [&p](const char* c) { return p.field(QString::fromLatin1(c)).asString(); };
    const auto data = [&p](const char* c) {
        // A null moment becomes an empty text; otherwise the minutes are kept and the seconds
        // dropped.
        const db::Field& f = p.field(QString::fromLatin1(c));
        return f.isNull() ? QString() : f.asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    };
    MostraAuditoria(t("USER1"), t("USER2"), data("DATA1"), data("DATA2"), t("IP"), t("VERSAO"), t("IP1"), t("VERSAO1"));
}
