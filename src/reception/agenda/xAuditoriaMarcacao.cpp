/*
 * Shows who generated, booked and last changed the current appointment, one group box for each.
 * The constructor builds the boxes empty, and each show event runs FormShow, which looks up the
 * user names by code and copies the stamps from the current Marcacao row. Nothing here can be
 * edited.
 */
#include "reception/agenda/xAuditoriaMarcacao.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/ExceptionGuard.h"

TAuditoriaMarcacao::TAuditoriaMarcacao(TDados& dados, QWidget* parent) : QDialog(parent), dados_(dados)
{
    setObjectName(QStringLiteral("AuditoriaMarcacao"));
    setWindowTitle(QStringLiteral("Auditoria de Marcação"));
    auto* raiz = new QVBoxLayout(this);
    // usuario is taken by reference so that the block assigns the dialog's own member. A null
    // rotulos makes a block without stamp labels; otherwise it must have room for three pointers.
    const auto bloco = [&](const char* titulo, QLineEdit*& usuario, QLabel** rotulos) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), this);
        auto* l = new QVBoxLayout(g);
        usuario = new QLineEdit(g);
        usuario->setReadOnly(true);
        l->addWidget(usuario);
        for (int i = 0; rotulos && i < 3; ++i) {
            rotulos[i] = new QLabel(g);
            l->addWidget(rotulos[i]);
        }
        raiz->addWidget(g);
    };
    bloco("Responsável pela Geração da Agenda", UsuarioGeracao, nullptr);
    // The array only carries the pointers out of the helper; the labels belong to their group box.
    // Their order, date, IP and version, fixes which member gets which.
    QLabel* inclusao[3];
    bloco("Responsável pela Inclusão", UsuarioInclusao, inclusao);
    DataInclusao = inclusao[0];
    IPInclusao = inclusao[1];
    VersaoInclusao = inclusao[2];
    QLabel* alteracao[3];
    bloco("Responsável pela Alteração", UsuarioAlteracao, alteracao);
    DataAlteracao = alteracao[0];
    IPAlteracao = alteracao[1];
    VersaoAlteracao = alteracao[2];
    BitBtn1 = new QPushButton(QStringLiteral("&Fechar"), this);
    raiz->addWidget(BitBtn1);
    ui::connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

void TAuditoriaMarcacao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ui::guarded([this] { FormShow(); });
}

void TAuditoriaMarcacao::FormShow()
{
    db::DataSet& m = *dados_.Marcacao;
    const auto nome = [this, &m](const char* campo, QLineEdit* caixa) {
        // Clearing first keeps the name of an earlier appointment from staying when the code is
        // null or has no user.
        caixa->clear();
        const QVariant codigo = m.field(QString::fromLatin1(campo)).value();
        if (codigo.isNull())
            return;
        const QVariant v = agenda::Valor(dados_, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :CODIGO"),
                                         {{QStringLiteral("CODIGO"), codigo}});
        if (!v.isNull())
            caixa->setText(v.toString());
    };
    nome("USERGERACAO", UsuarioGeracao);
    // The booking user's code is in the row's CODIGO column; the CODIGO in the query above is the
    // user table's key.
    nome("CODIGO", UsuarioInclusao);
    nome("USER2", UsuarioAlteracao);
    const auto carimbo = [&m](QLabel* rotulo, const char* texto, const char* campo) {
        rotulo->setText(QString::fromUtf8(texto) + m.field(QString::fromLatin1(campo)).asString());
    };
    // The suffixes do not line up: DATAUSER1 goes with IP and VERSAO for the booking, while
    // DATAUSER2 goes with IP1 and VERSAO1 for the change.
    carimbo(DataInclusao, "Data: ", "DATAUSER1");
    carimbo(IPInclusao, "IP: ", "IP");
    carimbo(VersaoInclusao, "Versão: ", "VERSAO");
    carimbo(DataAlteracao, "Data: ", "DATAUSER2");
    carimbo(IPAlteracao, "IP: ", "IP1");
    carimbo(VersaoAlteracao, "Versão: ", "VERSAO1");
}
