// The main window's button images, from the icon theme compiled into the program (see
// icones/ICONES.txt), chosen by what each button does. The alert tab's three buttons
// take the installation's pictures instead when the folder "figuras" has them.
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "workstation/xPrincipal.h"

namespace {
namespace WS_UNIDADE {

QIcon icone(const char* nome)
{
    return QIcon(QStringLiteral(":/principal/") + QString::fromLatin1(nome) + QStringLiteral(".png"));
}

}  // namespace WS_UNIDADE
}  // namespace

void TPrincipal::poeIcones()
{
    using WS_UNIDADE::icone;
    Ciclico->setIcon(icone("go-previous"));
    BotaoMensagens->setIcon(icone("mail-unread"));
    SpeedButton7->setIcon(icone("go-first"));
    SpeedButton7->setText(QString());

    const struct {
        QFrame* painel;
        const char* nome;
    } atalhos[] = {
        {Panel17, "accessories-text-editor"},       // the consultation record
        {PanelAdmissao, "document-new"},
        {PanelPrescricao, "edit-paste"},            // the prescription sheet
        {PanelEvolucao, "document-open-recent"},    // notes along the stay
        {PanelExames, "system-search"},
        {PanelBoletim, "emblem-documents"},
        {PanelAlta, "go-home"},                     // discharge
        {PanelAPAC, "emblem-default"},              // authorisations
        {PanelAIH, "security-high"},
        {PanelHemo, "emblem-favorite"},             // blood components
        {PanelResultadoExame, "document-print-preview"},
        {PanelRegulacao, "network-transmit-receive"},
        {PanelEscolhePaciente, "system-users"},
    };
    for (const auto& a : atalhos) {
        auto* botao = a.painel->findChild<QToolButton*>();
        botao->setIcon(icone(a.nome));
        botao->setIconSize(QSize(24, 24));
        botao->setAutoRaise(true);
    }

    LimparConsultaNome->setIcon(icone("edit-delete"));
    OpcaoTabx->setIcon(icone("edit-find"));
    BitBtn8->setIcon(icone("accessories-text-editor"));
    BotaoAlerta->setIcon(icone("document-save"));
    BotaoAtertaCancela->setIcon(icone("process-stop"));
}
