/*
 * Holds what the lookup dialogs share around their search box: building the search pattern,
 * routing keys and focus events, and stepping through the list. A dialog's event filter calls
 * filtra, which hands the box's keys to the dialog's own handler; that handler can pass them on to
 * TrataTeclaCaixa, which either runs one of the dialog's actions or restarts the typing pause. The
 * pattern builder and the repaint guard stand apart from this path and serve the search itself.
 */
#include "data/consulta/xBuscaIncremental.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include "platform/db/DataSet.h"
#include "platform/ui/ExceptionGuard.h"

TermoBusca MontaTermoBusca(const QString& texto, bool parcial, bool maiusculas)
{
    QString termo = texto.trimmed();
    const QString semFinal = SemBrancosFinais(texto);

    TermoBusca t;
    t.contem = parcial || semFinal.startsWith(QLatin1Char('%'));
    if (parcial) {
        // The ends are already trimmed, so this blank lies between words; only the first is
        // replaced: "ana maria silva" gives "%ANA%MARIA SILVA%".
        const qsizetype branco = termo.indexOf(QLatin1Char(' '));
        if (branco >= 0)
            termo[branco] = QLatin1Char('%');
    }
    if (maiusculas)
        termo = termo.toUpper();
    t.padrao = t.contem ? QLatin1Char('%') + termo + QLatin1Char('%') : termo;
    return t;
}

QString SemBrancosFinais(QString texto)
{
    while (!texto.isEmpty() && texto.back().isSpace())
        texto.chop(1);
    return texto;
}

RepinturaSuspensa::RepinturaSuspensa(QWidget* grade) : grade_(grade)
{
    grade_->setUpdatesEnabled(false);
}

RepinturaSuspensa::~RepinturaSuspensa()
{
    // Painting is turned on unconditionally, so with nested guards on one grid the inner one
    // already ends the suspension.
    grade_->setUpdatesEnabled(true);
}

std::optional<bool> EventosBusca::filtra(QObject* watched, QEvent* event) const
{
    if (watched == caixa) {
        if (event->type() == QEvent::KeyPress) {
            bool consumida = false;
            ui::guarded([&] { teclaCaixa(static_cast<QKeyEvent*>(event), consumida); });
            // A false here still counts as handled by this filter, but lets the box process the
            // key itself.
            return consumida;
        }
        // Nothing is returned for the focus event, so it continues on its normal way.
        if (event->type() == QEvent::FocusIn && !timer->isActive() && dialogo->isVisible())
            timer->start();
    } else if (watched == grade && event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            ui::guarded(escolhe);
            return true;
        }
    }
    return std::nullopt;
}

bool IgnoraEsc(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape)
        return false;
    // Accepting the event keeps Esc from travelling on to the parent widget.
    event->accept();
    return true;
}

void PassoNaLista(db::DataSet& lista, int passo, QLineEdit& caixa, const std::function<QString()>& nome)
{
    if (!lista.active() || lista.isEmpty())
        return;
    passo > 0 ? lista.next() : lista.prior();
    // A leading "%" is the user's own pattern, and writing the row's name would destroy it.
    if (!SemBrancosFinais(caixa.text()).startsWith(QLatin1Char('%')))
        caixa.setText(nome());
}

void TrataTeclaCaixa(QKeyEvent& event, bool& consumida, TBuscaIncremental& busca, const TeclasCaixaBusca& teclas)
{
    switch (event.key()) {
    case Qt::Key_Escape:
        // Set before the action runs, so the key counts as consumed whatever the action does.
        consumida = true;
        teclas.fecha();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        consumida = true;
        teclas.confirma();
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
        consumida = true;
        teclas.passo(event.key() == Qt::Key_Down ? 1 : -1);
        return;
    default:
        // Keys that leave the text alone, such as Left or End, also mark a search as waiting.
        busca.Alterou();
        return;
    }
}
