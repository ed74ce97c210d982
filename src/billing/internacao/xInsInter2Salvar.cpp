// Confirm, Cancel and the closing rule of the treatment-period form.
#include "billing/internacao/xInsInter2.h"

#include <QCloseEvent>
#include <QLineEdit>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBDateEdit.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "printing/xParametrosLidos.h"

namespace {

// Joins the date of one field to the time of another. A null hour counts as midnight, a null date
// gives an invalid moment, and seconds are dropped: 14:30:45 becomes 14:30.
QDateTime momento(const db::Field& data, const db::Field& hora)
{
    if (data.isNull())
        return {};
    const QTime h = hora.isNull() ? QTime(0, 0) : hora.asDateTime().time();
    return QDateTime(data.asDateTime().date(), QTime(h.hour(), h.minute()));
}

}  // namespace

// Against an earlier period of 10/03 at 14:30, a start on 09/03 is refused by its date, 10/03 at
// 14:30 by its hour, and 10/03 at 14:31 is accepted. The first conflict found decides the text; an
// empty list accepts the start.
QString TInsInter2::ConfereInicio(const QDateTime& inicio, const QList<QDateTime>& anteriores)
{
    for (const QDateTime& outro : anteriores) {
        if (!outro.isValid())
            continue;
        if (inicio.date() < outro.date())
            return QStringLiteral("Não posso incluir Tratamento em Data menor que tratamento Anterior Existente");
        // An equal time is refused as well. Salva builds both sides without seconds, so two starts
        // within the same minute count as equal.
        if (inicio.date() == outro.date() && inicio.time() <= outro.time())
            return QStringLiteral("Não posso incluir Tratamento em Data/Hora a Tratamento Anterior Existente");
    }
    return {};
}

void TInsInter2::ConfirmarClick()
{
    // In Browse there is nothing to post and the form goes straight to closing. When Salva
    // refuses, the form stays open with the row still being edited.
    if (Dados->Inter2->state() != db::State::Browse && !Salva())
        return;
    Fecha(QDialog::Accepted);
}

void TInsInter2::NaoConfirmarClick()
{
    // The pending row is dropped before Fecha runs, because Fecha appends the required period only
    // when Inter2 is in Browse.
    if (Dados->Inter2->state() != db::State::Browse)
        Dados->Inter2->cancel();
    Fecha(QDialog::Rejected);
}

bool TInsInter2::Salva()
{
    db::DataSet& p = *Dados->Inter2;
    db::DataSet& cab = *Dados->CPS1;
    // The plan has to be positioned first, as HORAAUTO is read from it below.
    posicionaConvenio();
    // Remembered now because the post takes the dataset out of Insert, and the box at the end
    // still depends on it.
    const bool incluindo = p.state() == db::State::Insert;
    const int atendimento = cab.field(QStringLiteral("CODIGOCPS")).asInteger();
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;

    // The automatic charges are offered once per attendance: not while another open period has them.
    if (incluindo && !Dados->Convenio->field(QStringLiteral("HORAAUTO")).isNull() &&
        p.field(QStringLiteral("FATURA")).asString() != QLatin1String("5")) {
        // One row is enough to answer: a period without an end date and with DIARIAHORA filled
        // means that the charges already run for this attendance.
        const QVariant aberto = db::scalar(banco,
                                           QStringLiteral("SELECT FIRST 1 CODIGOINT FROM INTER2 WHERE CODIGOINT = :CODIGOINT "
                                                          "AND (A_DATAFIM IS NULL) AND (DIARIAHORA IS NOT NULL)"),
                                           {{QStringLiteral("CODIGOINT"), atendimento}}, tr);
        if (aberto.isNull()) {
            // Both choices write into the row still being inserted, so they must come before the
            // post to be stored with it.
            EscolheDiaria();
            EscolheAssistencia();
        }
    }

    // The periods stored so far: the first one starts with the attendance; with the
    // installation's lock, a later one may not start at or before an earlier one.
    db::Statement periodos(banco, tr);
    // The query runs before the post, so a period being inserted is not among the rows, while one
    // being edited is.
    periodos.setSql(QStringLiteral("SELECT INTER2NO, A_DATA, A_HORA FROM INTER2 WHERE CODIGOINT = :CODIGOINT"));
    periodos.param(QStringLiteral("CODIGOINT")).setValue(atendimento);
    periodos.execute();
    const QVariant chave = p.field(QStringLiteral("INTER2NO")).value();
    QList<QDateTime> anteriores;
    bool algum = false;
    while (periodos.next()) {
        algum = true;
        // Earlier means a lower key, not an earlier date. A new period is compared with all stored
        // ones; when period 57 is edited, 55 and 56 count, but 57 itself and 60 do not.
        const bool antes = incluindo || chave.isNull() || periodos.value(0).toLongLong() < chave.toLongLong();
        if (!antes)
            continue;
        const QDate d = periodos.value(1).toDateTime().date();
        // Cut to the minute and with midnight for a null hour, exactly as momento does, so that
        // both sides of the comparison follow one rule.
        const QTime h = periodos.value(2).isNull() ? QTime(0, 0) : periodos.value(2).toDateTime().time();
        if (d.isValid())
            anteriores << QDateTime(d, QTime(h.hour(), h.minute()));
    }
    // Any stored row counts here, even the one being edited, so the start is replaced only while
    // the attendance has no period at all. A date typed by the user is then overwritten by the
    // attendance's own.
    if (!algum) {
        p.field(QStringLiteral("A_DATA")).setValue(cab.field(QStringLiteral("A_DATAFAT")).value());
        p.field(QStringLiteral("A_HORA")).setValue(cab.field(QStringLiteral("A_HORA")).value());
    }
    // Checked after the start may have been replaced above, so the moment compared is the one that
    // will be posted.
    if (ParametroSim("BloqTratMesmaData")) {
        const QString recusa = ConfereInicio(momento(p.field(QStringLiteral("A_DATA")), p.field(QStringLiteral("A_HORA"))),
                                             anteriores);
        if (!recusa.isEmpty()) {
            ui::Dialogs::error(recusa);
            if (recusa.contains(QStringLiteral("Data/Hora")))
                DBEditData->setFocus();
            else
                DBEditHora->setFocus();
            // Nothing has been posted yet: the row keeps its state and values, and the user can
            // correct the start and confirm again.
            return false;
        }
    }
    p.post();
    if (incluindo)
        informaGravado(p.field(QStringLiteral("INTER2NO")).value());
    return true;
}

void TInsInter2::informaGravado(const QVariant& chave)
{
    // Read back as stored: the treatment by its name, the start and, when given, the end.
    db::Statement gravado(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The left join keeps the period in the result even when its treatment code has no row in
    // TRATAMENTO; the box then shows the code alone.
    gravado.setSql(QStringLiteral("SELECT I.TRATAMENTO, T.NOME, I.A_DATA, I.A_HORA, I.A_DATAFIM, I.A_HORAFIM FROM INTER2 I "
                                  "LEFT JOIN TRATAMENTO T ON (T.TRATAMENTO = I.TRATAMENTO) WHERE I.INTER2NO = :INTER2NO"));
    gravado.param(QStringLiteral("INTER2NO")).setValue(chave);
    gravado.execute();
    if (!gravado.next())
        return;
    // Takes the column numbers of a date and its hour in the select above; a null hour is shown as
    // 00:00.
    const auto quando = [&](int data, int hora) {
        const QTime h = gravado.value(hora).isNull() ? QTime(0, 0) : gravado.value(hora).toDateTime().time();
        return gravado.value(data).toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')
               + h.toString(QStringLiteral("hh:mm"));
    };
    QString texto = QStringLiteral("Tratamento gravado: ") + gravado.value(0).toString();
    if (!gravado.value(1).toString().trimmed().isEmpty())
        texto += QStringLiteral(" - ") + gravado.value(1).toString().trimmed();
    texto += QStringLiteral("\rInício: ") + quando(2, 3);
    if (!gravado.value(4).isNull())
        texto += QStringLiteral("\rFim: ") + quando(4, 5);
    ui::Dialogs::information(texto);
}

// Confirm, Cancel, Escape and the window's close all come through here, so the rule of the
// required period holds for each of them. False means that the form stayed open.
bool TInsInter2::Fecha(int resultado)
{
    if (ParametroSim("TratamentoObrigatorio") && Dados->CPS1->active() && !Dados->CPS1->isEmpty()) {
        // The count is taken from the table and not from the Inter2 dataset, so a row typed but
        // not yet posted does not satisfy the rule.
        const QVariant quantos = db::scalar(*Dados->conexoes().Fatura,
                                            QStringLiteral("SELECT COUNT(*) FROM INTER2 A WHERE CODIGOINT = :CODIGOINT"),
                                            {{QStringLiteral("CODIGOINT"),
                                              Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger()}},
                                            Dados->conexoes().TransFatura);
        if (quantos.toInt() == 0) {
            ui::Dialogs::information(QStringLiteral("A conta precisa de um tratamento."));
            // A new row is started only from Browse; an edit or insert already under way is left
            // as it is.
            if (Dados->Inter2->active() && Dados->Inter2->state() == db::State::Browse)
                Dados->Inter2->append();
            return false;
        }
    }
    // Raised before done, so that a close event arriving from here on is let through by closeEvent
    // instead of calling Fecha again.
    fechando_ = true;
    done(resultado);
    if (isVisible())
        hide();
    return true;
}

// QDialog calls this for the Escape key, which would otherwise close the form without the check in
// Fecha.
void TInsInter2::reject()
{
    Fecha(QDialog::Rejected);
}

void TInsInter2::closeEvent(QCloseEvent* event)
{
    if (fechando_) {
        QDialog::closeEvent(event);
        return;
    }
    // The event is refused first and Fecha decides: it either hides the form through done or
    // leaves it open for the missing period.
    event->ignore();
    Fecha(QDialog::Rejected);
}
