/*
 * Makes a set of record buttons and a state label and keeps them in step with a dataset.
 * CriaBotoesRegistro must run first, since the other two methods use its pointers unchecked.
 * LigaNavegacao is meant for one call, because a second would connect the buttons again and step
 * twice per click. MostraEstadoRegistro has to be called after a change of state or rights:
 * nothing here listens to the dataset.
 */
#include "billing/catalogue/xBotoesRegistro.h"

#include <QLabel>
#include <QPushButton>

#include "billing/catalogue/xComponentes.h"
#include "data/xAcessos.h"
#include "platform/ui/ExceptionGuard.h"

QString TextoEstadoRegistro(db::State s)
{
    // Any state but Insert and Edit, Inactive included, reads as navigating.
    return s == db::State::Insert ? QStringLiteral("Incluindo...")
           : s == db::State::Edit ? QStringLiteral("Editando...")
                                  : QStringLiteral("Navegando...");
}

void BotoesRegistro::CriaBotoesRegistro(QWidget* dono, const QString& legendaConfirmar)
{
    Primeiro = servicos::botao(QStringLiteral("Primeiro Registro"), "Primeiro", dono);
    Anterior = servicos::botao(QStringLiteral("Registro Anterior"), "Anterior", dono);
    Proximo = servicos::botao(QStringLiteral("Proximo Registro"), "Proximo", dono);
    Ultimo = servicos::botao(QStringLiteral("Ultimo Registro"), "Ultimo", dono);
    Incluir = servicos::botao(QStringLiteral("Incluir"), "Incluir", dono);
    Alterar = servicos::botao(QStringLiteral("Alterar"), "Alterar", dono);
    Excluir = servicos::botao(QStringLiteral("Excluir"), "Excluir", dono);
    Confirmar = servicos::botao(legendaConfirmar, "Confirmar", dono);
    NaoConfirmar = servicos::botao(QStringLiteral("Cancelar"), "NaoConfirmar", dono);
    Estado = servicos::nomeado(new QLabel(QStringLiteral("Navegando..."), dono), "Estado");
}

void BotoesRegistro::LigaNavegacao(QObject* contexto, std::function<void(int)> navega)
{
    int direcao = 1;
    // The order of this list gives the steps 1 to 4, so reordering it changes what the buttons ask
    // for.
    for (QPushButton* b : {Primeiro, Anterior, Proximo, Ultimo}) {
        const int d = direcao++;
        QObject::connect(b, &QPushButton::clicked, contexto, [navega, d] { ui::guarded([navega, d] { navega(d); }); });
    }
}

void BotoesRegistro::MostraEstadoRegistro(db::State s, const DireitosPrograma& direitos,
                                          std::initializer_list<QPushButton*> outrosNavegando)
{
    // Inactive counts as navigating, so Incluir can be enabled on a closed dataset when the rights
    // allow it.
    const bool navegando = s == db::State::Browse || s == db::State::Inactive;
    const bool editando = s == db::State::Edit || s == db::State::Insert;
    for (QPushButton* b : {Primeiro, Anterior, Proximo, Ultimo})
        b->setEnabled(navegando);
    for (QPushButton* b : outrosNavegando)
        b->setEnabled(navegando);
    Incluir->setEnabled(navegando && direitos.incluir);
    Alterar->setEnabled(navegando && direitos.alterar);
    Excluir->setEnabled(navegando && direitos.excluir);
    Confirmar->setEnabled(editando);
    NaoConfirmar->setEnabled(editando);
    Estado->setText(TextoEstadoRegistro(s));
}
