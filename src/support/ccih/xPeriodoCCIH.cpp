/*
 * Builds the two date edits and the interval list, and gives the chosen period to the filter
 * windows. Both the interval list and outside callers change the dates through define.
 */
#include "support/ccih/xPeriodoCCIH.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>

#include "core/xRotinasDatas.h"
#include "platform/ui/ExceptionGuard.h"

TPeriodoCCIH::TPeriodoCCIH(const QString& titulo, QWidget* parent) : QGroupBox(titulo, parent)
{
    auto* l = new QHBoxLayout(this);
    const auto data = [this, l](const char* rotulo, const char* nome) {
        l->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        auto* e = new QDateEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
        l->addWidget(e);
        return e;
    };
    Inicial = data("Inicial", "Inicial");
    Final = data("Final", "Final");
    l->addWidget(new QLabel(QStringLiteral("Intervalo"), this));
    Intervalo = new QComboBox(this);
    Intervalo->setObjectName(QStringLiteral("Intervalo"));
    // The index of an entry is passed to InicioPeriodo and FimPeriodo as the interval code, so the
    // order here must match theirs.
    Intervalo->addItems({QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Ultimos 7 dias"),
                         QStringLiteral("Mês atual"), QStringLiteral("Ultimo Mês"), QStringLiteral("Ultimos 30 dias")});
    // Starts with no interval chosen, as the dates are set by the owner.
    Intervalo->setCurrentIndex(-1);
    l->addWidget(Intervalo);
    l->addStretch(1);
    // `activated` fires even when the same entry is picked again, which restores dates edited by
    // hand.
    ui::connect(Intervalo, &QComboBox::activated, this, [this](int codigo) {
        define(InicioPeriodo(codigo), FimPeriodo(codigo));
    });
}

QDate TPeriodoCCIH::inicial() const
{
    return Inicial->date();
}

QDate TPeriodoCCIH::final() const
{
    return Final->date();
}

void TPeriodoCCIH::define(const QDate& inicial, const QDate& final)
{
    Inicial->setDate(inicial);
    Final->setDate(final);
}

// A final day of 31/01 gives 01/02 at 00:00, an exclusive limit to be compared with `<`.
QDateTime TPeriodoCCIH::depoisDoFinal() const
{
    return QDateTime(final().addDays(1), QTime(0, 0));
}
