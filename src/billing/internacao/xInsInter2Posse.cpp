// Who holds the paper account of a period ("Posição") and the follow-up protocol of its
// invoices ("Acompanhamento").
#include "billing/internacao/xInsInter2.h"

#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

namespace {

// After a post: committed, reopened, back on the row by its key.
void gravaEReabre(db::DataSet& ds)
{
    // The key is taken while the row is still current, since closing the dataset loses the
    // position. With a null key the cursor stays where the reopening puts it.
    const QVariant chave = ds.field(QStringLiteral("INDICE")).value();
    // The commit ends the work of the whole TransFatura transaction, so anything else pending on
    // it becomes permanent too.
    Dados->conexoes().TransFatura->commitWork();
    ds.close();
    ds.open();
    if (!chave.isNull())
        ds.locate(QStringLiteral("INDICE"), chave);
}

QString nomeUsuario(int codigo)
{
    // The name is looked up by code and cut to 40 characters, as in nomeLogado; a null result
    // gives an empty text.
    return db::scalar(*Dados->conexoes().Fatura, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :CODIGO"),
                      {{QStringLiteral("CODIGO"), codigo}}, Dados->conexoes().TransFatura)
        .toString()
        .left(40);
}

QString nomeLogado()
{
    // With Vendedor closed the name is empty, and the entry is still written with the user's code.
    return Dados->Vendedor->active() ? Dados->Vendedor->field(QStringLiteral("A_NOME")).asString().left(40) : QString();
}

}  // namespace

void TInsInter2::reabrePosse()
{
    Posse->close();
    // The parameter is set between close and open so that the query runs again for the period
    // current in Inter2; moving Inter2 afterwards does not refresh the list by itself.
    Posse->param(QStringLiteral("INTER2NO")).setValue(Dados->Inter2->field(QStringLiteral("INTER2NO")).value());
    Posse->open();
}

void TInsInter2::MostraPosse()
{
    reabrePosse();
    // The usual buttons give way to BitBtn4 while the custody list is shown; EscondePosse reverses
    // both settings and closes the list, so the two must be changed together.
    PanelBotoes->setVisible(false);
    BitBtn4->setVisible(true);
}

void TInsInter2::EscondePosse()
{
    Posse->close();
    PanelBotoes->setVisible(true);
    BitBtn4->setVisible(false);
}

void TInsInter2::AssumirClick()
{
    // ConfirmaUsuario gives a callable that may be empty. Without one the code is 0, and a code of
    // zero or less ends the click before anything is written.
    const auto& confirma = ConfirmaUsuario();
    const int usuario = confirma ? confirma() : 0;
    if (usuario <= 0)
        return;
    // EscondePosse leaves the dataset closed, and a row can only be appended to an open one.
    if (!Posse->active())
        reabrePosse();
    Posse->append();
    // Each assumption adds a row instead of changing the last one, so the earlier holders of the
    // period stay in the list.
    Posse->field(QStringLiteral("INTER2NO")).setValue(Dados->Inter2->field(QStringLiteral("INTER2NO")).value());
    Posse->field(QStringLiteral("DATA")).setAsDateTime(QDateTime::currentDateTime());
    Posse->field(QStringLiteral("USUARIO")).setAsInteger(usuario);
    Posse->post();
    gravaEReabre(*Posse);
    ui::Dialogs::information(QStringLiteral("Documentos Assinados com Sucesso!"));
}

void TInsInter2::reabreAcompanhamento()
{
    Acompanhamento->close();
    // The follow-up is selected by treatment and attendance, not by the period's key as custody
    // is: two periods of one attendance with the same treatment share their entries.
    Acompanhamento->param(QStringLiteral("TRATAMENTO")).setValue(Dados->Inter2->field(QStringLiteral("TRATAMENTO")).value());
    Acompanhamento->param(QStringLiteral("CODIGOCPS")).setValue(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).value());
    Acompanhamento->open();
}

void TInsInter2::MostraAcompanhamento()
{
    reabreAcompanhamento();
}

void TInsInter2::IndicarResponsavelClick()
{
    // No to the question registers nothing: an entry needs its responsible user.
    if (!ui::Dialogs::ask(QStringLiteral("Informar o responsável pelo tratamento da CPS?")))
        return;
    int responsavel = 0;
    // The shared lookup form is reused when it already exists and created otherwise, so its label
    // has to be set again on each use.
    TConsulta* consulta = Consulta ? Consulta : CriaConsulta();
    consulta->Label3->setText(QStringLiteral("Usuário"));
    if (consulta->ShowUsuario() == 1)
        responsavel = consulta->CodigoUsuario();
    const QString descricao = ui::Dialogs::inputBox(QStringLiteral("Descrição"), QStringLiteral("Informe a descrição"));
    if (!Acompanhamento->active())
        reabreAcompanhamento();
    Acompanhamento->append();
    Acompanhamento->field(QStringLiteral("TRATAMENTO")).setValue(Dados->Inter2->field(QStringLiteral("TRATAMENTO")).value());
    Acompanhamento->field(QStringLiteral("CODIGOCPS")).setValue(Dados->CPS1->field(QStringLiteral("CODIGOCPS")).value());
    Acompanhamento->field(QStringLiteral("DATALANCAMENTO")).setAsDateTime(QDateTime::currentDateTime());
    // The text is cut to 250 characters before it reaches the field; the rest of a longer
    // description is lost without a message.
    Acompanhamento->field(QStringLiteral("DESCRICAO")).setAsString(descricao.left(250));
    Acompanhamento->field(QStringLiteral("USUARIORESP")).setAsInteger(responsavel);
    // The names are copied beside the codes at this moment, so a later change in USUARIOS does not
    // alter an entry already stored.
    Acompanhamento->field(QStringLiteral("USUARIORESPNOME")).setAsString(nomeUsuario(responsavel));
    Acompanhamento->field(QStringLiteral("USUARIO")).setAsInteger(Dados->UsuarioLogado());
    Acompanhamento->field(QStringLiteral("NOME")).setAsString(nomeLogado());
    Acompanhamento->post();
    gravaEReabre(*Acompanhamento);
}

void TInsInter2::ConfirmarProtocoloClick()
{
    // The confirmation changes the selected entry, so there must be an open list with a row in it.
    if (!Acompanhamento->active() || Acompanhamento->isEmpty())
        return;
    if (!ui::Dialogs::ask(QStringLiteral("Deseja se tornar responsável pelo tratamento da CPS?")))
        return;
    Acompanhamento->edit();
    // These fields stand apart from USUARIO and NOME, which keep who made the entry; confirming
    // the same entry again replaces the earlier confirmation.
    Acompanhamento->field(QStringLiteral("DATA")).setAsDateTime(QDateTime::currentDateTime());
    Acompanhamento->field(QStringLiteral("USUARIO2")).setAsInteger(Dados->UsuarioLogado());
    Acompanhamento->field(QStringLiteral("NOME2")).setAsString(nomeLogado());
    Acompanhamento->post();
    gravaEReabre(*Acompanhamento);
}
