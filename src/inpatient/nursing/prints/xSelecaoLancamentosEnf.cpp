/*
 * Dialog that collects a date and time range and, optionally, one user for a print of entries.
 * Choosing a preset period fills both dates, and ticking the user box loads and enables the list
 * of users. The two output buttons end in the same Executa call, with true for Tela and false for
 * Imprimir. Enter steps through the fields instead of pressing a button, which takes both the
 * button settings and the key handler.
 */
#include "inpatient/nursing/prints/xSelecaoLancamentosEnf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/ExceptionGuard.h"

SelecaoLancamentosEnf::SelecaoLancamentosEnf(const QString& horaInicial, const QString& horaFinal, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Seleção de Lançamentos"));
    auto* raiz = new QVBoxLayout(this);
    auto* datas = new QGroupBox(QStringLiteral(" Intervalo de Data "), this);
    auto* g = new QGridLayout(datas);
    De = new QDateEdit(QDate::currentDate(), datas);
    De->setObjectName(QStringLiteral("De"));
    Ate = new QDateEdit(QDate::currentDate(), datas);
    Ate->setObjectName(QStringLiteral("Ate"));
    for (QDateEdit* d : {De, Ate}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    HoraInicial = new QLineEdit(horaInicial, datas);
    HoraInicial->setObjectName(QStringLiteral("HoraInicial"));
    HoraFinal = new QLineEdit(horaFinal, datas);
    HoraFinal->setObjectName(QStringLiteral("HoraFinal"));
    // The mask fixes the shape, two digits on each side of a colon; it does not limit the hour or
    // the minute.
    for (QLineEdit* h : {HoraInicial, HoraFinal})
        h->setInputMask(QStringLiteral("99:99"));
    Intervalo = new QComboBox(datas);
    Intervalo->setObjectName(QStringLiteral("Intervalo"));
    // The position in this list is the number passed to InicioPeriodo and FimPeriodo, so items
    // cannot be reordered or inserted without changing those functions too.
    Intervalo->addItems({QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Ultimos 7 dias"),
                         QStringLiteral("Mês atual"), QStringLiteral("Ultimo Mês"), QStringLiteral("Ultimos 30 dias")});
    // Starts with no preset chosen, since both dates already hold today. This happens before the
    // signal is connected, so IntervaloChange does not run during construction.
    Intervalo->setCurrentIndex(-1);
    g->addWidget(new QLabel(QStringLiteral("De"), datas), 0, 0);
    g->addWidget(De, 0, 1);
    g->addWidget(HoraInicial, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Até"), datas), 1, 0);
    g->addWidget(Ate, 1, 1);
    g->addWidget(HoraFinal, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Intervalo"), datas), 2, 0);
    g->addWidget(Intervalo, 2, 1, 1, 2);
    raiz->addWidget(datas);

    auto* usuario = new QHBoxLayout;
    CheckUsuario = new QCheckBox(QStringLiteral("Usuário"), this);
    CheckUsuario->setObjectName(QStringLiteral("CheckUsuario"));
    Usuarios = new QComboBox(this);
    Usuarios->setObjectName(QStringLiteral("Usuarios"));
    // Stays disabled until the box is ticked, and its list is read only then, so opening the
    // dialog costs no query.
    Usuarios->setEnabled(false);
    usuario->addWidget(CheckUsuario);
    usuario->addWidget(Usuarios, 1);
    raiz->addLayout(usuario);

    auto* botoes = new QHBoxLayout;
    Tela = new QPushButton(QStringLiteral("&Tela"), this);
    Tela->setObjectName(QStringLiteral("Tela"));
    Imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    Imprimir->setObjectName(QStringLiteral("Imprimir"));
    Fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    Fechar->setObjectName(QStringLiteral("Fechar"));
    for (QPushButton* b : {Tela, Imprimir, Fechar}) {
        // In a dialog, push buttons are auto-default unless told otherwise and would react to
        // Enter, which here is reserved for moving between fields.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);

    ui::connect(Intervalo, &QComboBox::currentIndexChanged, this, [this] { IntervaloChange(); });
    ui::connect(CheckUsuario, &QCheckBox::toggled, this, [this] { CheckUsuarioClick(); });
    ui::connect(Tela, &QPushButton::clicked, this, [this] { Executa(true); });
    ui::connect(Imprimir, &QPushButton::clicked, this, [this] { Executa(false); });
    connect(Fechar, &QPushButton::clicked, this, &QDialog::reject);
}

SelecaoLancamentosEnf::~SelecaoLancamentosEnf() = default;

void SelecaoLancamentosEnf::IntervaloChange()
{
    const int i = Intervalo->currentIndex();
    // An index of -1 means no preset, and the dates typed by the user are left alone.
    if (i < 0)
        return;
    // Only the dates change: picking "Ontem" passes index 1 to both functions, while the two time
    // fields keep their values.
    De->setDate(InicioPeriodo(i));
    Ate->setDate(FimPeriodo(i));
}

void SelecaoLancamentosEnf::CheckUsuarioClick()
{
    // Unticking only disables the list; its items and current choice remain, so code that reads
    // the choice must look at CheckUsuario first.
    Usuarios->setEnabled(CheckUsuario->isChecked());
    if (!CheckUsuario->isChecked())
        return;
    // Filled on the first tick and reused afterwards. If the query returned nothing, the next tick
    // tries again.
    if (Usuarios->count() == 0) {
        db::Statement q(*Dados->CPS1->database(), Dados->CPS1->transaction());
        // The logged user is included even when not active, so that the selection below can find
        // that entry.
        q.setSql(QStringLiteral("SELECT CODIGO, A_NOME FROM USUARIOS WHERE ATIVO = 'S' OR CODIGO = :CODIGO ORDER BY A_NOME"));
        q.param("CODIGO").setValue(Dados->UsuarioLogado());
        q.execute();
        while (q.next())
            Usuarios->addItem(q.value(1).toString().trimmed(), q.value(0).toInt());
    }
    // Each tick goes back to the logged user: after choosing someone else, unticking and ticking
    // again discards that choice. If the code is not in the list, findData returns -1 and the
    // current item stays.
    const int logado = Usuarios->findData(Dados->UsuarioLogado());
    if (logado >= 0)
        Usuarios->setCurrentIndex(logado);
}

void SelecaoLancamentosEnf::keyPressEvent(QKeyEvent* e)
{
    // Enter moves to the next control.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        // Returning without calling the base class keeps QDialog from also acting on Enter.
        focusNextChild();
        return;
    }
    // Other keys keep the dialog's usual behaviour, including Esc, which rejects it.
    QDialog::keyPressEvent(e);
}
