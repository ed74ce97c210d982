/*
 * Turns a typed period into a number of charge units and writes it to QTD in the current row of
 * the data set received. OkClick parses both moments, has QuantidadePorHorario do the count, then
 * posts the row and closes. Every other way out goes through reject, which cancels the pending row
 * changes. The data set is shared with the caller and must outlive the dialog.
 */
#include "support/exams/xInsGaso.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/xRotinasFatores.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Has to match the input masks and the initial text of Inicio, since leMomento parses the field
// with it.
const QString formato = QStringLiteral("dd/MM/yyyy HH:mm");

}  // namespace WS_UNIDADE
}  // namespace

// An hour count of zero or less gives no quantity, which OkClick takes as leaving QTD alone.
std::optional<int> QuantidadePorHorario(const QDateTime& inicio, const QDateTime& fim, CobrancaHorario tipo)
{
    const qint64 minutos = inicio.secsTo(fim) / 60;
    const int horas = HorasEntre(fim, inicio);
    if (horas <= 0)
        return std::nullopt;
    int base = horas;
    // With 2 hours and 20 minutes left over, a start at 08:00 gives 3 and a start at 08:20 gives
    // 4; with 14 minutes left over it stays at 2.
    if (minutos % 60 >= 15)
        base = horas + (inicio.time().minute() < 15 ? 1 : 2);
    // Integer division counts completed blocks only: a base of 13 gives 2 blocks of six hours, 1
    // of twelve and 0 days.
    switch (tipo) {
    case CobrancaHorario::Hora: return base;
    case CobrancaHorario::SeisHoras: return base / 6;
    case CobrancaHorario::DozeHoras: return base / 12;
    case CobrancaHorario::Diario: return base / 24;
    }
    return std::nullopt;
}

TInsGaso::TInsGaso(db::DataSet& itens, QWidget* parent) : QDialog(parent), itens_(itens)
{
    setWindowTitle(QString::fromUtf8("Lançamento por Horário"));
    auto* v = new QVBoxLayout(this);
    auto* intervalo = new QGroupBox(QStringLiteral(" Intervalo de Data/Hora "), this);
    auto* g = new QGridLayout(intervalo);
    g->addWidget(new QLabel(QStringLiteral("Inicio")), 0, 0);
    Inicio = new QLineEdit(intervalo);
    Inicio->setInputMask(QStringLiteral("99/99/9999 99:99;_"));
    g->addWidget(Inicio, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Final")), 1, 0);
    Final = new QLineEdit(intervalo);
    Final->setInputMask(QStringLiteral("99/99/9999 99:99;_"));
    g->addWidget(Final, 1, 1);
    v->addWidget(intervalo);

    auto* tipos = new QGroupBox(QString::fromUtf8(" Tipo de Cobrança "), this);
    auto* gt = new QGridLayout(tipos);
    TipoCobranca = new QButtonGroup(this);
    const char* const nomes[] = {"Hora", "6 Horas", "12 Horas", "Diario"};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(nomes[i]), tipos);
        // The ids must equal the CobrancaHorario values, because OkClick casts the checked id
        // straight to that type.
        TipoCobranca->addButton(r, i);
        gt->addWidget(r, i / 2, i % 2);
    }
    TipoCobranca->button(0)->setChecked(true);
    v->addWidget(tipos);

    auto* botoes = new QHBoxLayout;
    BotaoOk = new QPushButton(QStringLiteral("&Ok"), this);
    BotaoCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    botoes->addWidget(BotaoOk);
    botoes->addWidget(BotaoCancelar);
    v->addLayout(botoes);
    Inicio->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" 00:00"));
    ui::connect(BotaoOk, &QPushButton::clicked, this, [this] { OkClick(); });
    ui::connect(BotaoCancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
}

TInsGaso::~TInsGaso() = default;

// The mask restricts the characters to digits but not their values, so 31/02 can be typed and is
// caught only by the conversion here.
QDateTime TInsGaso::leMomento(const QLineEdit* campo) const
{
    const QDateTime m = QDateTime::fromString(campo->text(), WS_UNIDADE::formato);
    if (!m.isValid())
        ui::Dialogs::refuse(ui::Error,
                            QString::fromUtf8("'%1' não é uma data e hora válida").arg(campo->text().trimmed()));
    return m;
}

void TInsGaso::OkClick()
{
    const int tipo = TipoCobranca->checkedId();
    if (tipo >= 0) {
        const QDateTime inicio = leMomento(Inicio);
        const QDateTime fim = leMomento(Final);
        if (const auto qtd = QuantidadePorHorario(inicio, fim, CobrancaHorario(tipo))) {
            // A row already in edit or insert keeps its state and its other pending changes.
            if (itens_.state() == db::State::Browse)
                itens_.edit();
            itens_.field(QStringLiteral("QTD")).setValue(*qtd);
        }
    }
    // Runs whether or not a quantity was found, so Ok also saves what was already pending in the
    // row.
    itens_.post();
    accept();
}

void TInsGaso::CancelarClick()
{
    reject();
}

// Esc and the window's close button also arrive here through QDialog, so they discard the row's
// pending changes just as the cancel button does.
void TInsGaso::reject()
{
    itens_.cancel();
    QDialog::reject();
}
