// "Alerta": the alert note of the current patient, edited through the shared patient
// dataset and its rules; and "Imagens do Profissional", the image bank of the user's
// professional.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "workstation/xPrincipal.h"

void TPrincipal::criaAbaAlerta()
{
    // The buttons were laid out with the tab; the editor goes between the title and them.
    delete TabAlerta->layout();
    // A QWidget accepts only one layout, so the old one had to be deleted before this one could be
    // installed. Deleting a layout leaves its widgets alive, which is why the three buttons can be
    // placed again below.
    auto* layout = new QVBoxLayout(TabAlerta);
    Panel19 = new QLabel(QStringLiteral("Observação Importante - Alerta no Prontuário"), TabAlerta);
    Panel19->setObjectName(QStringLiteral("Panel19"));
    Panel19->setAlignment(Qt::AlignCenter);
    EditAviso = new ui::DBRichEdit(Dados ? Dados->xPaciente : nullptr, QStringLiteral("OBSERVACAOMED"), TabAlerta);
    EditAviso->setObjectName(QStringLiteral("EditAviso"));
    BitBtn8->setToolTip(QStringLiteral("Alterar"));
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BitBtn8, BotaoAlerta, BotaoAtertaCancela})
        botoes->addWidget(b);
    botoes->addStretch(1);
    layout->addWidget(Panel19);
    layout->addWidget(EditAviso, 1);
    layout->addLayout(botoes);
    ui::connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    ui::connect(BotaoAlerta, &QPushButton::clicked, this, [this] { BotaoAlertaClick(); });
    ui::connect(BotaoAtertaCancela, &QPushButton::clicked, this, [this] { BotaoAtertaCancelaClick(); });
    if (Dados)
        ui::connect(Dados->xPaciente, &db::DataSource::stateChanged, this, [this] { xPacienteStateChange(); });
    // The signal reports only later changes, so the first button state is set by hand. Without
    // Dados all three buttons end up disabled.
    xPacienteStateChange();
}

// Uses Dados without a test: the button is enabled only in Browse state, which
// xPacienteStateChange never reports when Dados is null.
void TPrincipal::BitBtn8Click()
{
    db::DataSet& paciente = *Dados->Paciente;
    if (!paciente.active())
        return;
    paciente.edit();
    // Blank text, such as a few spaces, becomes null as editing starts. This must follow edit(),
    // because the field is changed within the open edit.
    if (EditAviso->toPlainText().trimmed().isEmpty())
        paciente.field(QStringLiteral("OBSERVACAOMED")).clear();
}

// Posts the shared patient dataset itself, so other pending changes to the same record go with the
// note.
void TPrincipal::BotaoAlertaClick()
{
    Dados->Paciente->post();
}

// Likewise drops every pending change of the shared record, not just the note.
void TPrincipal::BotaoAtertaCancelaClick()
{
    Dados->Paciente->cancel();
}

void TPrincipal::xPacienteStateChange()
{
    // Browse enables only BitBtn8, Edit or Insert only the other two, and Inactive none of them.
    const db::State estado = Dados ? Dados->Paciente->state() : db::State::Inactive;
    const bool editando = estado == db::State::Edit || estado == db::State::Insert;
    BitBtn8->setEnabled(estado == db::State::Browse);
    BotaoAlerta->setEnabled(editando);
    BotaoAtertaCancela->setEnabled(editando);
}

void TPrincipal::criaAbaImagens()
{
    BancoImagens1 = BancoImagensQuadro::Cria(TabSheetImag);
    auto* layout = new QVBoxLayout(TabSheetImag);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel133);
    // Panel133 keeps its place above the image bank but starts hidden, so the bank fills the tab.
    Panel133->hide();
    layout->addWidget(BancoImagens1, 1);
}
